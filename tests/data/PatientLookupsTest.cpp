// An admission's HMO and emergency-room standing, its guarantor account, the
// current doctor record, the default radiologist and the package-request poll.
#include "data/PatientLookups.h"

#include "platform/base/ProgramValues.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

// Every test starts from the same billing rows and global state. The look-ups take no database or
// section argument: they work on the database handed over by setAppDb and, where a section
// matters, on gRevenueID, so both must be set before the first call.
class PatientLookupsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the steps below hand out db() and fill it.
        DbTest::SetUp();
        ris::resetProgramValues();
        setAppDb(&db());
        gRevenueID = u"CT"_s;
        // The company classes differ only in case and blanks (P, p, blank P) to pin down what
        // counts as an HMO. V1B is given no account, which makes it a personal one, and A3 stores
        // a null emergency-room flag.
        testsupport::MasterFiles(db())
            .company(u"HMO1"_s, u"Care Plan"_s, u"P"_s, u"SPC"_s)
            .company(u"HMO2"_s, u"Lower Plan"_s, u"p"_s)
            .company(u"HMO3"_s, u"Blank Plan"_s, u" P"_s)
            .company(u"CORP"_s, u"Acme Corp."_s, u"C"_s)
            .admission(testsupport::VisitRow(u"A1"_s, u"H1"_s).account(u"HMO1"_s).er(u"1"_s))
            .admission(testsupport::VisitRow(u"A2"_s, u"H2"_s).account(u"HMO2"_s).er(u" 0 "_s))
            .admission(testsupport::VisitRow(u"A3"_s, u"H3"_s).account(u"HMO3"_s).er(QVariant()))
            .outPatient(testsupport::VisitRow(u"V1B"_s, u"H4"_s).er(u"0"_s))
            .outPatient(testsupport::VisitRow(u"V2B"_s, u"H5"_s).account(u"CORP"_s).er(u"Y"_s));
    }
    void TearDown() override
    {
        // The global is cleared before the base class tears down, so it never points at a database
        // that is going away.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Tests queue the prompts they expect here before the call that raises them, then read back
    // what was shown.
    forms::test::PromptScript prompts;
};

TEST_P(PatientLookupsTest, HmoAndEmergencyRoomStanding)
{
    struct Case
    {
        const char *name;
        QString idNum, hmoClass;
        bool hmoByClass, er;
        QString special;
    };
    // CheckIfHMO hands the class back as stored, but IsHMOByClass accepts only an exact capital P:
    // "p" and " P" both give false. The emergency-room flag works the other way round: only 0,
    // after trimming, means no, so " 0 " is false while null and "Y" are true. An admission that
    // is not on file answers false and empty throughout.
    const Case cases[] = {
        {"HMO with rates of its own, through the ER", u"A1"_s, u"P"_s, true, true, u"SPC"_s},
        {"lower-case p, flag 0 with blanks", u"A2"_s, u"p"_s, false, false, u""_s},
        {"P after a blank, flag never told", u"A3"_s, u" P"_s, false, true, u""_s},
        {"personal account", u"V1B"_s, u""_s, false, false, u""_s},
        {"company, any other flag", u"V2B"_s, u"C"_s, false, true, u""_s},
        {"unknown admission", u"X9"_s, u""_s, false, false, u""_s},
        // The standings trim the number they are given.
        {"number with blanks", u"  A1 "_s, u"P"_s, true, true, u"SPC"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredProcs::CheckIfHMO(c.idNum), c.hmoClass);
        EXPECT_EQ(StoredProcs::IsHMOByClass(c.idNum), c.hmoByClass);
        EXPECT_EQ(StoredProcs::IsERPatient(c.idNum), c.er);
        EXPECT_EQ(StoredProcs::CheckIfSpecialHMO(c.idNum), c.special);
        // These three answer false or empty for every case, including the admissions that are on
        // file.
        EXPECT_FALSE(StoredProcs::IsCorvalePatient(c.idNum));
        EXPECT_EQ(StoredProcs::GetInPatientPhilHealthNum(c.idNum), QString());
        EXPECT_EQ(StoredProcs::GetOutPatientPhilHealthNum(c.idNum), QString());
    }
}

