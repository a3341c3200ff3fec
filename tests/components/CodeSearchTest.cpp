// The code search played as its callers use it: for each search kind an exact
// code, text that several items match (the pick list picked from and
// cancelled) and text that matches nothing; the record fields each kind fills;
// and search text that only ever matches itself.
#include "components/CodeSearch.h"

#include "components/Components.h"
#include "lookups/LookupTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using lookuptest::Asked;

namespace {

// The record of the kind as one line, the fields in the order callers read them.
QString recordOf(const components::clsCodeSearch &s, int kind)
{
    // One formatter serves the five exam kinds. The name is passed in separately because each
    // record keeps it in a field of its own, such as CTExam or XRAYExam.
    const auto rates = [](const components::codesearch::ExamRates &r, const QString &name) {
        return QStringList{r.ResultCode,
                           name,
                           QString::number(r.RateA),
                           QString::number(r.RateB),
                           QString::number(r.RateH),
                           QString::number(r.RateI),
                           r.FixRate,
                           r.Classification}
            .join(u'|');
    };
    const auto &rec = s.clsSearch();
    // The cases are the kind numbers that SearchListing takes. The code comes first in each line
    // and is closed by a bar, which the search cases rely on when they compare only the start of
    // the line.
    switch (kind) {
    case 0:
        return QStringList{
            rec.AddressRecord.ResultCode, rec.AddressRecord.Town, rec.AddressRecord.Province}
            .join(u'|');
    case 1:
        return QStringList{rec.DoctorRecord.ResultCode,
                           rec.DoctorRecord.LastName,
                           rec.DoctorRecord.FirstName,
                           rec.DoctorRecord.MiddleName}
            .join(u'|');
    case 3:
        return rec.CompanyRecord.ResultCode + u'|' + rec.CompanyRecord.CompanyName;
    case 16:
        return rec.DosageRecord.ResultCode + u'|' + rec.DosageRecord.Description + u'|'
               + QString::number(rec.DosageRecord.Frequency);
    case 14:
        return rates(rec.CTExamRecord, rec.CTExamRecord.CTExam);
    case 20:
        return rates(rec.NuclearExamRecord, rec.NuclearExamRecord.NuclearExam);
    case 21:
        return rates(rec.OtherRevenueRecord, rec.OtherRevenueRecord.otherrevenue);
    case 27:
        return rates(rec.UltraSoundRecord, rec.UltraSoundRecord.ULTRAExam);
    case 29:
        return rates(rec.XRayExamRecord, rec.XRayExamRecord.XRAYExam);
    }
    // A kind with no case gives an empty line, so a comparison with an expected record fails
    // instead of passing unnoticed.
    return {};
}

// Each test starts from the rows that SetUp inserts, and their codes and names overlap on purpose.
// Adding or renaming a row can change the lists expected in kSearchCases and the doctor count
// checked further down.
class CodeSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The search objects that the tests construct directly are given no connection, so the
        // application's one is pointed at the test database.
        setAppDb(&db());
        testsupport::MasterFiles files(db());
        // D1 is also the beginning of D10, so an exact code has to win over a longer one. Two
        // doctors share a last name to force a pick list, and O`BRIEN is stored with a back-tick.
        files.doctor(u"D1"_s, u"SANTOS"_s, u"MARIA"_s, {{u"MiddleName"_s, u"CRUZ"_s}})
            .doctor(u"D2"_s, u"SANTOS"_s, u"ANTONIO"_s)
            .doctor(u"D3"_s, u"O`BRIEN"_s, u"PATRICK"_s)
            .doctor(u"D10"_s, u"REYES"_s, u"JOSE"_s)
            .company(u"HMO1"_s, u"MEDICARD HMO"_s, u"P"_s)
            .company(u"HMO2"_s, u"MAXICARE HMO"_s, u"P"_s)
            .company(u"SF1"_s, u"SPONSOR FUND 100%"_s)
            .company(u"STRAß1"_s, u"STRAßE HEALTH PLAN"_s)
            .company(u"PEÑA1"_s, u"PEÑAFRANCIA CARE"_s);
        // The four rates differ by fixed steps, so a rate read from the wrong column shows up. A
        // rate of 3000 gives A 3000, B 3100, H 3700 and I 3800.
        const auto exam = [&](const QString &section,
                              const QString &code,
                              const QString &name,
                              double rate,
                              const QVariant &status = u"A"_s) {
            files.examMaster(section,
                             code,
                             {{u"Description"_s, name},
                              {u"RateA"_s, rate},
                              {u"RateB"_s, rate + 100},
                              {u"RateH"_s, rate + 700},
                              {u"RateI"_s, rate + 800},
                              {u"FixRate"_s, u"N"_s},
                              {u"Status"_s, status}});
        };
        exam(u"CT"_s, u"CT01"_s, u"CT BRAIN PLAIN"_s, 3000);
        exam(u"CT"_s, u"CT02"_s, u"CT BRAIN WITH CONTRAST"_s, 5000);
        // This name also contains BRAIN, so only its status keeps it out of the CT list.
        exam(u"CT"_s, u"CT09"_s, u"CT BRAIN OLD"_s, 1000, u"I"_s);
        exam(u"NU"_s, u"NU01"_s, u"BONE SCAN"_s, 8000);
        exam(u"US"_s, u"US01"_s, u"WHOLE ABDOMEN"_s, 1500);
        exam(u"US"_s, u"US02"_s, u"UPPER ABDOMEN"_s, 1200);
        exam(u"XR"_s, u"XR01"_s, u"CHEST PA"_s, 300);
        exam(u"XR"_s, u"XR02"_s, u"CHEST LATERAL"_s, 350);
        // MR01 exists in both MI and MM with different names, so a search that ignored the section
        // could return the wrong exam.
        exam(u"MI"_s, u"MR01"_s, u"MRI BRAIN"_s, 9000);
        exam(u"MI"_s, u"MR02"_s, u"MRI SPINE"_s, 9500);
        exam(u"MM"_s, u"MR01"_s, u"MAMMOGRAPHY BOTH"_s, 2000);
        // Only CT01 gets a price item. Its record therefore ends in classification A, while the
        // records expected for the other exams end in an empty field.
        files.priceItem(u"CT"_s, u"CT01"_s, {{u"Classification"_s, u"A"_s}});
        db().execute(u"INSERT INTO build_file.tbCoAddress (ZipCode, Town, Province) VALUES"
                     u" ('1000', 'MANILA', 'METRO MANILA'), ('1100', 'QUEZON CITY',"
                     u" 'METRO MANILA'), ('4000', 'CALAMBA', 'LAGUNA')"_s);
        db().execute(u"INSERT INTO build_file.tbCoDosage (DosageID, Description, Frequency)"
                     u" VALUES ('BID', 'TWICE A DAY', 2), ('TID', 'THREE TIMES A DAY', 3)"_s);
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the base class tears down, so that it does
        // not outlast the fixture's connection.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

// One row is one call of SearchListing: what goes in, which list is expected and how it is
// answered, and what comes back.
struct SearchCase
{
    const char *name;
    int kind;
    QString section; // OtherSectionID, for kind 21
    QString typed;
    // Nothing covers two outcomes that show no list: the text is an exact code, or it matches no
    // item. The found field tells them apart.
    Asked asked;
    QString caption;
    // The codes are written in the order of the names, not of the codes: D2 stands before D1
    // because ANTONIO sorts before MARIA.
    QStringList listed;
    QString picked; // empty cancels
    QString found;  // the code found; empty: none
    // True only where a list was shown and left without a pick. Text that matches nothing also
    // finds no code, but does not count as cancelled.
    bool cancelled;
};

// clang-format off
const SearchCase kSearchCases[] = {
    {"doctor by exact code", 1, {}, u"d1"_s, Asked::Nothing, {}, {}, {}, u"D1"_s, false},
    {"doctors of one last name, one picked", 1, {}, u"SANTOS"_s, Asked::PickList, u"Doctors"_s,
     {u"D2"_s, u"D1"_s}, u"D1"_s, u"D1"_s, false},
    {"doctors of one last name, cancelled", 1, {}, u"SANTOS"_s, Asked::PickList, u"Doctors"_s,
     {u"D2"_s, u"D1"_s}, {}, {}, true},
    {"doctor codes beginning with the text, the exact one first", 1, {}, u"D1 "_s, Asked::Nothing,
     {}, {}, {}, u"D1"_s, false},
    {"a typed apostrophe finds the stored back-tick", 1, {}, u"O'BRIEN"_s, Asked::PickList,
     u"Doctors"_s, {u"D3"_s}, u"D3"_s, u"D3"_s, false},
    {"empty criteria list every doctor", 1, {}, {}, Asked::PickList, u"Doctors"_s,
     {u"D3"_s, u"D10"_s, u"D2"_s, u"D1"_s}, u"D10"_s, u"D10"_s, false},
    {"no doctor", 1, {}, u"XYZ"_s, Asked::Nothing, {}, {}, {}, {}, false},
    {"company by code", 3, {}, u"HMO2"_s, Asked::Nothing, {}, {}, {}, u"HMO2"_s, false},
    {"companies by part of the name", 3, {}, u"HMO"_s, Asked::PickList, u"Companies"_s,
     {u"HMO2"_s, u"HMO1"_s}, u"HMO1"_s, u"HMO1"_s, false},
    {"no company", 3, {}, u"NONE"_s, Asked::Nothing, {}, {}, {}, {}, false},
    // "ß" has no one-letter capital: the exact code keeps it as the database does.
    {"a company code holding ß, typed in lower case", 3, {}, u"straß1"_s, Asked::Nothing, {}, {},
     {}, u"STRAß1"_s, false},
    {"a company code holding ñ, typed in lower case", 3, {}, u"peña1"_s, Asked::Nothing, {}, {},
     {}, u"PEÑA1"_s, false},
    {"CT exam by code", 14, {}, u"CT02"_s, Asked::Nothing, {}, {}, {}, u"CT02"_s, false},
    {"CT exams by name, the inactive one left out", 14, {}, u"BRAIN"_s, Asked::PickList,
     u"CT Scan Exams"_s, {u"CT01"_s, u"CT02"_s}, u"CT02"_s, u"CT02"_s, false},
    {"an inactive CT exam is not found", 14, {}, u"CT09"_s, Asked::Nothing, {}, {}, {}, {}, false},
    {"nuclear exam by name", 20, {}, u"BONE"_s, Asked::PickList, u"Nuclear Medicine Exams"_s,
     {u"NU01"_s}, u"NU01"_s, u"NU01"_s, false},
    {"other revenue of the section only", 21, u"MI"_s, u"MRI"_s, Asked::PickList,
     u"Other Revenues"_s, {u"MR01"_s, u"MR02"_s}, u"MR02"_s, u"MR02"_s, false},
    {"same code in another section", 21, u"MM"_s, u"MR01"_s, Asked::Nothing, {}, {}, {},
     u"MR01"_s, false},
    {"other revenue of another section is not found", 21, u"MM"_s, u"MR02"_s, Asked::Nothing,
     {}, {}, {}, {}, false},
    {"ultrasound exams, cancelled", 27, {}, u"ABDOMEN"_s, Asked::PickList, u"Ultrasound Exams"_s,
     {u"US02"_s, u"US01"_s}, {}, {}, true},
    {"x-ray exams by code prefix", 29, {}, u"XR"_s, Asked::PickList, u"X-Ray Exams"_s,
     {u"XR02"_s, u"XR01"_s}, u"XR01"_s, u"XR01"_s, false},
    {"address by zip code", 0, {}, u"4000"_s, Asked::Nothing, {}, {}, {}, u"4000"_s, false},
    {"addresses of a province", 0, {}, u"METRO"_s, Asked::PickList, u"Addresses"_s,
     {u"1000"_s, u"1100"_s}, u"1100"_s, u"1100"_s, false},
    {"dosage by code", 16, {}, u"tid"_s, Asked::Nothing, {}, {}, {}, u"TID"_s, false},
    {"no dosage", 16, {}, u"QID"_s, Asked::Nothing, {}, {}, {}, {}, false},
};
// clang-format on

TEST_P(CodeSearchTest, EachKindFindsPicksOrFindsNothing)
{
    for (const auto &c : kSearchCases) {
        SCOPED_TRACE(c.name);
        // The search and both scripts are new for each row, so a record, a cancelled flag or an
        // expected dialog cannot carry over from the row before.
        components::CodeSearch search;
        search.SearchMode = true;
        search.OtherSectionID = c.section;
        PromptScript prompts;
        ModalScript modals;
        // The answer has to be scripted before the search starts, because the pick list opens and
        // closes inside SearchListing.
        lookuptest::expectAsked(prompts, modals, c.asked, c.caption, c.typed, c.listed, c.picked);
        // SearchListing writes the found code back into its argument, so it gets a copy and
        // c.typed stays available for comparison. Typing "SANTOS" and picking D1 leaves "D1" here.
        QString criteria = c.typed;
        const bool found = search.SearchListing(criteria, c.kind);
        EXPECT_EQ(found, !c.found.isEmpty());
        EXPECT_EQ(search.Cancelled, c.cancelled);
        if (found) {
            EXPECT_EQ(criteria, c.found);
            // The bar after the code makes the match exact: "D1|" does not accept a record that
            // starts with "D10|".
            EXPECT_TRUE(recordOf(search, c.kind).startsWith(c.found + u'|'));
        } else {
            // After a cancel or a search without a match, the caller's text must still be as it
            // was typed.
            EXPECT_EQ(criteria, c.typed);
        }
    }
}

TEST_P(CodeSearchTest, EachKindFillsTheFieldsItsCallersRead)
{
    struct RecordCase
    {
        int kind;
        QString section;
        QString code;
        // The whole line expected from recordOf. An empty last field leaves a trailing bar, as for
        // D2, who has no middle name.
        QString record;
    };
    // clang-format off
    const RecordCase cases[] = {
        {0, {}, u"1000"_s, u"1000|MANILA|METRO MANILA"_s},
        {1, {}, u"D1"_s, u"D1|SANTOS|MARIA|CRUZ"_s},
        {1, {}, u"D2"_s, u"D2|SANTOS|ANTONIO|"_s},
        {3, {}, u"SF1"_s, u"SF1|SPONSOR FUND 100%"_s},
        {16, {}, u"BID"_s, u"BID|TWICE A DAY|2"_s},
        {14, {}, u"CT01"_s, u"CT01|CT BRAIN PLAIN|3000|3100|3700|3800|N|A"_s},
        {14, {}, u"CT02"_s, u"CT02|CT BRAIN WITH CONTRAST|5000|5100|5700|5800|N|"_s},
        {20, {}, u"NU01"_s, u"NU01|BONE SCAN|8000|8100|8700|8800|N|"_s},
        {21, u"MM"_s, u"MR01"_s, u"MR01|MAMMOGRAPHY BOTH|2000|2100|2700|2800|N|"_s},
        {27, {}, u"US01"_s, u"US01|WHOLE ABDOMEN|1500|1600|2200|2300|N|"_s},
        {29, {}, u"XR02"_s, u"XR02|CHEST LATERAL|350|450|1050|1150|N|"_s},
    };
    // clang-format on
    components::CodeSearch search;
    // One search object runs through all the cases, so a value left over from the previous record
    // is caught. D2 follows D1 and must not keep CRUZ, and CT02 follows CT01 and must not keep
    // classification A.
    search.SearchMode = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        search.OtherSectionID = c.section;
        QString criteria = c.code;
        // A failed search ends the test here, since the record compared next would not belong to
        // this code.
        ASSERT_TRUE(search.SearchListing(criteria, c.kind));
        EXPECT_EQ(recordOf(search, c.kind), c.record);
    }
}

