#include "platform/db/SuperJournals.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace db::detail {

namespace {

// The super-journal a hot journal names at its end, if any: the name, its
// length and checksum, then the journal's magic number (SQLite's journal
// format). A journal is hot, and will roll its file back, only once its header
// is written, which SQLite does after syncing the pages it holds: before that
// its first byte is zero and SQLite never reads it, nor the super-journal it
// names, again.
QString namedSuperJournal(const QString &journalPath)
{
    static const QByteArray kMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16 + 4) {
        return {};
    }
    if (f.read(1) == QByteArray(1, '\0')) {
        return {};
    }
    const qint64 size = f.size();
    f.seek(size - 16);
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || tail.mid(8) != kMagic) {
        return {};
    }
    const auto u32 = [](const QByteArray &b, int at) {
        return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16)
               | (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
    };
    const quint32 length = u32(tail, 0);
    if (length == 0 || qint64(length) > size - 16 - 4) {
        return {};
    }
    f.seek(size - 16 - qint64(length));
    const QByteArray name = f.read(length);
    quint32 sum = 0;
    for (const char c : name) {
        sum += quint32(qint32(c));
    }
    if (name.size() != qsizetype(length) || sum != u32(tail, 4)) {
        return {};
    }
    return QFileInfo(QFile::decodeName(name)).fileName();
}

} // namespace

QStringList superJournals(const QString &folder)
{
    return QDir(folder).entryList({kMainFileName.toString() + u"-mj*"_s},
                                  QDir::Files | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

QStringList namedSuperJournals(const QString &folder)
{
    const QDir dir(folder);
    QStringList named;
    const auto journals = dir.entryList({u"*-journal"_s}, QDir::Files | QDir::Hidden);
    for (const QString &journal : journals) {
        const QString name = namedSuperJournal(dir.filePath(journal));
        if (!name.isEmpty() && !named.contains(name)) {
            named << name;
        }
    }
    return named;
}

} // namespace db::detail
