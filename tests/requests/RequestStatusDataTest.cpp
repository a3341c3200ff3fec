// The request status monitor's statements on both engines: the search as a
// table of cases with the rows and statuses each returns, the procedure-time
// procedures with server stamps, case numbers (also two workstations at once),
// the imaging reason and the request-form diagnosis.
#include "requests/status/RequestStatusData.h"

#include "platform/db/Connection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace requeststatus;

namespace {

// Checks the request status monitor's reads and writes against a small seeded set of requests
// around one pinned day. The first fixture seeds its rows anew before each test, so a test may
// change them freely; its search helper turns result rows into short strings that are compared in
// order. Writes go through the data functions or the stored procedures and are read back through
// the functions or plain SQL. The second fixture needs a database that several connections can
// open, because two workstations compete there for the same case numbers.
const QDate kPinnedDay = testsupport::kPinnedNow.date();

class RequestStatusDataTest : public testsupport::DbTest
{
protected:
    // Each seeded row stands for one reason to be listed or left out, so changing one shifts the
    // expected lists of several tests. The sections are set up first, because the searches build
    // on them.
    void SetUp() override
    {
        DbTest::SetUp();
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        const QDateTime morning(kPinnedDay, QTime(8, 0));
        // clang-format off
        request(u"tbXRRequest"_s, u"XR1"_s, u"Abad"_s, u"1001"_s, morning, u"X"_s, {}, u"XR"_s);
        // The stored status is X, but with swfin C the search reports this request as R.
        request(u"tbXRRequest"_s, u"XR2"_s, u"Cruz"_s, u"1002"_s, morning.addSecs(3600), u"X"_s, u"C"_s, u"XR"_s);
        request(u"tbXRRequest"_s, u"XR3"_s, u"Bravo"_s, u"1003"_s, morning.addSecs(7200), u"V"_s, {}, u"XR"_s);
        // The last second of the day must still be inside a range that ends today; XR9, at
        // midnight one second later, must be outside.
        request(u"tbXRRequest"_s, u"XR4"_s, u"Dizon"_s, u"1004"_s, QDateTime(kPinnedDay, QTime(23, 59, 59)), u"Y"_s, {}, u"XR"_s);
        request(u"tbXRRequest"_s, u"XR5"_s, u"O'Neil"_s, u"1005"_s, morning.addDays(-1), u"X"_s, {}, u"XR"_s);
        // The hospital number is not numeric, so the row appears only when numericHospNumOnly is
        // off.
        request(u"tbXRRequest"_s, u"XR6"_s, u"Abella"_s, u"W-77"_s, morning, u"X"_s, {}, u"XR"_s);
        // Same patient and time as XR1, but with line department MD; no search for the section
        // lists it.
        request(u"tbXRRequest"_s, u"XR7"_s, u"Abad"_s, u"1001"_s, morning, u"X"_s, {}, u"MD"_s);
        // The name holds both LIKE wildcards as plain characters, to show that a typed prefix is
        // matched literally.
        request(u"tbXRRequest"_s, u"XR8"_s, u"A%b_d"_s, u"1008"_s, morning, u"X"_s, {}, u"XR"_s);
        request(u"tbXRRequest"_s, u"XR9"_s, u"Abad"_s, u"1001"_s, QDateTime(kPinnedDay.addDays(1), QTime(0, 0)), u"X"_s, {}, u"XR"_s);
        // Lies in the other section's table under the same patient, so a search that mixed
        // sections would return it beside XR1.
        request(u"tbCTRequest"_s, u"CT1"_s, u"Abad"_s, u"1001"_s, morning, u"X"_s, {}, u"CT"_s);
        // clang-format on
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Status,"
                     u" ResultDate, VerifyDate) VALUES ('XR3', 'XR', '1003', 'V', ?, ?),"
                     u" ('XR4', 'XR', '1004', 'Y', ?, NULL)"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow, testsupport::kPinnedNow});
    }

    // Inserts one request whose patient details, item and birthdate are fixed. RefNum is the
    // request number with a C in front, so XR1 gets CXR1. The revenue follows the table and not
    // lineDepartment, which is why XR7 is still an XR request.
    void request(const QString &table,
                 const QString &num,
                 const QString &last,
                 const QString &hosp,
                 const QDateTime &when,
                 const QString &status,
                 const QVariant &swfin,
                 const QString &lineDepartment)
    {
        // A placeholder can't stand for a table name, so the name is joined into the statement and
        // the values are bound.
        db().execute(u"INSERT INTO radiology."_s + table
                         + u" (RequestNum, RevenueID, LastName, FirstName, MiddleName, HospNum,"
                           u" IdNum, ItemID, Description, LineDepartment, RefNum, TransDate,"
                           u" Status, swfin, Sex, Birthdate) VALUES (?, ?, ?, 'Ana', 'Cruz', ?,"
                           u" 'V1B', 'XR01', 'CHEST PA', ?, ?, ?, ?, ?, 'F', ?)"_s,
                     {num,
                      table == u"tbCTRequest"_s ? u"CT"_s : u"XR"_s,
                      last,
                      hosp,
                      lineDepartment,
                      QString(u"C"_s + num),
                      when,
                      status,
                      swfin,
                      QDateTime(QDate(1980, 3, 10), QTime(0, 0))});
    }

    // "request:status" of each row the search returns, in order.
    QStringList
    search(const QDate &from, const QDate &to, const QString &prefix, const QString &site = u"GX"_s)
    {
        // Starts from the section's own search and then sets what the window would choose. The
        // site code decides two switches: TYV turns the numeric filter off, and SALTOR turns case
        // numbers on while keeping the filter.
        Search s = sectionSearch(db(), u"1"_s);
        s.startDate = from;
        s.endDate = to;
        s.lastNamePrefix = prefix;
        s.numericHospNumOnly = site != u"TYV"_s;
        s.caseNumbers = site == u"SALTOR"_s;
        s.today = kPinnedDay;
        QStringList out;
        // The order of the rows is kept, so a comparison with the expected list also checks the
        // sorting.
        for (const auto &line : searchRows(db(), s)) {
            out << line[kRequestNum] + u':' + line[kStatus];
        }
        return out;
    }
};

