// UPPER over every letter on both engines: a typed name finds its row whatever
// the case of its accented letters, by LIKE and by the name index alike, and a
// database whose name indexes were written with SQLite's ASCII-only UPPER gets
// them rebuilt by its upgrade.
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Integrity.h"
#include "platform/db/Like.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class UnicodeUpperTest : public testsupport::DbTest
{
protected:
    void addRequest(const QString &requestNum, const QString &lastName)
    {
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, LastName,"
                     u" FirstName) VALUES (?, 'XR', ?, 'Ana')"_s,
                     {requestNum, lastName});
    }

    QStringList found(const QString &where, const QVariantList &args)
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT RequestNum FROM radiology.tbXRRequest WHERE "_s
                                             + where + u" ORDER BY RequestNum"_s,
                                         args)) {
            out << r[0].toText();
        }
        return out;
    }
};

TEST_P(UnicodeUpperTest, TypedNamesFindTheirRowsWhateverTheCase)
{
    const std::pair<const char *, const char16_t *> names[] = {
        {"XR01", u"Nuñez"},
        {"XR02", u"NUÑEZ"},
        {"XR03", u"Núñez"},
        {"XR04", u"Nunez"},
        {"XR05", u"Jiménez"},
        {"XR06", u"Müller"},
        {"XR07", u"Straße"},
        {"XR08", u"O'Neil"},
        {"XR09", u"Øster"},
        {"XR10", u"Ğülşen"},
    };
    for (const auto &[num, name] : names) {
        addRequest(QString::fromLatin1(num), QString::fromUtf16(name));
    }
    struct Case
    {
        const char16_t *typed;
        QStringList prefixMatches;
        QStringList exactMatches;
    };
    const Case cases[] = {
        {u"nuñez", {u"XR01"_s, u"XR02"_s}, {u"XR01"_s, u"XR02"_s}},
        {u"NUÑ", {u"XR01"_s, u"XR02"_s}, {}},
        {u"núñ", {u"XR03"_s}, {}},
        {u"nun", {u"XR04"_s}, {}},
        {u"JIMÉNEZ", {u"XR05"_s}, {u"XR05"_s}},
        {u"müll", {u"XR06"_s}, {}},
        {u"straße", {u"XR07"_s}, {u"XR07"_s}},
        {u"strasse", {}, {}}, // one character for one: "ß" stays itself
        {u"o'n", {u"XR08"_s}, {}},
        {u"øster", {u"XR09"_s}, {u"XR09"_s}},
        {u"ğülşen", {u"XR10"_s}, {u"XR10"_s}},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(found(u"UPPER(LastName) LIKE ?"_s + db::kLikeEscape, {db::likeStartsWith(typed)}),
                  c.prefixMatches);
        // Equality on UPPER(LastName) is answered from the name index.
        EXPECT_EQ(found(u"UPPER(LastName) = ?"_s, {db::upperText(typed)}), c.exactMatches);
        // The engine's UPPER and the program's agree.
        EXPECT_EQ(db().scalar(u"SELECT UPPER(?)"_s, {typed}).toText(), db::upperText(typed));
    }
    EXPECT_TRUE(db().scalar(u"SELECT UPPER(NULL)"_s).isNull());
}

RIS_INSTANTIATE_DB_TEST(UnicodeUpperTest);

// A name written by an older program, whose index key came from SQLite's own
// UPPER, is found by its index after the upgrade rebuilds the index.
TEST(UnicodeUpperUpgrade, NameIndexesWrittenByAnOlderProgramAreRebuilt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString location = u"sqlite:"_s + folder.path() + u"/ris"_s;
    {
        // The schema as it was just before the name indexes were rebuilt.
        int before = 0;
        for (const auto &m : database::migrations(db::Engine::Sqlite)) {
            if (m.database == u"radiology"_s && m.name.contains(u"unicode_upper"_s)) {
                before = m.version - 1;
            }
        }
        ASSERT_GT(before, 0);
        auto c = db::Connection::create(location);
        database::migrateSchema(*c, before);
    }
    {
        // The older program: SQLite's own UPPER, which leaves "ñ" as it is.
        const QString name = u"older-program"_s;
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            plain.setDatabaseName(folder.path() + u"/ris/"_s
                                  + db::databaseFileName(u"radiology"_s));
            ASSERT_TRUE(plain.open()) << plain.lastError().text().toStdString();
            QSqlQuery q(plain);
            ASSERT_TRUE(q.exec(u"INSERT INTO tbXRRequest (RequestNum, RevenueID, LastName,"
                               u" FirstName) VALUES ('XR1', 'XR', 'Nuñez', 'Ana')"_s))
                << q.lastError().text().toStdString();
            q.exec(u"SELECT upper('ñ')"_s);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), u"ñ"_s);
            plain.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    auto c = db::Connection::open(location);
    const QString byIndex = u"SELECT RequestNum FROM radiology.tbXRRequest"
                            u" INDEXED BY ixXRRequestName WHERE UPPER(LastName) = ?"_s;
    EXPECT_TRUE(c->select(byIndex, {u"NUÑEZ"_s}).isEmpty()) << "the stale key";
    database::upgradeSchema(*c);
    const auto rows = c->select(byIndex, {u"NUÑEZ"_s});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()[0].toText(), u"XR1"_s);
    EXPECT_EQ(c->scalar(u"PRAGMA radiology.integrity_check"_s).toText(), u"ok"_s);
    // The database tool's check reads each file with the same UPPER.
    c->close();
    for (const auto &part : db::checkDatabase(location)) {
        EXPECT_TRUE(part.problems.isEmpty())
            << part.part.toStdString() << ": " << part.problems.join(u"; "_s).toStdString();
    }
}

} // namespace
