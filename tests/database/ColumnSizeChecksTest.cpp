// The declared sizes of text columns hold on both engines: the database itself
// refuses a text longer than its column with one clear message, and the save's
// transaction leaves nothing behind.
#include "database/ColumnSizeChecks.h"
#include "database/Schema.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/TextTooLong.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class ColumnSizeChecksTest : public testsupport::DbTest
{
protected:
    qint64 addAppointment(const QString &contact)
    {
        return db()
            .scalar(u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName, ContactNo)"
                    u" VALUES ('US', 'CRUZ, ANA', ?) RETURNING PatientNo"_s,
                    {contact})
            .toInt();
    }
    // The error's message, or empty when the statement ran.
    QString refusal(const std::function<void()> &write)
    {
        try {
            write();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), ris::kErrTextTooLong) << e.description().toStdString();
            return e.description();
        }
        return {};
    }
    QStringList contacts()
    {
        QStringList out;
        for (const db::Row &r : db().select(
                 u"SELECT ContactNo FROM radiology.tbUltraAppointment ORDER BY PatientNo"_s)) {
            out << r[0].toText();
        }
        return out;
    }
};

const QString kFifty = QString(50, u'7');
const QString kFiftyOne = QString(51, u'7');

TEST_P(ColumnSizeChecksTest, TextLengthRuleTheDatabaseRefusesATextLongerThanItsColumn)
{
    const QString tooLong = db::textTooLongMessage(50);
    EXPECT_EQ(tooLong,
              u"A text is longer than the database keeps (at most 50 characters);"
              u" nothing was saved."_s);
    const qint64 stored = addAppointment(u"0917"_s);
    struct Case
    {
        const char *name;
        std::function<void()> write;
        QString refusal; // empty: written
    };
    const Case cases[] = {
        {"insert of 51", [&] { addAppointment(kFiftyOne); }, tooLong},
        {"insert of 50", [&] { addAppointment(kFifty); }, {}},
        // Characters, not bytes: fifty two-byte letters fit.
        {"insert of 50 letters of two bytes", [&] { addAppointment(QString(50, u'ñ')); }, {}},
        {"insert of 51 letters of two bytes",
         [&] { addAppointment(QString(51, u'ñ')); },
         tooLong},
        {"update to 51",
         [&] {
             db().execute(
                 u"UPDATE radiology.tbUltraAppointment SET ContactNo = ? WHERE PatientNo = ?"_s,
                 {kFiftyOne, stored});
         },
         tooLong},
        {"update of a one-letter column to two",
         [&] {
             db().execute(
                 u"UPDATE radiology.tbUltraAppointment SET Status = 'XX' WHERE PatientNo = ?"_s,
                 {stored});
         },
         db::textTooLongMessage(1)},
        {"update of another column",
         [&] {
             db().execute(u"UPDATE radiology.tbUltraAppointment SET Doctor = 'DR. LIM'"
                          u" WHERE PatientNo = ?"_s,
                          {stored});
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.write), c.refusal);
    }
    EXPECT_EQ(contacts(), (QStringList{u"0917"_s, kFifty, QString(50, u'ñ')}));
}

// A save of several statements that reaches an overlong text keeps none of
// them once its transaction rolls back; the refusal names no value.
TEST_P(ColumnSizeChecksTest, TextLengthRuleASaveStoppedByTheDatabaseLeavesNothing)
{
    QString message;
    try {
        db::Transaction tx(db());
        addAppointment(u"0917"_s);
        db().execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingValue) VALUES (?, ?)"_s,
                     {99, u"True"_s});
        addAppointment(QString(70, u'7'));
        tx.commit();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), ris::kErrTextTooLong);
        EXPECT_FALSE(e.description().contains(u"7777"_s));
        message = e.description();
    }
    EXPECT_EQ(message, db::textTooLongMessage(50));
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM radiology.tbrissettings WHERE SettingID = 99"_s)
                  .toInt(),
              0);
    // The connection goes on working.
    addAppointment(u"0917"_s);
    EXPECT_EQ(contacts(), QStringList{u"0917"_s});
}

// SQLite kept any length before its checks existed: such a text still reads,
// and a save that leaves it as it is still goes through; changing it to
// another text too long does not. An upgrade makes the checks of a database
// that has none.
TEST_P(ColumnSizeChecksTest, TextLengthRuleATextStoredTooLongBeforeStillReadsAndSaves)
{
    if (db().engine() != db::Engine::Sqlite) {
        GTEST_SKIP() << "PostgreSQL never kept a text longer than its column";
    }
    const QString seventy(70, u'7');
    database::dropColumnSizeChecks(db());
    EXPECT_FALSE(database::columnSizeChecksPresent(db()));
    const qint64 old = addAppointment(seventy);
    database::upgradeSchema(db());
    EXPECT_TRUE(database::columnSizeChecksPresent(db()));

    EXPECT_EQ(contacts(), QStringList{seventy});
    // A save that writes every column back as it read them.
    db().execute(u"UPDATE radiology.tbUltraAppointment SET ContactNo = ?, Doctor = ?"
                 u" WHERE PatientNo = ?"_s,
                 {seventy, u"DR. LIM"_s, old});
    EXPECT_EQ(refusal([&] {
                  db().execute(u"UPDATE radiology.tbUltraAppointment SET ContactNo = ?"
                               u" WHERE PatientNo = ?"_s,
                               {QString(71, u'7'), old});
              }),
              db::textTooLongMessage(50));
    EXPECT_EQ(refusal([&] { addAppointment(seventy); }), db::textTooLongMessage(50));
    // Spaces past the size at the end pass, as PostgreSQL lets them.
    addAppointment(kFifty + u"  "_s);
    EXPECT_EQ(contacts().size(), 2);
}

RIS_INSTANTIATE_DB_TEST(ColumnSizeChecksTest);

} // namespace
