// A workstation in a separate process killed at random moments leaves every
// transaction whole or absent on every file.
#include "platform/db/Connection.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString workerPath()
{
    return QString::fromUtf8(DB_WORKER_PATH);
}

void createKillTables(db::Connection &c)
{
    c.execute(u"CREATE TABLE radiology.tbKillLines (tx INTEGER, line INTEGER, note TEXT)"_s);
    c.execute(u"CREATE TABLE billing.tbKillCharges (tx INTEGER, amount INTEGER)"_s);
    c.execute(u"CREATE TABLE build_file.tbKillHeads (tx INTEGER)"_s);
}

struct Inspection
{
    int transactions = 0; // whole transactions found
    QStringList faults;   // transactions found half-applied
};

// Every transaction must have its ten lines, its charge and its head, or none.
Inspection inspect(db::Connection &c)
{
    QHash<qint64, int> lines;
    for (const auto &r :
         c.select(u"SELECT tx, COUNT(*) AS n FROM radiology.tbKillLines GROUP BY tx"_s)) {
        lines.insert(r[u"tx"_s].toInt(), int(r[u"n"_s].toInt()));
    }
    QHash<qint64, int> charges;
    for (const auto &r :
         c.select(u"SELECT tx, COUNT(*) AS n FROM billing.tbKillCharges GROUP BY tx"_s)) {
        charges.insert(r[u"tx"_s].toInt(), int(r[u"n"_s].toInt()));
    }
    QHash<qint64, int> heads;
    for (const auto &r :
         c.select(u"SELECT tx, COUNT(*) AS n FROM build_file.tbKillHeads GROUP BY tx"_s)) {
        heads.insert(r[u"tx"_s].toInt(), int(r[u"n"_s].toInt()));
    }
    QSet<qint64> all;
    for (const auto *m : {&lines, &charges, &heads}) {
        for (auto it = m->cbegin(); it != m->cend(); ++it) {
            all.insert(it.key());
        }
    }
    Inspection d;
    for (qint64 tx : all) {
        const int l = lines.value(tx), ch = charges.value(tx), h = heads.value(tx);
        if (l == 10 && ch == 1 && h == 1) {
            ++d.transactions;
        } else {
            d.faults
                << u"transaction %1: %2 lines, %3 charges, %4 heads"_s.arg(tx).arg(l).arg(ch).arg(
                       h);
        }
    }
    return d;
}

// A commit cut short leaves a super-journal beside the main file (several files
// written) until the next connection rolls it back.
QFileInfoList superJournals(const QString &folder)
{
    return QDir(folder).entryInfoList({db::kMainFileName.toString() + u"-mj*"_s}, QDir::Files);
}

// Sets the process's umask for the life of the object: workers started meanwhile
// inherit it.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {}
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};

TEST(MultiProcess, WriterKilledAtRandomMomentsLeavesEveryTransactionWholeOrAbsent)
{
    auto folder = testsupport::bareSqliteFolder();
    createKillTables(folder->connection());
    const QString dir = db::Location::parse(folder->location()).folder;
    constexpr int kKills = 60;
    int cutCommits = 0;
    // The workers write under a umask that lets everyone read what they create:
    // what they leave must still be the owner's alone.
    const Umask open(0);
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(workerPath(), {u"write"_s, folder->location()});
        ASSERT_TRUE(writer.waitForReadyRead(-1)) << writer.readAllStandardError().toStdString();
        // Anywhere in the stream of transactions: in a statement, in a commit,
        // between two.
        QThread::usleep(QRandomGenerator::global()->bounded(250000));
        writer.kill();
        writer.waitForFinished(-1);
        const QFileInfoList left = superJournals(dir);
        if (!left.isEmpty()) {
            ++cutCommits;
        }
        for (const QFileInfo &f : left) {
            EXPECT_EQ(
                f.permissions()
                    & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                QFile::Permissions())
                << f.fileName().toStdString();
        }
        auto c = db::Connection::open(folder->location());
        // The opening rolled back the commit that was cut, and nothing is left
        // of it that a later opening would have to look at.
        EXPECT_TRUE(superJournals(dir).isEmpty()) << superJournals(dir).size();
        const Inspection d = inspect(*c);
        ASSERT_TRUE(d.faults.isEmpty()) << d.faults.join(u'\n').toStdString();
        ASSERT_GT(d.transactions, 0);
    }
    auto c = db::Connection::open(folder->location());
    const Inspection d = inspect(*c);
    RecordProperty("kills", kKills);
    RecordProperty("commits_cut", cutCommits);
    RecordProperty("transactions", d.transactions);
    std::cout << "[ figures  ] " << kKills << " kills, " << cutCommits
              << " in the middle of a commit over several files, " << d.transactions
              << " transactions, all whole\n";
}

// A super-journal no journal names goes when the database is opened, but not
// while another workstation holds a write lock: it may be that workstation's
// own commit, whose super-journal must stay until the commit is done.
TEST(MultiProcess, StaleSuperJournalGoesOnlyWhenNoWorkstationIsWriting)
{
    auto folder = testsupport::bareSqliteFolder();
    createKillTables(folder->connection());
    const QDir dir(db::Location::parse(folder->location()).folder);
    const QString stale = dir.filePath(db::kMainFileName.toString() + u"-mj0A1B2C93D"_s);
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QFile::encodeName(dir.filePath(u"billing.db-journal"_s)) + '\0');
    }
    {
        db::Transaction writing(folder->connection());
        folder->connection().execute(u"INSERT INTO billing.tbKillCharges (tx, amount)"
                                     u" VALUES (?, ?)"_s,
                                     {1, 10});
        db::Connection::open(folder->location());
        EXPECT_TRUE(QFile::exists(stale));
        writing.commit();
    }
    db::Connection::open(folder->location());
    EXPECT_FALSE(QFile::exists(stale));
}

} // namespace
