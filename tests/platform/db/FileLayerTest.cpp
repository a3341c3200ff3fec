// The embedded database's journals are opened again, not made, when they are
// already there; a journal that another program deleted or replaced between
// two saves is made or taken as it is found.
#include "platform/db/Connection.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SqliteJournals, SavesGoOnWhenAJournalWasDeletedOrReplacedBetweenThem)
{
    auto folder = testsupport::bareSqliteFolder();
    db::Connection &c = folder->connection();
    c.execute(u"CREATE TABLE radiology.tbJ (id INTEGER)"_s);
    c.execute(u"CREATE TABLE billing.tbJ (id INTEGER)"_s);
    const QDir dir(c.location().folder);
    const QStringList journals{dir.filePath(u"radiology.db-journal"_s),
                               dir.filePath(u"billing.db-journal"_s)};

    struct Case
    {
        const char *name;
        bool makeAgain; // a new empty file where the journal was
    };
    int id = 0;
    for (const Case &k : {Case{"deleted", false},
                          Case{"replaced by a new file", true},
                          Case{"left as it is", false}}) {
        SCOPED_TRACE(k.name);
        if (std::string_view(k.name) != "left as it is") {
            for (const QString &j : journals) {
                ASSERT_TRUE(QFile::exists(j));
                ASSERT_TRUE(QFile::remove(j));
                if (k.makeAgain) {
                    QFile made(j);
                    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
                }
            }
        }
        // A save over one file, then one over both.
        ++id;
        c.execute(u"INSERT INTO radiology.tbJ (id) VALUES (?)"_s, {id});
        db::Transaction both(c);
        c.execute(u"INSERT INTO radiology.tbJ (id) VALUES (?)"_s, {-id});
        c.execute(u"INSERT INTO billing.tbJ (id) VALUES (?)"_s, {id});
        both.commit();
        EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM radiology.tbJ"_s).toInt(), 2 * id);
        EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM billing.tbJ"_s).toInt(), id);
        for (const QString &j : journals) {
            EXPECT_TRUE(QFile::exists(j));
            EXPECT_EQ(QFileInfo(j).size(), 0);
        }
    }
}

} // namespace
