// The other modules' master files: the demo hospital's rows hang together as
// the department's look-ups read them.
#include "database/demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks that the demo hospital's rows agree with one another across the master files. Each test
// first fills the database with the demo hospital, since the queries after it read those rows, and
// then asks in SQL for rows that break a link or for values to compare. The tests share no
// results, so each can run alone. They are parameterized, and the instantiation at the end of the
// file makes them run.
class MasterFilesTest : public testsupport::DbTest
{
};

TEST_P(MasterFilesTest, DemoVisitsPointAtKnownPatientsRoomsDoctorsAndAccounts)
{
    database::fillDemoHospital(db());
    // Every admission and visit has its patient, its doctor and a guarantor that
    // is either the patient (personal account) or a company.
    for (const QString &table : {u"patient_data.tbPatient"_s, u"patient_data.tbOutPatient"_s}) {
        SCOPED_TRACE(table.toStdString());
        // The two tables name their doctor column differently. "patient_data.tbOutPatient" does
        // not end in "tbPatient" (its last nine letters are "utPatient"), so the suffix tells them
        // apart.
        const QString doctorColumn
            = table.endsWith(u"tbPatient"_s) ? u"AttendingDR1"_s : u"DoctorID1"_s;
        // The LEFT JOINs keep a visit whose partner row is missing and leave that partner's key
        // NULL, which the WHERE then counts. An account without a company row is accepted when it
        // equals the visit's own HospNum.
        const auto orphans
            = db().scalar(u"SELECT count(*) FROM "_s + table
                          + u" v LEFT JOIN patient_data.tbMaster m ON m.HospNum = v.HospNum"
                            u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = v."_s
                          + doctorColumn
                          + u" LEFT JOIN billing.tbCompany c ON c.AccountNum = v.AccountNum"
                            u" WHERE m.HospNum IS NULL OR d.DoctorID IS NULL"
                            u" OR (c.AccountNum IS NULL AND v.AccountNum <> v.HospNum)"_s);
        EXPECT_EQ(orphans.toInt(), 0);
        // An empty table would also have no orphans, so the zero above only means something if
        // there are rows.
        EXPECT_GT(db().scalar(u"SELECT count(*) FROM "_s + table).toInt(), 0);
    }
    // Admission numbers end in a digit, visit numbers in a letter: the look-ups
    // tell in-patients from out-patients so.
    for (const auto &r : db().select(u"SELECT IDNum FROM patient_data.tbPatient"_s)) {
        EXPECT_TRUE(r[0].toText().back().isDigit()) << r[0].toText().toStdString();
    }
    for (const auto &r : db().select(u"SELECT IDNum FROM patient_data.tbOutPatient"_s)) {
        EXPECT_FALSE(r[0].toText().back().isDigit()) << r[0].toText().toStdString();
    }
    // The inner join gives one station per admission whose room exists. Names may repeat, as the
    // checks below only ask whether a station is present.
    const auto stations = db().select(u"SELECT r.StationID FROM patient_data.tbPatient p"
                                      u" JOIN build_file.tbCoRoom r ON r.RoomID = p.RoomID"
                                      u" ORDER BY r.StationID"_s);
    QStringList names;
    for (const auto &r : stations) {
        names << r[0].toText();
    }
    EXPECT_TRUE(names.contains(u"ICU"_s));
    EXPECT_TRUE(names.contains(u"PICU"_s));
}

// The windows show a patient's age as the patient module stored it when the
// patient registered: the demo's patients register on the day it is made.
TEST_P(MasterFilesTest, DemoPatientsCarryTheirAgeOfTheDayTheDemoIsMade)
{
    database::fillDemoHospital(db());
    const QDate today = db().serverDateTime().date();
    const auto rows = db().select(u"SELECT HospNum, Age, fn_LabComputeAge(BirthDate, ?) AS Expected"
                                  u" FROM patient_data.tbMaster"_s,
                                  {today});
    // Without rows the loop below would check nothing and pass.
    ASSERT_FALSE(rows.isEmpty());
    for (const auto &r : rows) {
        SCOPED_TRACE(r[u"HospNum"_s].toText().toStdString());
        // Two empty texts would compare equal below, so an age must be there first.
        EXPECT_FALSE(r[u"Age"_s].toText().isEmpty());
        EXPECT_EQ(r[u"Age"_s].toText(), r[u"Expected"_s].toText());
    }
}

TEST_P(MasterFilesTest, DemoPriceListHasAMasterRowForEveryExamAndAnEmailFeePerSection)
{
    database::fillDemoHospital(db());
    // COALESCE reads an unset flag as '0'. Without it a NULL flag would make the comparison NULL
    // and silently drop the exam from the check.
    const auto exams = db().select(
        u"SELECT e.RevenueID, e.ItemID FROM radiology.tbBillExamListing e"
        u" WHERE COALESCE(e.isEmailCharge, '0') <> '1' AND COALESCE(e.isFreeItem, '0') <> '1'"_s);
    ASSERT_FALSE(exams.isEmpty());
    for (const auto &e : exams) {
        const QString section = e[u"revenueid"_s].toText();
        const QString item = e[u"itemid"_s].toText();
        SCOPED_TRACE(QString(section + u' ' + item).toStdString());
        QString sql;
        if (section == u"XR"_s) {
            sql = u"SELECT ICURate FROM build_file.tbCoXrayExam WHERE XrayExamID = ?"_s;
        } else if (section == u"CT"_s) {
            sql = u"SELECT ICURate FROM build_file.tbCoCTExam WHERE CTExamID = ?"_s;
        } else if (section == u"US"_s) {
            sql = u"SELECT ICURate FROM build_file.tbCoUltraExam WHERE UltraExamID = ?"_s;
        } else if (section == u"NU"_s) {
            sql = u"SELECT ICURate FROM build_file.tbCoNucExam WHERE NucExamID = ?"_s;
        } else {
            // Sections without an exam table of their own share this one, so the item is looked up
            // together with its section.
            sql = u"SELECT ICURate FROM build_file.tbCoOtherRevenue"
                  u" WHERE OtherRevenueID = ? AND OtherSectionID = ?"_s;
        }
        // The number of placeholders decides the arguments: a CT exam binds its item alone, while
        // a section of the shared table binds item and then section, in the order of the SQL.
        const QVariantList args
            = sql.count(u'?') == 2 ? QVariantList{item, section} : QVariantList{item};
        // The comparison is strict, so a master row with a rate of 0 fails too.
        EXPECT_GT(db().scalar(sql, args).toDouble(), 0.0);
    }
    // DISTINCT counts a section once however many e-mail fees it lists: fees for XR, XR and CT
    // count as 2.
    EXPECT_EQ(db().scalar(u"SELECT count(DISTINCT RevenueID) FROM radiology.tbBillExamListing"
                          u" WHERE isEmailCharge = '1'"_s)
                  .toInt(),
              db().scalar(u"SELECT count(*) FROM radiology.tbRadiologyRevenues"_s).toInt());
    // Stock: every stocked item is an inventory item at a known location.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM inventory.tbinvent s"
                          u" LEFT JOIN inventory.tbInvMaster m ON m.ItemID = s.ItemID"
                          u" LEFT JOIN inventory.tbInvLocation l ON l.LocationID = s.LocationID"
                          u" WHERE m.ItemID IS NULL OR l.LocationID IS NULL"_s)
                  .toInt(),
              0);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so tests added to
// this fixture depend on this line.
RIS_INSTANTIATE_DB_TEST(MasterFilesTest);

} // namespace
