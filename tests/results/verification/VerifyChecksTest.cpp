// The checks of a verification before the verifier is identified: the entry
// refusals across sites, sections and missing staff, the file-number check of
// the two verify commands, the doctor rule, and the verifier's rights.
#include "results/verification/VerifyChecks.h"

#include "VerificationFixture.h"
#include "data/PatientLookups.h"
#include "platform/forms/MsgBox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using verification::Refusal;
using verification::VerifyEntries;
using Then = verification::Refusal::Then;

namespace {

const QString kAppTitle = u"Rudozudazo Vidozev Evizuv"_s;
const QString kRadiologist = u"Please fill-in the entry for the RADIOLOGIST."_s;
const QString kNucMed = u"Please fill-in the entry for the NucMed Physician."_s;
const QString kTechnologist = u"Please fill up the entry for the Radiologic Technologist."_s;
const QString kNoResult
    = u"No result has been inputed. Please input result and continue saving the result."_s;
const QString kUnaltered
    = u"The result hasn't been altered. Unable to continue saving the result."_s;

// A drafted X-ray result with every entry filled.
VerifyEntries complete()
{
    // These values pass every entry check, so a case that changes one thing shows the effect of
    // that thing alone. Status Y marks a draft. The change flag, the exam date flags and the edit
    // limit keep their defaults, which stand for an unchanged result within its limit.
    VerifyEntries e;
    e.site = u"GENERAL"_s;
    e.section = u"XR"_s;
    e.status = u"Y"_s;
    e.radiologistName = u"Reyes, Ana"_s;
    e.radiologistId = u"DR-REYES"_s;
    e.technologistId = u"T01"_s;
    e.resultText = u"No acute findings."_s;
    return e;
}

// One row of the staff table. The two flags blank out staff entries of an otherwise complete
// result, and then names the picker to open after the message. It is compared only when a message
// is expected.
struct EntryCase
{
    const char *name;
    QString site;
    QString section;
    bool noRadiologist;
    bool noTechnologist;
    std::optional<QString> message; // none: the entries pass
    Then then;
};

TEST(VerifyEntriesTest, StaffRefusalsBySiteAndSection)
{
    // The radiologist is checked before the technologist, so a row lacking both expects the
    // radiologist's message. Sections NU and P4 use the NucMed wording, while C1 keeps the
    // radiologist's. A missing technologist is refused for XR at GENERAL and CT at DOVRAN, but not
    // at ROLK, nor for C1, NU or P4 at GENERAL.
    const EntryCase cases[] = {
        {"X-ray without radiologist",
         u"GENERAL"_s,
         u"XR"_s,
         true,
         false,
         kRadiologist,
         Then::RadiologistPicker},
        {"X-ray without either: the reader first",
         u"GENERAL"_s,
         u"XR"_s,
         true,
         true,
         kRadiologist,
         Then::RadiologistPicker},
        {"nuclear medicine without physician",
         u"GENERAL"_s,
         u"NU"_s,
         true,
         false,
         kNucMed,
         Then::RadiologistPicker},
        {"PET/CT without physician",
         u"DOVRAN"_s,
         u"P4"_s,
         true,
         true,
         kNucMed,
         Then::RadiologistPicker},
        {"cardiac cath without cardiologist",
         u"GENERAL"_s,
         u"C1"_s,
         true,
         true,
         kRadiologist,
         Then::RadiologistPicker},
        {"X-ray without technologist",
         u"GENERAL"_s,
         u"XR"_s,
         false,
         true,
         kTechnologist,
         Then::TechnologistPicker},
        {"DOVRAN checks the technologist here too",
         u"DOVRAN"_s,
         u"CT"_s,
         false,
         true,
         kTechnologist,
         Then::TechnologistPicker},
        {"ROLK needs no technologist",
         u"ROLK"_s,
         u"XR"_s,
         false,
         true,
         std::nullopt,
         Then::Nothing},
        {"cardiac cath needs no technologist",
         u"GENERAL"_s,
         u"C1"_s,
         false,
         true,
         std::nullopt,
         Then::Nothing},
        {"nuclear medicine needs no technologist",
         u"GENERAL"_s,
         u"NU"_s,
         false,
         true,
         std::nullopt,
         Then::Nothing},
        {"PET/CT needs no technologist",
         u"GENERAL"_s,
         u"P4"_s,
         false,
         true,
         std::nullopt,
         Then::Nothing},
        {"all staff present", u"GENERAL"_s, u"CT"_s, false, false, std::nullopt, Then::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh set of entries, so nothing carries over from the row
        // before.
        auto e = complete();
        e.site = c.site;
        e.section = c.section;
        if (c.noRadiologist) {
            // Blanks are used in place of an empty text to show that an id of spaces counts as
            // missing too.
            e.radiologistId = u"  "_s;
        }
        if (c.noTechnologist) {
            e.technologistId.clear();
        }
        const auto refusal = verification::entryRefusal(e);
        // This has to be an ASSERT: the expected message is read below whenever there is a
        // refusal, and reading an empty optional is undefined. A failure here ends the test, so
        // later rows do not run.
        ASSERT_EQ(refusal.has_value(), c.message.has_value());
        if (refusal) {
            // The whole refusal is compared: text, icon, empty title and the follow-up picker.
            EXPECT_EQ(*refusal, (Refusal{*c.message, forms::vbInformation, QString(), c.then}));
        }
    }
}

TEST(VerifyEntriesTest, ResultTextDateAndEditLimitRefusals)
{
    // Each case edits the complete entries through change and gives the full refusal it expects,
    // or none when the entries should still pass.
    struct Case
    {
        const char *name;
        std::function<void(VerifyEntries &)> change;
        std::optional<Refusal> expected;
    };
    // The 'For Official' check ignores blanks around the name but not every difference in case:
    // 'For Official' and 'FOR OFFICIAL' are refused, while 'for official' passes. An empty result
    // and one made only of blanks get different messages.
    const Case cases[] = {
        {"For Official with blanks",
         [](VerifyEntries &e) { e.radiologistName = u"  For Official "_s; },
         Refusal{u"Please change the 'For Official' to RADIOLOGIST."_s, forms::vbCritical, {}}},
        {"FOR OFFICIAL",
         [](VerifyEntries &e) { e.radiologistName = u"FOR OFFICIAL"_s; },
         Refusal{u"Please change the 'For Official' to RADIOLOGIST."_s, forms::vbCritical, {}}},
        {"for official in lower case passes",
         [](VerifyEntries &e) { e.radiologistName = u"for official"_s; },
         std::nullopt},
        {"empty result",
         [](VerifyEntries &e) { e.resultText.clear(); },
         Refusal{kNoResult, forms::vbInformation, {}}},
        {"exam date required and empty",
         [](VerifyEntries &e) {
             // Both flags are needed for a refusal. The next case sets only the empty date and
             // passes.
             e.requireExamDate = true;
             e.examDateEmpty = true;
         },
         Refusal{u"Please Enter Exam Date."_s, forms::vbInformation, kAppTitle}},
        {"exam date empty but not required",
         [](VerifyEntries &e) { e.examDateEmpty = true; },
         std::nullopt},
        {"an unchanged draft may be verified", [](VerifyEntries &) {}, std::nullopt},
        {"an unchanged verified result may not",
         [](VerifyEntries &e) { e.status = u"V"_s; },
         Refusal{kUnaltered, forms::vbInformation, {}}},
        {"a verified result changed only in its formatting or another field",
         [](VerifyEntries &e) {
             // The result text is the same as in the refused case above. Only the change flag
             // differs, and that is enough to let a verified result through.
             e.status = u"V"_s;
             e.changedSinceSave = true;
         },
         std::nullopt},
        {"blanks only",
         [](VerifyEntries &e) { e.resultText = u"  \n\t "_s; },
         Refusal{u"The result holds only blanks. Please input the result before verifying it."_s,
                 forms::vbInformation,
                 {}}},
        {"verified and edited past the limit",
         [](VerifyEntries &e) {
             // The change flag is set so that the unaltered refusal does not apply and the edit
             // limit is what stops the result. The limit is a text placed into the message, so "1"
             // reads 'more than 1 times'. The last case shows that a draft outside the limit still
             // passes.
             e.status = u"V"_s;
             e.changedSinceSave = true;
             e.withinEditLimit = false;
             e.editLimit = u"1"_s;
         },
         Refusal{u"Cannot edit verified result more than 1 times. Please contact IT Department"
                 u" for setting assistance."_s,
                 128,
                 u"ATTENTION"_s}},
        {"a draft is not held to the edit limit",
         [](VerifyEntries &e) { e.withinEditLimit = false; },
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto e = complete();
        c.change(e);
        // Comparing the optionals directly covers both outcomes, since two empty ones are equal.
        // No separate check for a value is needed.
        EXPECT_EQ(verification::entryRefusal(e), c.expected);
    }
}

TEST(VerifyEntriesTest, FileNumberDiffersBetweenVerifyAndVerifyAndPrint)
{
    using verification::VerifyCommand;
    // The refused flag is about an empty file number. A filled one is checked for every row at the
    // end of the loop.
    struct Case
    {
        VerifyCommand command;
        QString site;
        QString section;
        bool refused;
    };
    // Verify asks for a file number at ROLK for XR and CT, but not at GENERAL for CT. Verify and
    // print does ask at GENERAL for CT and at ROLK for XR, but not at GENERAL for XR. The US and
    // MR rows show that ROLK does not ask in every section.
    const Case cases[] = {
        {VerifyCommand::Verify, u"ROLK"_s, u"XR"_s, true},
        {VerifyCommand::Verify, u"ROLK"_s, u"CT"_s, true},
        {VerifyCommand::Verify, u"GENERAL"_s, u"CT"_s, false},
        {VerifyCommand::Verify, u"ROLK"_s, u"US"_s, false},
        {VerifyCommand::VerifyAndPrint, u"GENERAL"_s, u"CT"_s, true},
        {VerifyCommand::VerifyAndPrint, u"ROLK"_s, u"XR"_s, true},
        {VerifyCommand::VerifyAndPrint, u"GENERAL"_s, u"XR"_s, false},
        {VerifyCommand::VerifyAndPrint, u"ROLK"_s, u"MR"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.site + u' ' + c.section).toStdString());
        // The empty braces pass an empty file number.
        const auto refusal = verification::fileNumberRefusal(c.command, c.site, c.section, {});
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(refusal->message, u"Please fill-up the the file number."_s);
            EXPECT_EQ(refusal->buttons, forms::vbOKOnly);
        }
        // Once a number is given, no combination of command, site and section in the table is
        // refused.
        EXPECT_FALSE(verification::fileNumberRefusal(c.command, c.site, c.section, u"F-1"_s));
    }
}

// ---- the doctor rule and the verifier's rights, on the database

class VerifierRulesTest : public verificationtest::VerificationTest
{
};

// The rule goes from the verifier's employee code to a doctor record, then compares that doctor
// with the one on the result. Same-user editing lifts the comparison but not the need for a doctor
// record.
TEST_P(VerifierRulesTest, DoctorRuleLetsOnlyTheResultsOwnRadiologistVerify)
{
    using verification::DoctorRule;
    const QString notDoctor = u"The user who's trying to verify the result is not distinguised as a"
                              u" doctor by the system.\r\n\r\n"_s;
    // The name in this message is that of the result's radiologist, not of the person trying to
    // verify.
    const QString someoneElses = u"You are about to verify Reyes, Ana's findings. Unable to"
                                 u" continue.\r\n\r\n"_s;
    struct Case
    {
        const char *name;
        // The values are, in order: rule on, same-user editing on, the verifier's employee code,
        // and the name and doctor id of the result's radiologist.
        DoctorRule rule;
        std::optional<QString> message;
    };
    // D100 leads to DR-REYES, the id on the result, and passes. D200 leads to DR-LIM and is
    // refused, unless same-user editing is on. D300 has no doctor record and is refused even with
    // that setting on. With the rule off, the same D300 passes.
    const Case cases[] = {
        {"rule off", {false, false, u"D300"_s, u"Reyes, Ana"_s, u"DR-REYES"_s}, std::nullopt},
        {"verifier without a doctor record",
         {true, true, u"D300"_s, u"Reyes, Ana"_s, u"DR-REYES"_s},
         notDoctor},
        {"the result's own radiologist, same-user editing off",
         {true, false, u"D100"_s, u"Reyes, Ana"_s, u"DR-REYES"_s},
         std::nullopt},
        {"another doctor, same-user editing off",
         {true, false, u"D200"_s, u"Reyes, Ana"_s, u"DR-REYES"_s},
         someoneElses},
        {"another doctor, same-user editing on",
         {true, true, u"D200"_s, u"Reyes, Ana"_s, u"DR-REYES"_s},
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A record left by an earlier look-up must not stand in for the verifier's.
        gCurrentDoctorID = u"DR-REYES"_s;
        // With the global set to DR-REYES, a check that trusted it would wrongly pass D300 and
        // D200. Their refusals show that the verifier's own record is looked up each time.
        const auto refusal = verification::doctorRuleRefusal(db(), c.rule);
        ASSERT_EQ(refusal.has_value(), c.message.has_value());
        if (refusal) {
            EXPECT_EQ(*refusal, (Refusal{*c.message, forms::vbInformation, kAppTitle}));
        }
    }
}

// Two checks are covered: right 6 in the user rights, and, only when by section is on, the
// section's type in the verify rights. Each has its own message, so the expected text shows which
// of them refused.
TEST_P(VerifierRulesTest, VerifierNeedsRightSixAndTheSectionsVerifyRight)
{
    const QString noRight
        = u"The user who's trying to verify the result has no right to verify results."_s;
    const QString noSection = u"The user who's trying to verify the result has no right to verify"
                              u" results of this section."_s;
    // SetUp has already added D200's rights row, so it is switched off here and not inserted
    // again.
    db().execute(u"UPDATE radiology.tbRadioUserRights SET isActive = '0' WHERE EmployeeID = ?"_s,
                 {u"D200"_s});
    // D200 gets type 1, X-ray, in the verify rights. The section is therefore listed, and the
    // inactive rights row is the only thing left to cause a refusal.
    db().execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES (?, ?)"_s,
                 {u"D200"_s, u"|1|2"_s});
    struct Case
    {
        const char *name;
        QString employee;
        QString section;
        bool bySection;
        std::optional<QString> message;
    };
    // D100 lists only type 1, so CT passes with by section off and is refused with it on. A
    // lower-case d100 passes both checks. C100, with no rights row, gets the same message as D300,
    // whose row lacks right 6. The inactive row of D200 is reported with the section message, not
    // the general one.
    const Case cases[] = {
        {"right 6, by section off", u"D100"_s, u"CT"_s, false, std::nullopt},
        {"right 6 typed in another case", u"d100"_s, u"XR"_s, true, std::nullopt},
        {"no right 6", u"D300"_s, u"XR"_s, false, noRight},
        {"no rights row at all", u"C100"_s, u"XR"_s, false, noRight},
        {"listed section", u"D100"_s, u"XR"_s, true, std::nullopt},
        {"section not listed", u"D100"_s, u"CT"_s, true, noSection},
        {"listed but the rights row is inactive", u"D200"_s, u"XR"_s, true, noSection},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal
            = verification::verifierRightsRefusal(db(), c.employee, c.section, c.bySection);
        ASSERT_EQ(refusal.has_value(), c.message.has_value());
        if (refusal) {
            // Only the text is compared here, not the icon or title, so a change to those would
            // not fail this test.
            EXPECT_EQ(refusal->message, *c.message);
        }
    }
}

// The suite is instantiated by its own name, which is why the rules have a fixture class of their
// own although it adds nothing to the shared one.
RIS_INSTANTIATE_DB_TEST(VerifierRulesTest);

} // namespace
