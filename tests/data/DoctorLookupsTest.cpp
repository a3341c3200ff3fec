// Doctor, patient and exam facts of the request-entry and result windows.
#include "data/DoctorLookups.h"

#include "platform/base/ProgramValues.h"
#include "state/AppDb.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

// Reads doctor, patient and exam facts back through look-ups that take just a code or number and
// use the connection given to setAppDb. SetUp seeds three doctors, two admissions and three
// out-patient visits, and the case tables pin what each look-up gives when a record or field is
// missing. DoctorExists differs from GetDoctorTitle on a database failure: it throws instead of
// giving a default.
class DoctorLookupsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ris::resetProgramValues();
        setAppDb(&db());
        // D2 has an empty title and D3 none at all, to cover both ways of missing. Patient H1 has
        // an admission under D1 and a visit under D2, so the doctor returned tells which of the
        // two records was read.
        testsupport::MasterFiles(db())
            .doctor(u"D1"_s,
                    u"Reyes"_s,
                    u"Ramon"_s,
                    {{u"MiddleName"_s, u"Cruz"_s},
                     {u"Title"_s, u"M.D., FPCR"_s},
                     {u"Position"_s, u"Chief Radiologist"_s}})
            .doctor(u"D2"_s, u"Lim"_s, u"Anna"_s, {{u"Title"_s, u""_s}})
            .doctor(u"D3"_s, u"Tan"_s, u"Jo"_s)
            .admission(testsupport::VisitRow(u"2603001"_s, u"H1"_s).doctor(u"D1"_s).ofClass(u"S"_s))
            .admission(testsupport::VisitRow(u"2603002"_s, u"H2"_s))
            .outPatient(testsupport::VisitRow(u"2603001B"_s, u"H1"_s)
                            .doctor(u"D2"_s)
                            .with(u"RateType"_s, u"A"_s))
            .outPatient(testsupport::VisitRow(u"2603002B"_s, u"H2"_s).with(u"RateType"_s, u"C"_s))
            .outPatient(testsupport::VisitRow(u"2603003B"_s, u"H3"_s));
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    forms::test::PromptScript prompts;
};

TEST_P(DoctorLookupsTest, DoctorFacts)
{
    struct Case
    {
        const char *name;
        QString doctor, title, specialization, displayName;
        bool exists;
    };
    // The middle name shrinks to an initial, Cruz to "C.", and is left out when missing. An absent
    // title becomes "M.D.", even for a doctor not on file. The bar before the position stays when
    // there is no position, as in "Anna Lim, M.D.|".
    const Case cases[] = {
        {"full record",
         u"D1"_s,
         u"M.D., FPCR"_s,
         u"Ramon C. Reyes, M.D., FPCR|Chief Radiologist"_s,
         u"Reyes, Ramon C."_s,
         true},
        {"empty title", u"D2"_s, u"M.D."_s, u"Anna Lim, M.D.|"_s, u"Lim, Anna"_s, true},
        {"null title", u"D3"_s, u"M.D."_s, u"Jo Tan, M.D.|"_s, u"Tan, Jo"_s, true},
        {"not on file", u"D9"_s, u"M.D."_s, u""_s, u""_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModFunc::GetDoctorTitle(c.doctor), c.title);
        EXPECT_EQ(ModFunc::GetDoctorSpecialization(c.doctor), c.specialization);
        EXPECT_EQ(ModFunc::GetDoctorName(c.doctor), c.displayName);
        EXPECT_EQ(ModFunc::DoctorExists(c.doctor), c.exists);
    }
    // The title survives a failure of its own look-up.
    db().execute(u"DROP TABLE build_file.tbCoDoctor"_s);
    EXPECT_EQ(ModFunc::GetDoctorTitle(u"D1"_s), u"M.D."_s);
    // Here the error must come through, since a plain false would read as "no such doctor".
    EXPECT_ANY_THROW(ModFunc::DoctorExists(u"D1"_s));
}

TEST_P(DoctorLookupsTest, PatientFacts)
{
    struct Case
    {
        const char *name;
        QString idNum, attending, patientClass;
        bool chargeRate;
    };
    // The last character of the number decides where to look: 2603001 is an admission, 2603001B a
    // visit. Only the visit with rate type A is not at a charge rate; a missing rate type or
    // record counts as one. A record without a class gives P, an unknown number gives an empty
    // text.
    const Case cases[] = {
        {"admission (ends in a digit)", u"2603001"_s, u"D1"_s, u"S"_s, true},
        {"admission without doctor", u"2603002"_s, u""_s, u"P"_s, true},
        {"visit (ends in a letter) at the cash rate", u"2603001B"_s, u"D2"_s, u"P"_s, false},
        {"visit at a charge rate", u"2603002B"_s, u""_s, u"P"_s, true},
        {"visit without classification", u"2603003B"_s, u""_s, u"P"_s, true},
        {"unknown", u"X"_s, u""_s, u""_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModFunc::GetAttendingDoctor(c.idNum), c.attending);
        EXPECT_EQ(ModFunc::GetPatientClass(c.idNum), c.patientClass);
        EXPECT_EQ(ModFunc::IsOPDChargeRate(c.idNum), c.chargeRate);
    }
    // The class trims the number.
    EXPECT_EQ(ModFunc::GetPatientClass(u" 2603001 "_s), u"S"_s);
}

