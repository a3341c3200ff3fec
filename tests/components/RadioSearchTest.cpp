// The radiology search played as its callers use it: coded interpretations,
// sections, employees, registered out-patients, admitted patients and the
// section's file numbers, each by exact code, by text several rows match
// (picked and cancelled) and by text nothing matches; the fields of each record.
#include "components/RadioSearch.h"

#include "lookups/LookupTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using lookuptest::Asked;

namespace {

// Holds rows for the six search kinds, with near misses beside the hits: inactive, revoked,
// discharged, without a code, or belonging to another section.
class RadioSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // Both X-RAY and CT SCAN RAYS contain "RAY", so a search by that text shows whether the
        // inactive section is left out. The inactive one still serves as a sub-section of an
        // interpretation below.
        db().execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, SectionName, Active)"
                     u" VALUES ('XR', 'X-RAY', '1'), ('US', 'ULTRASOUND', '1'),"
                     u" ('CT', 'CT SCAN RAYS', '0')"_s);
        // Three employees named CRUZ, one inactive. The other two list as E2, E1 because ANA sorts
        // before JUAN.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" MiddleName, Active) VALUES ('E1', 'CRUZ', 'JUAN', 'DELA', '1'),"
                     u" ('E2', 'CRUZ', 'ANA', NULL, '1'), ('E3', 'CRUZ', 'OLD', NULL, '0')"_s);
        // This patient is filled in completely for the record checks. The other two have names
        // only, so their missing values show how a blank is returned.
        testsupport::PatientRow maria(u"H1"_s, u"SANTOS"_s, u"MARIA"_s);
        maria.middleName = u"LIM"_s;
        maria.birthDate = QDate(1980, 5, 17);
        maria.sex = u"F"_s;
        // H3 has a revoked out-patient visit and a discharged admission, so a search for REYES
        // must find neither. H1 has a current visit of both sorts, so the same person answers to
        // OP1A among out-patients and to 101 among admissions.
        testsupport::MasterFiles(db())
            .patient(maria)
            .patient({u"H2"_s, u"SANTOS"_s, u"PEDRO"_s})
            .patient({u"H3"_s, u"REYES"_s, u"ANA"_s})
            .doctor(u"D1"_s, u"GARCIA"_s, u"LUIS"_s)
            .company(u"HMO1"_s, u"MEDICARD HMO"_s, u"P"_s)
            .outPatient(testsupport::VisitRow(u"OP1A"_s, u"H1"_s).account(u"HMO1"_s))
            .outPatient(testsupport::VisitRow(u"OP2B"_s, u"H2"_s))
            .outPatient(testsupport::VisitRow(u"OP3C"_s, u"H3"_s).with(u"OPDStatus"_s, u"R"_s))
            .admission(testsupport::VisitRow(u"101"_s, u"H1"_s)
                           .room(u"301"_s)
                           .doctor(u"D1"_s)
                           .account(u"HMO1"_s)
                           .billed(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 0))
            .admission(testsupport::VisitRow(u"102"_s, u"H3"_s)
                           .with(u"DischargeDate"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0))));
        // Fills in the columns that the patient row above was not given;
        // RecordsHoldWhatTheCallersRead reads them back from admission 101.
        db().execute(u"UPDATE patient_data.tbMaster SET Age = '45', CivilStatus = '2',"
                     u" HouseStreet = '12 MABINI ST', Barangay = 'SAN ROQUE', Town = 'MANILA',"
                     u" Province = 'METRO MANILA' WHERE HospNum = 'H1'"_s);
        // H1 has a number in both sections, so a search that ignored the section would find one
        // too many.
        db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, HospNum, FileNum,"
                     u" LastName, FirstName, MiddleName) VALUES"
                     u" ('XR', 'H1', 'XR-0001', 'SANTOS', 'MARIA', 'LIM'),"
                     u" ('XR', 'H2', 'XR-0002', 'SANTOS', 'PEDRO', NULL),"
                     u" ('US', 'H1', 'US-0001', 'SANTOS', 'MARIA', 'LIM')"_s);
        // Seven rows, a number HostileTextMatchesOnlyItself counts again. One has an empty code
        // and a description that matches "NORMAL", two have codes with ß or Ñ, and Normal appears
        // as '1', '0' and NULL. The doubled backslash is C++ escaping; the stored text has a
        // single one.
        db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                     u" SectionID, Interpretation, Normal, ExamCode) VALUES"
                     u" ('XR', 'N01', 'NORMAL CHEST', 'US', '{\\rtf1 Heart isn`t enlarged.}', '1',"
                     u" 'XR01'),"
                     u" ('XR', 'N02', 'NORMAL SKULL', NULL, 'No fracture.', NULL, NULL),"
                     u" ('XR', 'C01', 'PNEUMONIA', 'CT', 'Patchy infiltrates.', '0', 'XR01'),"
                     u" ('XR', '', 'NORMAL WITHOUT A CODE', NULL, NULL, '1', NULL),"
                     u" ('XR', 'FUß1', 'FOOT AP', NULL, NULL, NULL, NULL),"
                     u" ('XR', 'NIÑO1', 'INFANT CHEST', NULL, NULL, NULL, NULL),"
                     u" ('US', 'N03', 'NORMAL ABDOMEN', NULL, NULL, '1', 'US01')"_s);
    }
    void TearDown() override
    {
        // Cleared before the base ends the database, so the global does not point to a closed one.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

// One search as a table row: what is typed, which list must open, what is picked there and which
// code the record must hold.
struct RadioSearchCase
{
    const char *name;
    // Also decides the method called: 201 to 203 go to SearchListing, 204 and above to
    // PatientListing.
    int kind;
    // Given for interpretations (201) and file numbers (206), which belong to a section; empty for
    // the other kinds.
    QString revenueId;
    QString typed;
    // Nothing means that the search must end without a list, either on an exact code or without a
    // match; caption, listed and picked are then empty.
    Asked asked;
    QString caption;
    // The codes in the order the list shows them. A single match by name still opens a list: "RAY"
    // lists XR alone and waits for the pick.
    QStringList listed;
    QString picked; // empty cancels
    QString found;  // the code of the row taken; empty: none
};

// clang-format off
const RadioSearchCase kRadioSearchCases[] = {
    {"interpretation by code", 201, u"XR"_s, u"n01"_s, Asked::Nothing, {}, {}, {}, u"N01"_s},
    {"interpretations by description, one picked, the one without a code left out", 201,
     u"XR"_s, u"NORMAL"_s, Asked::PickList, u"Coded Interpretations"_s, {u"N01"_s, u"N02"_s},
     u"N02"_s, u"N02"_s},
    {"interpretations by description, cancelled", 201, u"XR"_s, u"NORMAL"_s, Asked::PickList,
     u"Coded Interpretations"_s, {u"N01"_s, u"N02"_s}, {}, {}},
    {"another section's interpretation", 201, u"US"_s, u"N01"_s, Asked::Nothing, {}, {}, {},
     {}},
    {"no interpretation", 201, u"XR"_s, u"ZZZ"_s, Asked::Nothing, {}, {}, {}, {}},
    {"interpretation code holding ß, typed in lower case", 201, u"XR"_s, u"fuß1"_s,
     Asked::Nothing, {}, {}, {}, u"FUß1"_s},
    {"interpretation code holding ñ, typed in lower case", 201, u"XR"_s, u"niño1"_s,
     Asked::Nothing, {}, {}, {}, u"NIÑO1"_s},
    {"section by code", 202, {}, u"xr"_s, Asked::Nothing, {}, {}, {}, u"XR"_s},
    {"sections by name, the inactive one left out", 202, {}, u"RAY"_s, Asked::PickList,
     u"Sections"_s, {u"XR"_s}, u"XR"_s, u"XR"_s},
    {"no section", 202, {}, u"ZZ"_s, Asked::Nothing, {}, {}, {}, {}},
    {"employee by code", 203, {}, u"E1"_s, Asked::Nothing, {}, {}, {}, u"E1"_s},
    {"employees of one name, one picked", 203, {}, u"CRUZ"_s, Asked::PickList, u"Employees"_s,
     {u"E2"_s, u"E1"_s}, u"E1"_s, u"E1"_s},
    {"employees of one name, cancelled", 203, {}, u"CRUZ"_s, Asked::PickList, u"Employees"_s,
     {u"E2"_s, u"E1"_s}, {}, {}},
    {"every employee for empty criteria", 203, {}, {}, Asked::PickList, u"Employees"_s,
     {u"E2"_s, u"E1"_s}, u"E2"_s, u"E2"_s},
    {"out-patient visit by number", 204, {}, u"op1a"_s, Asked::Nothing, {}, {}, {}, u"OP1A"_s},
    {"out-patients by last name", 204, {}, u"SANTOS"_s, Asked::PickList,
     u"Registered Outpatients"_s, {u"OP1A"_s, u"OP2B"_s}, u"OP2B"_s, u"OP2B"_s},
    {"a revoked visit is not found", 204, {}, u"OP3C"_s, Asked::Nothing, {}, {}, {}, {}},
    {"admission by number", 205, {}, u"101"_s, Asked::Nothing, {}, {}, {}, u"101"_s},
    {"admitted patients by name", 205, {}, u"SANTOS"_s, Asked::PickList, u"Confined Patients"_s,
     {u"101"_s}, u"101"_s, u"101"_s},
    {"a discharged patient is not confined", 205, {}, u"REYES"_s, Asked::Nothing, {}, {}, {}, {}},
    {"file number of the section", 206, u"XR"_s, u"XR-0002"_s, Asked::Nothing, {}, {}, {},
     u"XR-0002"_s},
    {"file numbers by last name", 206, u"XR"_s, u"SANTOS"_s, Asked::PickList, u"File Numbers"_s,
     {u"XR-0001"_s, u"XR-0002"_s}, u"XR-0001"_s, u"XR-0001"_s},
    {"file numbers, cancelled", 206, u"XR"_s, u"SANTOS"_s, Asked::PickList, u"File Numbers"_s,
     {u"XR-0001"_s, u"XR-0002"_s}, {}, {}},
    {"another section's file number", 206, u"US"_s, u"XR-0001"_s, Asked::Nothing, {}, {}, {}, {}},
};
// clang-format on

QString codeOf(const components::RadioSearch &s, int kind)
{
    // Each kind fills a record of its own, so the code has to be read from the matching one. A
    // kind without a case here gives an empty code, which would look like a search that found
    // nothing; add the case together with the table row.
    switch (kind) {
    case 201:
        return s.Interpretation.Code;
    case 202:
        return s.Section.SectionID;
    case 203:
        return s.Employee.EmployeeID;
    case 204:
        return s.Outpatient.Idnumber;
    case 205:
        return s.Inpatient.Idnumber;
    case 206:
        return s.FileNum.FileNum;
    }
    return {};
}

TEST_P(RadioSearchTest, EachKindFindsPicksOrFindsNothing)
{
    for (const auto &c : kRadioSearchCases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that a code left by an earlier search cannot pass for a
        // find.
        components::RadioSearch search;
        // Set before the search, because the section is read from the object and is not an
        // argument.
        search.RevenueID = c.revenueId;
        PromptScript prompts;
        ModalScript modals;
        // Has to precede the search, which opens its list and takes the scripted answer before it
        // returns.
        lookuptest::expectAsked(prompts, modals, c.asked, c.caption, c.typed, c.listed, c.picked);
        // The two methods share the kind numbers but not the kinds: 202 goes to SearchListing and
        // 206 to PatientListing, and the wrong method throws. The last argument turns view mode
        // on, without which no list opens.
        const bool found = c.kind >= 204 ? search.PatientListing(c.typed, c.kind, true)
                                         : search.SearchListing(c.typed, c.kind, true);
        // The result and the record must agree. After a cancelled list the search returns false
        // and the code stays empty, although rows did match.
        EXPECT_EQ(found, !c.found.isEmpty());
        EXPECT_EQ(codeOf(search, c.kind), c.found);
    }
}

TEST_P(RadioSearchTest, RecordsHoldWhatTheCallersRead)
{
    components::RadioSearch search;
    // The number matches exactly, so the record loads without a list and the test needs no
    // scripts.
    ASSERT_TRUE(search.PatientListing(u"101"_s, 205, true));
    // A reference to the record inside the search object, not a copy: another search for an
    // admission would change what it shows.
    const auto &in = search.Inpatient;
    // Compared as two lists, so a failure prints the neighbouring fields too. Dates are texts in
    // month/day/year form: 17 May 1980 becomes "05/17/1980".
    EXPECT_EQ(QStringList({in.Idnumber,
                           in.HospitalNumber,
                           in.LastName,
                           in.FirstName,
                           in.MiddleName,
                           in.BirthDate,
                           in.Age,
                           in.Sex,
                           in.CivilStatus}),
              QStringList({u"101"_s,
                           u"H1"_s,
                           u"SANTOS"_s,
                           u"MARIA"_s,
                           u"LIM"_s,
                           u"05/17/1980"_s,
                           u"45"_s,
                           u"F"_s,
                           u"2"_s}));
    EXPECT_EQ(QStringList({in.HouseStreet, in.Barangay, in.Town, in.Province}),
              QStringList({u"12 MABINI ST"_s, u"SAN ROQUE"_s, u"MANILA"_s, u"METRO MANILA"_s}));
    // Doctor and company come with their names as well as their codes: D1 gives "GARCIA, LUIS".
    // Billing at 8:00 on 5 March loses its time and becomes "03/05/2026". SetUp names no admission
    // date, so that value comes from the defaults of the test support.
    EXPECT_EQ(QStringList({in.RoomID,
                           in.AttendingDrID,
                           in.AttendingDr,
                           in.AccountNum,
                           in.company,
                           in.AdmDate,
                           in.BillingDate}),
              QStringList({u"301"_s,
                           u"D1"_s,
                           u"GARCIA, LUIS"_s,
                           u"HMO1"_s,
                           u"MEDICARD HMO"_s,
                           u"03/01/2026"_s,
                           u"03/05/2026"_s}));

    // Patient H2 was created with names only, so an absent date must come back as an empty text
    // and not as some default date.
    ASSERT_TRUE(search.PatientListing(u"OP2B"_s, 204, true));
    EXPECT_EQ(search.Outpatient.HospitalNumber, u"H2"_s);
    EXPECT_EQ(search.Outpatient.FirstName, u"PEDRO"_s);
    EXPECT_EQ(search.Outpatient.BirthDate, QString()); // none on record
    EXPECT_EQ(search.Outpatient.BillingDate, QString());

    // Needed before a file number is looked up, since the numbers are kept by section.
    search.RevenueID = u"XR"_s;
    ASSERT_TRUE(search.PatientListing(u"XR-0001"_s, 206, true));
    EXPECT_EQ(search.FileNum.HospNum, u"H1"_s);
    EXPECT_EQ(search.FileNum.MiddleName, u"LIM"_s);
    // SetUp inserts no control number, so the test asks for a positive one and not for a certain
    // value.
    EXPECT_GT(search.FileNum.ControlNum, 0);

    // RevenueID is still XR here. That does not narrow the section search, which finds US.
    ASSERT_TRUE(search.SearchListing(u"US"_s, 202, true));
    EXPECT_EQ(search.Section.SectionName, u"ULTRASOUND"_s);
    ASSERT_TRUE(search.SearchListing(u"E1"_s, 203, true));
    EXPECT_EQ(
        QStringList(
            {search.Employee.LastName, search.Employee.FirstName, search.Employee.MiddleName}),
        QStringList({u"CRUZ"_s, u"JUAN"_s, u"DELA"_s}));
}

TEST_P(RadioSearchTest, InterpretationRecordAndSubSection)
{
    components::RadioSearch search;
    search.RevenueID = u"XR"_s;
    ASSERT_TRUE(search.SearchListing(u"N01"_s, 201, true));
    const auto &i = search.Interpretation;
    // The section name belongs to the sub-section US, not to the XR whose interpretation this is:
    // SectionID "US" is looked up and gives "ULTRASOUND".
    EXPECT_EQ(QStringList({i.Code, i.Description, i.SectionID, i.SectionName, i.ExamCode}),
              QStringList({u"N01"_s, u"NORMAL CHEST"_s, u"US"_s, u"ULTRASOUND"_s, u"XR01"_s}));
    EXPECT_EQ(i.Interpretation, u"{\\rtf1 Heart isn`t enlarged.}"_s); // back-ticks kept
    EXPECT_EQ(i.Normal, 1);

    // No sub-section, no classification: neither name nor Normal.
    ASSERT_TRUE(search.SearchListing(u"N02"_s, 201, true));
    EXPECT_EQ(search.Interpretation.SectionName, QString());
    EXPECT_EQ(search.Interpretation.Normal, 0);
    ASSERT_TRUE(search.SearchListing(u"C01"_s, 201, true));
    // C01 is stored with '0' and N02 with NULL; both read as 0, so callers cannot tell "not
    // normal" from "not classified" by this field.
    EXPECT_EQ(search.Interpretation.Normal, 0);
    // CT is inactive and missing from the section list, yet its name is still given to
    // interpretations that refer to it.
    EXPECT_EQ(search.Interpretation.SectionName, u"CT SCAN RAYS"_s);

    // A sub-section narrows the interpretations; an empty one does not.
    search.SectionID = u"ct"_s;
    // N01 has the right section and an exact code, but its sub-section is US, so the narrowing to
    // CT drops it. The "ct" set above must match the stored "CT" whatever its case.
    EXPECT_FALSE(search.SearchListing(u"N01"_s, 201, false));
    // View mode is off here, and an exact code is found all the same; the mode matters just for
    // opening a list.
    EXPECT_TRUE(search.SearchListing(u"C01"_s, 201, false));
    search.SectionID.clear();
    EXPECT_TRUE(search.SearchListing(u"N01"_s, 201, false));
    // Without view mode a description opens no list.
    EXPECT_FALSE(search.SearchListing(u"NORMAL"_s, 201, false));
}

TEST_P(RadioSearchTest, FileNumberOfTheProgramsSectionAndViewModeOff)
{
    components::RadioSearch search;
    // FileNumFound searches in the program's global section. The object gets a different one on
    // the next line so that the test can tell which of the two is used.
    gRevenueID = u"XR"_s;
    search.RevenueID = u"US"_s;
    EXPECT_TRUE(search.FileNumFound(u"XR-0002"_s));
    EXPECT_EQ(search.FileNum.HospNum, u"H2"_s);
    // This number exists, and in the very section set on the object, but not in the global XR.
    EXPECT_FALSE(search.FileNumFound(u"US-0001"_s));
    // As a pattern this would match XR-0001 and XR-0002; as plain text it matches no number.
    EXPECT_FALSE(search.FileNumFound(u"XR-%"_s));
    // Without view mode a name opens no list.
    EXPECT_FALSE(search.PatientListing(u"SANTOS"_s, 204, false));
    // An interpretation kind given to the patient method is an error and not an empty result, so a
    // caller's mix-up does not pass for "not found". The next line checks the reverse.
    EXPECT_THROW(search.PatientListing(u"X"_s, 201, true), db::Error);
    EXPECT_THROW(search.SearchListing(u"X"_s, 204, true), db::Error);
}

TEST_P(RadioSearchTest, HostileTextMatchesOnlyItself)
{
    components::RadioSearch search;
    // Quotes would end an SQL text, and % and _ would match rows if they were taken as wildcards.
    // Taken literally, none of the four occurs in the data.
    for (const QString &text : {u"' OR '1'='1"_s, u"%"_s, u"_"_s, u"101'; DELETE FROM x; --"_s}) {
        SCOPED_TRACE(text.toStdString());
        // View mode is on, so a text taken as a pattern would go on to open a list. No scripts are
        // set up here because none may open.
        EXPECT_FALSE(search.PatientListing(text, 205, true));
        EXPECT_FALSE(search.PatientListing(text, 204, true));
        // The section has six interpretations to match, so a false result comes from the text and
        // not from an empty section.
        search.RevenueID = u"XR"_s;
        EXPECT_FALSE(search.SearchListing(text, 201, true));
    }
    // Six rows of XR and one of US: the table is as SetUp left it.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadInterpretations"_s).toInt(), 7);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(RadioSearchTest);
