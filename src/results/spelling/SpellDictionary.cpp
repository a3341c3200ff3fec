/*
 * Looks words up in build_file.Dictionary, adds single words and fills the table from text lists.
 * Both fills take the same path: openList opens the file, readList hands each cleaned line to the
 * caller's lambda, queueRow collects the word and its sound code, and flushRows writes the batches
 * inside one transaction. Rows still queued are not in the table yet, so a fill must flush before
 * it commits. The fills keep the case of the list, while addWord stores lower case.
 */
#include "results/spelling/SpellDictionary.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "results/spelling/modSpellCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace SpellDictionary {

namespace {

// Rows are sent to the database in batches: one statement per word would make a
// rebuild of the full list take minutes on a server.
constexpr int kBatchRows = 500;
constexpr qint64 kProgressEvery = 1000;

// Throws before a transaction exists, so callers open the list first. The caller must hold the
// returned file for as long as readList streams from it.
std::unique_ptr<QFile> openList(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString why
            = u"The word list "_s + path + u" cannot be read: "_s + file->errorString();
        throw std::runtime_error(why.toStdString());
    }
    return file;
}

// Inserts the pending rows as one multi-row statement.
void flushRows(db::Connection &c, QVariantList &values)
{
    if (values.isEmpty()) {
        return;
    }
    QString sql = u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES "_s;
    for (qsizetype i = 0; i < values.size(); i += 2) {
        sql += i == 0 ? u"(?, ?)"_s : u", (?, ?)"_s;
    }
    c.execute(sql, values);
    values.clear();
}

// An empty word and its empty code are stored as empty texts, never as nulls
// (a null text is bound as NULL).
QString storedText(const QString &text)
{
    return text.isNull() ? QString::fromLatin1("") : text;
}

// Queues the row of a word; a full batch is sent.
void queueRow(db::Connection &c, QVariantList &pending, const QString &word)
{
    pending << storedText(word) << storedText(modSpellCheck::Soundex(word));
    // Each row takes two values, so a batch goes out at 1000 values.
    if (pending.size() >= 2 * kBatchRows) {
        flushRows(c, pending);
    }
}

// Reads the list line by line and hands each word on; stops when asked.
template <class Take>
void readList(QFile &file, const FillProgress &hooks, FillResult &counts, Take take)
{
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        // The word is taken before the hooks run, so the counts reported include this line and a
        // stop does not drop it.
        take(wordFromLine(line));
        ++counts.lines;
        if (counts.lines % kProgressEvery == 0 && hooks.progress) {
            hooks.progress(counts.lines, counts.existing, counts.added);
        }
        if (hooks.stopRequested && hooks.stopRequested()) {
            break;
        }
    }
}

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString dictionariesFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() + u"/dictionaries"_s
                                      : folderOverride();
}

void setDictionariesFolder(const QString &folder)
{
    folderOverride() = folder;
}

bool hasWord(db::Connection &c, const QString &word)
{
    // The empty word is compared as it stands: SQLite's UPPER of an empty text
    // is no text at all.
    if (word.isEmpty()) {
        return c.first(u"SELECT 1 AS found FROM build_file.Dictionary WHERE word = '' LIMIT 1"_s)
            .has_value();
    }
    return c
        .first(u"SELECT 1 AS found FROM build_file.Dictionary WHERE UPPER(word) = ? LIMIT 1"_s,
               {db::upperText(word)})
        .has_value();
}

// A word that rebuild stored from two equal lines is returned twice.
QStringList sameSoundWords(db::Connection &c, const QString &soundCode)
{
    QStringList words;
    auto rows = c.query(u"SELECT word FROM build_file.Dictionary WHERE Soundex = ?"_s, {soundCode});
    while (rows.next()) {
        words << rows.text(0);
    }
    return words;
}

bool addWord(db::Connection &c, const QString &word)
{
    const QString lower = word.toLower();
    database::refuseOverlongTexts(c,
                                  u"AddToDictionary"_s,
                                  u"build_file"_s,
                                  u"Dictionary"_s,
                                  {{u"word"_s, storedText(lower), u"The word"_s}});
    // Test and insert are one statement, so the number of rows changed tells whether the word was
    // new: with "Edema" stored, adding "edema" inserts 0 rows and gives false.
    return c.execute(u"INSERT INTO build_file.Dictionary (word, Soundex) SELECT ?, ?"
                     u" WHERE NOT EXISTS (SELECT 1 FROM build_file.Dictionary"
                     u" WHERE UPPER(word) = ?)"_s,
                     {storedText(lower),
                      storedText(modSpellCheck::Soundex(lower)),
                      storedText(db::upperText(lower))})
           > 0;
}

// Only the straight apostrophe is removed: " don't " becomes "dont". A blank line gives an empty
// word, which the fills handle like the others.
QString wordFromLine(const QString &line)
{
    QString word = line.trimmed();
    word.remove(u'\'');
    return word;
}

FillResult rebuild(db::Connection &c, const QString &listPath, const FillProgress &hooks)
{
    const auto file = openList(listPath);
    db::Transaction tx(c);
    c.execute(u"DELETE FROM build_file.Dictionary"_s);
    FillResult counts;
    QVariantList pending;
    readList(*file, hooks, counts, [&](const QString &word) {
        queueRow(c, pending, word);
        ++counts.added;
    });
    // Sends the last, partly filled batch: of 1200 lines, 1000 went out during readList and 200
    // are still pending. This also runs after a stop, so the table then holds only the part of the
    // list that was read.
    flushRows(c, pending);
    tx.commit();
    return counts;
}

FillResult update(db::Connection &c, const QString &listPath, const FillProgress &hooks)
{
    const auto file = openList(listPath);
    db::Transaction tx(c);
    FillResult counts;
    QSet<QString> taken;
    QVariantList pending;
    readList(*file, hooks, counts, [&](const QString &word) {
        const QString key = db::upperText(word);
        // hasWord cannot see rows still waiting in pending, so taken catches repeats within the
        // list: "Stent" and then "stent" share one upper-case key, and the second counts as
        // existing.
        if (taken.contains(key) || hasWord(c, word)) {
            ++counts.existing;
            return;
        }
        taken.insert(key);
        queueRow(c, pending, word);
        ++counts.added;
    });
    flushRows(c, pending);
    tx.commit();
    return counts;
}

void fillNewDatabase(const QString &location)
{
    auto c = db::Connection::open(location);
    // The order matters: rebuild empties the table, so it must come before update. Each list has
    // its own try, so the second is still loaded when the first cannot be read. The empty hooks
    // mean no progress calls and no stop.
    for (const auto &[list, fill] :
         {std::pair{u"/wl.txt"_s, &rebuild}, std::pair{u"/wlupdate.txt"_s, &update}}) {
        try {
            fill(*c, dictionariesFolder() + list, {});
        } catch (const std::runtime_error &e) {
            qWarning("The dictionary was not filled from %s: %s", qUtf8Printable(list), e.what());
        }
    }
}

} // namespace SpellDictionary