struct SearchCase
{
    // Shown by the trace when a case fails, since all cases run in one test.
    const char *name;
    int daysBack; // the range starts this many days before today and ends today
    const char16_t *prefix;
    const char16_t *site;
    QStringList expected;
};

TEST_P(RequestStatusDataTest, SearchReturnsTheSectionsRequestsWithTheirStatus)
{
    // The lists are in last name order: A%b_d, Abad, Bravo, Cruz, Dizon and then O'Neil. Read as
    // wildcards, the prefix A% would also bring Abad, and a_ad would match Abad instead of
    // nothing.
    const SearchCase cases[] = {
        {"today, every name",
         0,
         u"",
         u"GX",
         {u"XR8:X"_s, u"XR1:X"_s, u"XR3:V"_s, u"XR2:R"_s, u"XR4:Y"_s}},
        {"two days take yesterday's request",
         1,
         u"",
         u"GX",
         {u"XR8:X"_s, u"XR1:X"_s, u"XR3:V"_s, u"XR2:R"_s, u"XR4:Y"_s, u"XR5:X"_s}},
        {"a prefix in another case", 0, u"ab", u"GX", {u"XR1:X"_s}},
        {"a wildcard typed is a character", 0, u"A%", u"GX", {u"XR8:X"_s}},
        {"an underscore typed is a character", 0, u"a_ad", u"GX", {}},
        {"an apostrophe is searched, not run", 1, u"O'N", u"GX", {u"XR5:X"_s}},
        {"TYV lists hospital numbers that are not numeric",
         0,
         u"Ab",
         u"TYV",
         {u"XR1:X"_s, u"XR6:X"_s}},
        {"the case-number site", 0, u"Bra", u"SALTOR", {u"XR3:V"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With daysBack 0 the range is today alone; with 1 it also takes yesterday, which adds
        // XR5. Both ends are inclusive.
        EXPECT_EQ(search(kPinnedDay.addDays(-c.daysBack),
                         kPinnedDay,
                         QString::fromUtf16(c.prefix),
                         QString::fromUtf16(c.site)),
                  c.expected);
    }
}

TEST_P(RequestStatusDataTest, RowsCarryTheCellsTheWindowReads)
{
    Search s = sectionSearch(db(), u"1"_s);
    s.startDate = kPinnedDay;
    s.endDate = kPinnedDay;
    s.lastNamePrefix = u"Abad"_s;
    // The day is passed in, so the expected cells do not depend on when the test runs.
    s.today = kPinnedDay;
    s.caseNumbers = true;
    db().execute(u"UPDATE radiology.tbXRRequest SET AccessNum = '77', RoomID = 'W1',"
                 u" RequestDoctorCode = 'D1' WHERE RequestNum = 'XR1'"_s);
    const auto rows = searchRows(db(), s);
    // Four seeded rows carry the name Abad, but XR7 has another line department, XR9 is tomorrow's
    // and CT1 is in the other section. Only XR1 is left, and the test stops here otherwise,
    // because the cells below need a row.
    ASSERT_EQ(rows.size(), 1);
    const QStringList &r = rows.first();
    // The cells are read by column index, so the row must have its full width before any of them
    // is checked.
    ASSERT_EQ(r.size(), kCaseColumnCount);
    EXPECT_EQ(r[kHospNum], u"1001"_s);
    EXPECT_EQ(r[kPatientName], u"Abad, Ana Cruz"_s);
    EXPECT_EQ(r[kTransDate], kPinnedDay.toString(u"MM/dd/yyyy"_s));
    EXPECT_EQ(r[kBirthdate], u"03/10/1980"_s);
    EXPECT_EQ(r[kAge], u"45"_s);
    EXPECT_EQ(r[kRoom], u"W1"_s);
    EXPECT_EQ(r[kDoctorCode], u"D1"_s);
    EXPECT_EQ(r[kRefNum], u"CXR1"_s);
    EXPECT_EQ(r[kRevenueID], u"XR"_s);
    EXPECT_EQ(r[kAccessNum], u"77"_s);
    EXPECT_EQ(r[kLastName], u"Abad"_s);
}

TEST_P(RequestStatusDataTest, NumericHospitalNumbers)
{
    // Surrounding spaces, a leading sign and one decimal point are accepted.
    for (const auto *t : {u"1001", u" 42 ", u"-3", u"1.5"}) {
        EXPECT_TRUE(isNumericHospNum(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    }
    // An empty text, a second point, a sign without digits and a trailing letter are each enough
    // to refuse.
    for (const auto *t : {u"", u"W-77", u"1.2.3", u"+", u"12a"}) {
        EXPECT_FALSE(isNumericHospNum(QString::fromUtf16(t)))
            << QString::fromUtf16(t).toStdString();
    }
}

// Start, then End, each stamped by the server; typed times saved and read back.
TEST_P(RequestStatusDataTest, ProcedureTimesFromNotStartedToDone)
{
    // Without a Start there is no record at all, which differs from a record whose end is still
    // missing.
    EXPECT_FALSE(procedureTimes(db(), u"XR1"_s, u"1"_s));
    const QDateTime started = testsupport::kPinnedNow;
    // The fourth argument chooses the stamp: 1 is Start and 0 is End. No time is passed, so the
    // result can only come from the pinned clock.
    db().call(u"Radiology..sp_saveProcedureExam"_s, {u"XR1"_s, 1, u"1001"_s, 1, u"E1"_s, u"E1"_s});
    auto t = procedureTimes(db(), u"XR1"_s, u"1"_s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, started);
    EXPECT_FALSE(t->end);
    // A second Start keeps the first time.
    db().pinClock(started.addSecs(600));
    // The clock now stands ten minutes later. Had this Start replaced the first, the start below
    // would read 600 seconds late and equal the end.
    db().call(u"Radiology..sp_saveProcedureExam"_s, {u"XR1"_s, 1, u"1001"_s, 1, u"E1"_s, u"E1"_s});
    db().call(u"Radiology..sp_saveProcedureExam"_s, {u"XR1"_s, 1, u"1001"_s, 0, u"E1"_s, u"E1"_s});
    t = procedureTimes(db(), u"XR1"_s, u"1"_s);
    EXPECT_EQ(t->start, started);
    EXPECT_EQ(t->end, started.addSecs(600));
    // End is also written to the request row itself, not only to the record that procedureTimes
    // reads.
    EXPECT_EQ(db().scalar(u"SELECT ExamEnd FROM radiology.tbXRRequest WHERE RequestNum = 'XR1'"_s)
                  .toDateTime(),
              started.addSecs(600));
    // Another section type's procedure of the same number is apart.
    EXPECT_FALSE(procedureTimes(db(), u"XR1"_s, u"2"_s));

    const QDateTime end(QDate(2021, 3, 15), QTime(14, 30));
    const QDateTime start(QDate(2021, 3, 15), QTime(13, 45));
    // The end comes before the start in this call. Swapping them would store 14:30 as the start
    // and 13:45 as the end. XR3 was never started, so typed times need no earlier stamp.
    db().call(u"Radiology..sp_saveDateandtimeofProcedure"_s, {u"XR3"_s, 1, u"1003"_s, end, start});
    t = procedureTimes(db(), u"XR3"_s, u"1"_s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, start);
    EXPECT_EQ(t->end, end);
}

TEST_P(RequestStatusDataTest, CaseNumbersAreProposedAndGivenOnce)
{
    // No request has a case number yet, so the proposal begins at 1.
    EXPECT_EQ(db().call(u"Radiology..spRadio_CaseNum"_s, {u"XR"_s, u"XR01"_s})
                  .first()[u"AccessNum"_s]
                  .toText(),
              u"1"_s);
    // A revenue without case numbers gets no row rather than a number, so a caller must check
    // before taking the first row.
    EXPECT_TRUE(db().call(u"Radiology..spRadio_CaseNum"_s, {u"MR"_s, u"MR01"_s}).isEmpty());
    const QString table = caseTableOfForm(u"XRAY"_s);
    // The spaces around the number and the period are trimmed before saving, as the two reads
    // below show.
    EXPECT_EQ(saveCaseNumber(db(), table, u"XR1"_s, u"XR01"_s, u" 41 "_s, u" LMP 03/01 "_s),
              CaseSave::Saved);
    const auto given = caseNumber(db(), table, u"XR1"_s);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->accessNum, u"41"_s);
    EXPECT_EQ(given->period, u"LMP 03/01"_s);
    // The proposal follows the number just saved: 41 gives 42.
    EXPECT_EQ(db().call(u"Radiology..spRadio_CaseNum"_s, {u"XR"_s, u"XR01"_s})
                  .first()[u"AccessNum"_s]
                  .toText(),
              u"42"_s);
    // The same number for another request, or again for its own.
    EXPECT_EQ(saveCaseNumber(db(), table, u"XR3"_s, u"XR01"_s, u"41"_s, u""_s), CaseSave::Taken);
    // A request's own number counts as taken too, so saving it again unchanged is refused.
    EXPECT_EQ(saveCaseNumber(db(), table, u"XR1"_s, u"XR01"_s, u"41"_s, u""_s), CaseSave::Taken);
    // The refused save left XR3 without a number.
    EXPECT_EQ(caseNumber(db(), table, u"XR3"_s)->accessNum, QString());
    // An empty table name is the answer for a section that keeps no case numbers.
    EXPECT_TRUE(caseTableOfForm(u"MRI"_s).isEmpty());
    EXPECT_TRUE(caseTableOfRevenue(u"MR"_s).isEmpty());
}

TEST_P(RequestStatusDataTest, ImagingReasonGoesToTheSectionsTableWithBackTicks)
{
    // The request is found by its reference number CXR1 and item, not by its request number.
    saveImagingReason(db(), u"XRAY"_s, u"XR"_s, u"CXR1"_s, u"XR01"_s, u"r/o patient's fracture"_s);
    EXPECT_EQ(
        db().scalar(u"SELECT ImagingReason FROM radiology.tbXRRequest WHERE RequestNum = 'XR1'"_s)
            .toText(),
        u"r/o patient`s fracture"_s);
    // Reading turns the back tick into an apostrophe again, so the user sees the text as typed.
    EXPECT_EQ(imagingReason(db(), u"CXR1"_s, u"XR01"_s, u"XR"_s), u"r/o patient's fracture"_s);
    // The revenue belongs to the key: the same reference and item under CT find nothing.
    EXPECT_FALSE(imagingReason(db(), u"CXR1"_s, u"XR01"_s, u"CT"_s));
    // A section without a table of its own writes the shared table, only its rows.
    testsupport::SectionRow dexa;
    dexa.revenueId = u"DX"_s;
    dexa.gtype = 9;
    dexa.form = u"DEXA"_s;
    dexa.sectionName = u"DEXA"_s;
    dexa.suffix = u"D"_s;
    testsupport::Fixture(db()).section(dexa);
    // Both rows share reference S1 and item D01 and differ only in revenue. A save that left the
    // revenue out of its condition would mark two rows, and the count below would be 2.
    for (const auto *rev : {u"DX", u"BD"}) {
        db().execute(
            u"INSERT INTO radiology.tbrequestmaster (RequestNum, RevenueID, RefNum, ItemID)"
            u" VALUES (?, ?, 'S1', 'D01')"_s,
            {QString(QString::fromUtf16(rev) + u"1"_s), QString::fromUtf16(rev)});
    }
    saveImagingReason(db(), u"DEXA"_s, u"DX"_s, u"S1"_s, u"D01"_s, u"screening"_s);
    EXPECT_EQ(db().select(u"SELECT RevenueID FROM radiology.tbrequestmaster"
                          u" WHERE ImagingReason = 'screening'"_s)
                  .size(),
              1);
}

TEST_P(RequestStatusDataTest, RequestFormDiagnosisOfAPatient)
{
    db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, TelNum)"
                 u" VALUES ('1001', 'Abad', '555-0101')"_s);
    db().execute(u"INSERT INTO patient_data.tbOutPatientHistory (IDNum, ChiefComplaints)"
                 u" VALUES ('V1B', 'cough')"_s);
    db().execute(u"INSERT INTO patient_data.tbPatientHistory (IDNum, ChiefComplaint, BriefHistory)"
                 u" VALUES ('A100', 'fever', 'three days')"_s);
    // Each visit number has a row in just one of the two history tables: V1B among the
    // out-patients, A100 in the other. The out-patient row has no brief history, so that field
    // comes back empty.
    EXPECT_EQ(patientHistory(db(), u"V1B"_s).chiefComplaint, u"cough"_s);
    EXPECT_EQ(patientHistory(db(), u"V1B"_s).briefHistory, QString());
    EXPECT_EQ(patientHistory(db(), u"A100"_s).briefHistory, u"three days"_s);
    // Missing values as the panel reads them.
    auto d = requestFormDiagnosis(db(), u"1001"_s);
    // The patient is in the master but has no form saved yet. That still gives a result, with a
    // bar for particular and precaution but an empty relevant. Patient 1002 is not in the master
    // and gives none.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->particular, u"|"_s);
    EXPECT_EQ(d->precaution, u"|"_s);
    EXPECT_EQ(d->relevant, QString());
    EXPECT_FALSE(requestFormDiagnosis(db(), u"1002"_s));
    // The arguments go by position: the sixth is the particular, the seventh the relevant, the
    // eighth the precaution and the last the telephone. The same call replaces the telephone
    // number in the master.
    db().call(u"RADIOLOGY..spRadio_RequestFormDiag"_s,
              {u"1001"_s,
               u"iodine"_s,
               u"1.1"_s,
               u"Y"_s,
               u"N"_s,
               u"patient's knee"_s,
               u"|"_s,
               u"none"_s,
               u"555-0199"_s});
    d = requestFormDiagnosis(db(), u"1001"_s);
    EXPECT_EQ(d->media, u"iodine"_s);
    EXPECT_EQ(d->particular, u"patient's knee"_s);
    // The bar was passed in and is kept as it is, unlike the empty value read before the save.
    EXPECT_EQ(d->relevant, u"|"_s);
    EXPECT_EQ(d->precaution, u"none"_s);
    EXPECT_EQ(telephone(db(), u"1001"_s), u"555-0199"_s);
}

// A TEST_P body runs only when its fixture is instantiated, here through the macro for the
// engines.
RIS_INSTANTIATE_DB_TEST(RequestStatusDataTest);

// Two workstations give case numbers to their own requests at once, each
// trying the same number in the same round: each number is given once.
class CaseNumberRaceTest : public testsupport::DbTest
{
};

TEST_P(CaseNumberRaceTest, TwoWorkstationsNeverGiveOneNumberTwice)
{
    // Each workstation needs a connection of its own to the same data, so the test works on a
    // shared location.
    const QString location = sharedLocation();
    constexpr int kRounds = 12;
    {
        // The block closes the setup connection before the race begins.
        auto c = db::Connection::open(location);
        testsupport::Fixture(*c).standardSection(u"XRAY"_s);
        // Each workstation gets twelve requests of its own, W0R0 to W0R11 and W1R0 to W1R11. They
        // compete only for the numbers, never for a row.
        for (int w = 0; w < 2; ++w) {
            for (int r = 0; r < kRounds; ++r) {
                c->execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, ItemID)"
                           u" VALUES (?, 'XR', 'XR01')"_s,
                           {QString(u"W%1R%2"_s.arg(w).arg(r))});
            }
        }
    }
    // One counter for each workstation, so neither side writes to the other's.
    int saved[2] = {0, 0};
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            // In round 0 both try number 1, in round 11 both try 12. One save must succeed and the
            // other must not.
            if (saveCaseNumber(c,
                               u"radiology.tbXRRequest"_s,
                               u"W%1R%2"_s.arg(which).arg(round),
                               u"XR01"_s,
                               QString::number(round + 1),
                               u"N/A"_s)
                == CaseSave::Saved) {
                ++saved[which];
            }
        }));
    // More than twelve saves would mean a number given twice; fewer would mean a round in which
    // nobody got it.
    EXPECT_EQ(saved[0] + saved[1], kRounds);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check
                  ->scalar(u"SELECT COUNT(DISTINCT AccessNum) FROM radiology.tbXRRequest"
                           u" WHERE AccessNum <> ''"_s)
                  .toInt(),
              kRounds);
    // The two counts work together. If both requests of a round held the same number, the distinct
    // count would stay at 12 while this one rose to 13.
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM radiology.tbXRRequest WHERE AccessNum <> ''"_s)
                  .toInt(),
              kRounds);
}

// Needed for this fixture separately; the instantiation above covers only its own class.
RIS_INSTANTIATE_DB_TEST(CaseNumberRaceTest);

} // namespace
