// The demo hospital's requests: a week in every section at every status, for
// out-patients and in-patients, with ward requests and schedules to take over.
#include "database/demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to DbTest; it gives the suite its own name for TEST_P and the instantiation below.
class DemoRequestsTest : public testsupport::DbTest
{
};

TEST_P(DemoRequestsTest, AWeekOfRequestsInEverySectionAtEveryStatus)
{
    database::fillDemoHospital(db());
    // The CASE takes the first branch that fits, so a request with swfin 'C' counts as R even when
    // its Status is 'V'. A verified row gives V while isReleased is null or empty and Re once it
    // is '1'. A row that fits no branch falls to X.
    const auto rows = db().select(
        u"SELECT RevenueID, PatientType, TransDate, LastName, CASE"
        u" WHEN A.Status = 'X' THEN 'X' WHEN A.swfin = 'C' THEN 'R'"
        u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL"
        u" AND COALESCE(A.isReleased, '') = '' THEN 'V'"
        u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL AND A.isReleased = '1' THEN 'Re'"
        u" WHEN A.Status = 'Y' AND A.VerifyDate IS NULL THEN 'Y' ELSE 'X' END AS Shown"
        u" FROM radiology.tbRadiologyRequests A"_s);
    // Sets drop repeats, so the checks below ask which values occur in a section, not how often.
    QMap<QString, QSet<QString>> statuses;
    QMap<QString, QSet<QString>> patientTypes;
    QSet<QDate> days;
    for (const auto &r : rows) {
        statuses[r[u"RevenueID"_s].toText()].insert(r[u"Shown"_s].toText());
        patientTypes[r[u"RevenueID"_s].toText()].insert(r[u"PatientType"_s].toText());
        days.insert(r[u"TransDate"_s].toDate());
        EXPECT_FALSE(r[u"LastName"_s].toText().isEmpty());
    }
    const QSet<QString> all = {u"X"_s, u"Y"_s, u"V"_s, u"Re"_s, u"R"_s};
    for (const char16_t *section : {u"XR", u"CT", u"US", u"MR", u"MM", u"OB", u"NU"}) {
        const QString s = QString::fromUtf16(section);
        SCOPED_TRACE(s.toStdString());
        // A section without rows yields an empty set from value() and fails here. Equality also
        // rejects a status or patient type outside the expected ones.
        EXPECT_EQ(statuses.value(s), all);
        EXPECT_EQ(patientTypes.value(s), (QSet<QString>{u"I"_s, u"O"_s}));
    }
    // Seven different dates, one of them the server's today, so the demo data must be dated from
    // the server's clock and not from fixed days.
    EXPECT_EQ(days.size(), 7);
    EXPECT_TRUE(days.contains(db().serverDateTime().date()));
    // Ward requests and schedules wait to be taken over.
    EXPECT_EQ(db().call(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                        {u"2603000002"_s, u"0"_s, u"CT"_s, u""_s})
                  .size(),
              1);
    EXPECT_EQ(db().call(u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs"_s,
                        {u"26030001B"_s, u"0"_s, u"US"_s})
                  .size(),
              1);
    // Numbering goes on after the demo's requests, its doctors' fees' among them.
    const auto next = db().call(u"RADIOLOGY..spRadio_SaveRequestOnly"_s,
                                {u"XR"_s,
                                 u"100001"_s,
                                 u"2603000001"_s,
                                 u"D1001"_s,
                                 u"D2001"_s,
                                 u"1"_s,
                                 u"300.00"_s,
                                 u"201"_s,
                                 u"S1"_s,
                                 u"MD"_s,
                                 u"1001"_s,
                                 u"0"_s,
                                 u"0"_s});
    // Pins the next XR number after filling, so adding XR requests or fees to the demo data moves
    // this value.
    EXPECT_EQ(next.first()[0].toText(), u"XR40"_s);
}

RIS_INSTANTIATE_DB_TEST(DemoRequestsTest);

} // namespace