TEST_P(CodeSearchTest, WithoutSearchModeOnlyAnExactCodeIsTaken)
{
    components::CodeSearch search;
    search.SearchMode = false;
    QString exact = u"XR01"_s;
    EXPECT_TRUE(search.SearchListing(exact, 29));
    // This text is in the names of both chest exams, so with SearchMode on it would have led to a
    // pick list.
    QString partial = u"CHEST"_s;
    EXPECT_FALSE(search.SearchListing(partial, 29)); // no list is shown
    // Cancelled stays false because the user was never offered a list to cancel.
    EXPECT_FALSE(search.Cancelled);
}

TEST_P(CodeSearchTest, HostileTextMatchesOnlyItselfAndChangesNothing)
{
    components::CodeSearch search;
    search.SearchMode = true;
    // In a LIKE pattern "%" would match every doctor and "_1" would match D1, while the quotes
    // would end a string literal if the text were pasted into the SQL. No doctor row holds any of
    // these texts, so each must find nothing.
    const QString hostile[]
        = {u"'; DELETE FROM build_file.tbCoDoctor; --"_s, u"%"_s, u"_1"_s, u"D1' OR '1'='1"_s};
    for (const auto &text : hostile) {
        SCOPED_TRACE(text.toStdString());
        QString criteria = text;
        EXPECT_FALSE(search.SearchListing(criteria, 1));
    }
    // A literal percent sign finds the one company whose name holds it.
    PromptScript prompts;
    ModalScript modals;
    // As a wildcard the percent sign would list all five companies, so a list of SF1 alone shows
    // that it is taken literally.
    lookuptest::expectAsked(
        prompts, modals, Asked::PickList, u"Companies"_s, u"%"_s, {u"SF1"_s}, u"SF1"_s);
    QString percent = u"%"_s;
    EXPECT_TRUE(search.SearchListing(percent, 3));
    // The four doctors from SetUp are still there, so the DELETE in the first text was searched
    // for and not executed.
    EXPECT_EQ(
        db().select(u"SELECT COUNT(*) AS n FROM build_file.tbCoDoctor"_s).first()[u"n"_s].toInt(),
        4);
}