TEST_P(PatientLookupsTest, CheckIfHmoShowsAFailureAndAnswersEmpty)
{
    // Dropping the table makes the look-up's statement fail, so the error path runs without any
    // special switch in the code under test.
    db().execute(u"DROP TABLE billing.tbCompany"_s);
    prompts.expectContaining(u"Check_IfHMO "_s);
    EXPECT_EQ(StoredProcs::CheckIfHMO(u"A1"_s), QString());
    // An assertion rather than an expectation, because first() below needs at least one entry.
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown().first().prompt.startsWith(u"Check_IfHMO "_s));
    EXPECT_EQ(prompts.shown().first().title, forms::programTitle());
}

TEST_P(PatientLookupsTest, SpecialHmoRateOfTheCurrentSection)
{
    // CT2 has a row but a null rate, which must read as 0 just like having no row.
    db().execute(u"INSERT INTO radiology.tbRadSpecialHMORates (HMOCode, RevenueID, ItemID, Rate)"
                 u" VALUES ('SPC', 'CT', 'CT1', '4000.25'), ('SPC', 'CT', 'CT2', NULL)"_s);
    EXPECT_DOUBLE_EQ(StoredProcs::GetSpecialHMORate(u"CT1"_s, u"SPC"_s), 4000.25);
    EXPECT_DOUBLE_EQ(StoredProcs::GetSpecialHMORate(u"CT2"_s, u"SPC"_s), 0.0);
    EXPECT_DOUBLE_EQ(StoredProcs::GetSpecialHMORate(u"CT1"_s, u"OTHER"_s), 0.0);
    // The section is not an argument of the look-up. With XR current, the CT row that gave 4000.25
    // above no longer matches and the rate is 0.
    gRevenueID = u"XR"_s;
    EXPECT_DOUBLE_EQ(StoredProcs::GetSpecialHMORate(u"CT1"_s, u"SPC"_s), 0.0);
}

TEST_P(PatientLookupsTest, GuarantorAccount)
{
    struct Case
    {
        const char *name;
        QString idNum, display, number, company;
    };
    // The display text is number, " - " and company: HMO1 and Care Plan give "HMO1 - Care Plan". A
    // personal account uses the patient's hospital number, here H4, and the word PERSONAL. An
    // unknown admission gives an empty text, without a lone separator.
    const Case cases[] = {
        {"HMO", u"A1"_s, u"HMO1 - Care Plan"_s, u"HMO1"_s, u"Care Plan"_s},
        {"personal", u"V1B"_s, u"H4 - PERSONAL"_s, u"H4"_s, u"PERSONAL"_s},
        {"unknown", u"X9"_s, u""_s, u""_s, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredProcs::GetAccountDisplay(c.idNum), c.display);
        EXPECT_EQ(StoredProcs::GetAccountNum(c.idNum), c.number);
        EXPECT_EQ(StoredProcs::GetAccountCompany(c.idNum), c.company);
    }
    // A guarantor that is neither a company on file nor the patient: no name.
    testsupport::MasterFiles(db()).outPatient(
        testsupport::VisitRow(u"V3B"_s, u"H6"_s).account(u"GONE"_s));
    // The separator stays even though no name follows it, unlike the fully empty text of an
    // unknown admission.
    EXPECT_EQ(StoredProcs::GetAccountDisplay(u"V3B"_s), u"GONE - "_s);
    EXPECT_EQ(StoredProcs::GetAccountCompany(u"V3B"_s), QString());
}