TEST_P(DoctorLookupsTest, OldAccountsAreToldNeverRefused)
{
    // The bill belongs to an earlier admission of H1, while the check is called with 2603001. It
    // is found through the patient and not through the number passed in.
    testsupport::MasterFiles(db()).admission(
        testsupport::VisitRow(u"2501001"_s, u"H1"_s)
            .billed(QDateTime(QDate(2025, 1, 9), QTime()), u"1250.50"_s));
    // The amount is shown as a number, so the stored 1250.50 loses its last zero.
    prompts.expect(u"The patient has unpaid bill of 1250.5"_s);
    ModFunc::CheckOldAccounts(u"2603001"_s);
    ModFunc::CheckOldAccounts(u"2603002"_s); // H2 owes nothing: no box
    // Two calls and one box: the patient without a bill must raise none.
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"Message"_s);
    EXPECT_EQ(prompts.shown().first().buttons, forms::vbInformation);
}

TEST_P(DoctorLookupsTest, PackageSubSectionAndClock)
{
    db().execute(
        u"UPDATE patient_data.tbPatient SET PackageID = 'EXEC1' WHERE IDNum = '2603001'"_s);
    // XH1 lies in sub-section H and XR1 does not; CheckSectionID is true only for the first, and
    // an unknown item counts as false.
    testsupport::MasterFiles(db())
        .priceItem(u"XR"_s, u"XH1"_s, {{u"SectionID"_s, u"H"_s}})
        .priceItem(u"XR"_s, u"XR1"_s, {{u"SectionID"_s, u"XR"_s}});
    EXPECT_EQ(ModFunc::GetExecutivePackage(u"2603001"_s), u"EXEC1"_s);
    EXPECT_EQ(ModFunc::GetExecutivePackage(u"2603002"_s), QString());
    EXPECT_TRUE(ModFunc::CheckSectionID(u"XH1"_s));
    EXPECT_FALSE(ModFunc::CheckSectionID(u"XR1"_s));
    EXPECT_FALSE(ModFunc::CheckSectionID(u"NONE"_s));
    ModFunc::LoadServerDateTime();
    // The test clock is pinned, which makes an exact comparison possible.
    EXPECT_EQ(gServerDateTime, testsupport::kPinnedNow);
}

TEST_P(DoctorLookupsTest, InterpretationEquipmentByKindOfSection)
{
    // The same code N1 is stored in all four tables with different equipment, so the text that
    // comes back names the table that was read.
    const QPair<QString, QString> rows[] = {
        {u"tbMMInterpretation"_s, u"Mammomat 3000"_s},
        {u"tbNUInterpretation"_s, u"Gamma camera"_s},
        {u"tbInterpretationTempMaster"_s, u"Common unit"_s},
        {u"tbXRInterpretation"_s, u"Digital x-ray room 1"_s},
    };
    for (const auto &[table, equipment] : rows) {
        db().execute(u"INSERT INTO radiology."_s + table + u" (code, Equipment) VALUES ('N1', ?)"_s,
                     {equipment});
    }
    struct Case
    {
        const char *name;
        QString section, expected;
    };
    // MG and MM share one table. XM and the small-letter xr match no kind and go to the common
    // table. CT has a table of its own, so a code missing there gives an empty text and does not
    // fall back to the common one.
    const Case cases[] = {
        {"mammography under MG", u"MG"_s, u"Mammomat 3000"_s},
        {"mammography under MM", u"MM"_s, u"Mammomat 3000"_s},
        {"nuclear medicine", u"NU"_s, u"Gamma camera"_s},
        {"a section of no kind: the common table", u"XM"_s, u"Common unit"_s},
        {"x-ray", u"XR"_s, u"Digital x-ray room 1"_s},
        {"CT has no such code", u"CT"_s, u""_s},
        {"section codes compare exactly", u"xr"_s, u"Common unit"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModFunc::GetInterpretationEquipment(u"N1"_s, c.section), c.expected);
    }
    EXPECT_EQ(ModFunc::GetInterpretationEquipment(u"N2"_s, u"XR"_s), QString());
}

RIS_INSTANTIATE_DB_TEST(DoctorLookupsTest);

} // namespace