TEST_P(CodeSearchTest, AnUnknownKindIsAnErrorAndThePickedItemMustStillExist)
{
    components::CodeSearch search;
    search.SearchMode = true;
    QString criteria = u"X"_s;
    // An unknown kind must throw. A false result would look to the caller like text that matched
    // nothing.
    EXPECT_THROW(search.SearchListing(criteria, 99), db::Error);

    PromptScript prompts;
    ModalScript modals;
    // The handler runs while the pick list is open. It deletes HMO1 after the list was filled and
    // then picks it, so the search can notice the loss only by reading the item again after the
    // pick.
    modals.on<frmSearch>([this](frmSearch &w) {
        db().execute(u"DELETE FROM billing.tbCompany WHERE AccountNum = 'HMO1'"_s);
        lookuptest::pick(w, u"HMO1"_s);
    });
    QString hmo = u"HMO"_s;
    // The try block is used instead of EXPECT_THROW because the error's number is checked as well,
    // so that a different database error does not pass.
    try {
        search.SearchListing(hmo, 3);
        ADD_FAILURE() << "the search took an item that is gone";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST_P(CodeSearchTest, TheProgramCreatesTheWorkingSearchByItsName)
{
    // Both registrations come before CreateObject, which is given only a name to create the object
    // from.
    components::registerMinimalFactories();
    components::registerServiceComponents();
    auto made = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
    made->SearchMode = true;
    // The created object gets its connection through a function that captures the test, so the
    // object must not be used after the test has ended.
    made->Connection = [this]() -> db::Connection & { return db(); };
    QString criteria = u"HMO1"_s;
    EXPECT_TRUE(made->SearchListing(criteria, 3));
    // The record is read straight from the created object, through the clsCodeSearch type that
    // callers hold.
    EXPECT_EQ(made->CompanyRecord.CompanyName, u"MEDICARD HMO"_s);
}

} // namespace

// The tests above are TEST_P patterns, which GoogleTest runs only once the suite has been
// instantiated with parameters.
RIS_INSTANTIATE_DB_TEST(CodeSearchTest);