TEST_P(PatientLookupsTest, CurrentDoctorRecord)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" MiddleName) VALUES ('E1', 'Reyes', 'Ramon', 'Cruz')"_s);
    // Doctors are found by UserID, which holds the employee code. D2 points to E2, for whom no
    // employee row is added, so the two halves of the record can be checked apart.
    testsupport::MasterFiles(db())
        .doctor(
            u"D1"_s, u"Reyes"_s, u"Ramon"_s, {{u"UserID"_s, u"E1"_s}, {u"Radiologist"_s, u"Y"_s}})
        .doctor(u"D2"_s, u"Lim"_s, u"Anna"_s, {{u"UserID"_s, u"E2"_s}});
    gEmployeeCode = u"E1"_s;

    QString code = u"   "_s; // blank: the signed-in employee, handed back
    StoredProcs::LoadCurrentDoctor(code);
    EXPECT_EQ(code, u"E1"_s);
    EXPECT_EQ(gCurrentDoctorID, u"D1"_s);
    EXPECT_EQ(gCurrentDoctorName, u"Reyes, Ramon"_s);
    EXPECT_EQ(gCurrentEmployeeID, u"E1"_s);
    // The employee name comes from the employee row and shortens the middle name to an initial,
    // Cruz to "C."; the doctor name above comes from the doctor row and has none.
    EXPECT_EQ(gCurrentEmployeeName, u"Reyes, Ramon C."_s);
    EXPECT_TRUE(gCurrentIsRadiologist);

    // No doctor row (an unknown code, or a code with a blank around it, which
    // the statement takes as given): the record stays.
    for (QString other : {u"E9"_s, u" E2"_s}) {
        // The loop variable is a copy because LoadCurrentDoctor takes a string it can write back
        // to, as the blank code above shows.
        StoredProcs::LoadCurrentDoctor(other);
        EXPECT_EQ(gCurrentDoctorID, u"D1"_s);
    }
    // A doctor without an employee row still replaces the record; the employee name is emptied
    // rather than left at E1's.
    code = u"E2"_s;
    StoredProcs::LoadCurrentDoctor(code);
    EXPECT_EQ(gCurrentDoctorID, u"D2"_s);
    EXPECT_EQ(gCurrentEmployeeName, QString()); // E2 has no employee row
    EXPECT_FALSE(gCurrentIsRadiologist);
    EXPECT_TRUE(gSQL.contains(u"tbCoDoctor"_s));

    // Set by hand because the last load left it false. Clearing empties the four texts but does
    // not touch this flag, so callers cannot rely on it after a clear.
    gCurrentIsRadiologist = true;
    StoredProcs::ClearCurrentDoctor();
    EXPECT_TRUE(gCurrentDoctorID.isEmpty() && gCurrentDoctorName.isEmpty()
                && gCurrentEmployeeID.isEmpty() && gCurrentEmployeeName.isEmpty());
    EXPECT_TRUE(gCurrentIsRadiologist);
}

TEST_P(PatientLookupsTest, DefaultRadiologistOfTheSection)
{
    db().execute(u"INSERT INTO radiology.tbRadDefaultRadiologist (RevenueID, Code, LastName,"
                 u" FirstName, MiddleName) VALUES ('CT', 'D1', ' Reyes ', 'Ramon ', 'Cruz'),"
                 u" ('XR', 'D2', 'Lim', 'Anna', NULL)"_s);
    StoredProcs::LoadDefaultRadiologist();
    // The display text trims each part, so " Reyes " and "Ramon " lose their blanks.
    EXPECT_EQ(gDefaultRadiologist, u"D1 - Reyes, Ramon Cruz"_s);
    EXPECT_EQ(gDefaultRadiologistCode, u"D1"_s);
    // The name joins first, middle and last as stored, with one blank between them. "Ramon " plus
    // a blank gives two blanks, and so does the blank before " Reyes ".
    EXPECT_EQ(gDefaultRadiologistName, u"Ramon  Cruz  Reyes "_s);
    gRevenueID = u"US"_s; // no row: the texts stay
    StoredProcs::LoadDefaultRadiologist();
    EXPECT_EQ(gDefaultRadiologistCode, u"D1"_s);
    gRevenueID = u"XR"_s;
    StoredProcs::LoadDefaultRadiologist();
    // A null middle name counts as empty but its separator stays: a trailing blank here, and two
    // blanks between Anna and Lim in the name below.
    EXPECT_EQ(gDefaultRadiologist, u"D2 - Lim, Anna "_s);
    EXPECT_EQ(gDefaultRadiologistName, u"Anna  Lim"_s);
}

TEST_P(PatientLookupsTest, PackagePollStatementIsTheSameOnEveryCall)
{
    const PollQuery first = StoredProcs::GetUnprintedPackageRequestsSQL();
    EXPECT_EQ(first.text, gSQL);
    // Emptied so that the check on gSQL below proves the second call writes it again.
    gSQL.clear();
    const PollQuery second = StoredProcs::GetUnprintedPackageRequestsSQL();
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(second.args, first.args);
    EXPECT_EQ(gSQL, first.text);
    EXPECT_FALSE(first.procedure);
    // Arguments are bound by position, so there must be exactly one for each question mark.
    EXPECT_EQ(first.text.count(u'?'), first.args.size());
}

// The TEST_P bodies above run only once they are instantiated for this fixture.
RIS_INSTANTIATE_DB_TEST(PatientLookupsTest);

} // namespace
