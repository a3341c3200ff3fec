/*
 * Decides whether a result may be verified, one rule at a time. The entry, file-number and reading
 * checks judge only the values handed in, while the doctor rule and the rights checks also look
 * things up through the connection. Each stops at its first failing condition and packs the text,
 * buttons, title and follow-up action into a Refusal; no box appears until a caller calls show()
 * on it. The doctor rule also leaves a trace: when it is on, it replaces the shared current doctor
 * record with the verifier's.
 */
#include "results/verification/VerifyChecks.h"

#include "data/PatientLookups.h"
#include "database/CodeList.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "state/UserRights.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace verification {

namespace {

// Read once, when the static objects of this file are initialised; the refusals below keep that
// title for the life of the program.
const QString kAppTitle = forms::systemTitle();
const QString kTwoLineBreaks = u"\r\n\r\n"_s;
// The style value of the edit-limit box: an OK box without a standard icon.
constexpr int kEditLimitStyle = 128;

// Sections counted as nuclear medicine. For them entryRefusal() names the NucMed Physician instead
// of the radiologist and asks for no technologist. The comparison is exact, so the codes must come
// in capitals and without blanks.
bool isNuclear(const QString &section)
{
    return section == u"NU"_s || section == u"P4"_s;
}

// An information box with an empty title; the follow-up lets an entry check send the user straight
// to the picker for the missing person.
Refusal info(const QString &message, Refusal::Then then = Refusal::Then::Nothing)
{
    return {message, forms::vbInformation, QString(), then};
}

} // namespace

void Refusal::show() const
{
    forms::MsgBox(message, buttons, title);
}

std::optional<Refusal> fileNumberRefusal(VerifyCommand command,
                                         const QString &site,
                                         const QString &section,
                                         const QString &fileNo)
{
    if (!fileNo.isEmpty()) {
        return std::nullopt;
    }
    const bool rolk = site == u"ROLK"_s;
    // With an empty file number, XR at ROLK is refused by both commands, CT at another site by
    // Verify & Print alone, and XR at another site by neither.
    const bool refused = command == VerifyCommand::Verify
                             ? rolk && (section == u"CT"_s || section == u"XR"_s)
                             : section == u"CT"_s || (section == u"XR"_s && rolk);
    if (!refused) {
        return std::nullopt;
    }
    return Refusal{u"Please fill-up the the file number."_s, forms::vbOKOnly, QString()};
}

Refusal editLimitRefusal(const QString &editLimit)
{
    return Refusal{u"Cannot edit verified result more than "_s + editLimit
                       + u" times. Please contact IT Department for setting assistance."_s,
                   kEditLimitStyle,
                   u"ATTENTION"_s};
}

std::optional<Refusal> readingRefusal(const QString &resultText)
{
    if (resultText.isEmpty()) {
        return info(u"No result has been inputed. Please input result and continue saving the"
                    u" result."_s);
    }
    // Blanks may be kept as a draft, but a verified result says something.
    if (resultText.trimmed().isEmpty()) {
        return info(u"The result holds only blanks. Please input the result before verifying"
                    u" it."_s);
    }
    return std::nullopt;
}

// The order decides which box the user sees, one at a time: with neither radiologist nor text, the
// radiologist picker opens first and the missing text is told at the next try.
std::optional<Refusal> entryRefusal(const VerifyEntries &e)
{
    const QString radiologist = e.radiologistName.trimmed();
    // Tested before the ID, so the placeholder name is refused even when an ID stands beside it.
    if (radiologist == u"For Official"_s || radiologist == u"FOR OFFICIAL"_s) {
        return Refusal{
            u"Please change the 'For Official' to RADIOLOGIST."_s, forms::vbCritical, {}};
    }
    if (e.radiologistId.trimmed().isEmpty()) {
        return info(isNuclear(e.section) ? u"Please fill-in the entry for the NucMed Physician."_s
                                         : u"Please fill-in the entry for the RADIOLOGIST."_s,
                    Refusal::Then::RadiologistPicker);
    }
    // Nuclear sections, section C1 and site ROLK go without a technologist: CT at ROLK passes with
    // the box empty, CT at another site does not.
    const bool needsTechnologist
        = !isNuclear(e.section) && e.section != u"C1"_s && e.site != u"ROLK"_s;
    if (needsTechnologist && e.technologistId.trimmed().isEmpty()) {
        return info(u"Please fill up the entry for the Radiologic Technologist."_s,
                    Refusal::Then::TechnologistPicker);
    }
    if (auto refusal = readingRefusal(e.resultText)) {
        return refusal;
    }
    if (e.requireExamDate && e.examDateEmpty) {
        return Refusal{u"Please Enter Exam Date."_s, forms::vbInformation, kAppTitle};
    }
    // A draft may be verified as it stands; a verified result only when changed.
    if (e.status != u"Y"_s && !e.changedSinceSave) {
        // Any status but Y ends here when nothing was changed, X as well as V.
        return info(u"The result hasn't been altered. Unable to continue saving the result."_s);
    }
    // A verified result gets this far only with changes, so an unaltered one is told about that
    // and not about the limit.
    if (e.status == u"V"_s && !e.withinEditLimit) {
        return editLimitRefusal(e.editLimit);
    }
    return std::nullopt;
}

std::optional<Refusal> doctorRuleRefusal(db::Connection &c, const DoctorRule &rule)
{
    // With the rule off the current doctor record is neither cleared nor loaded.
    if (!rule.onlyByRadiologist) {
        return std::nullopt;
    }
    // The record is read afresh: one left from an earlier look-up must not pass
    // a verifier who has none.
    StoredProcs::ClearCurrentDoctor();
    QString verifier = rule.verifierId.trimmed();
    // An empty verifier is not looked up; the record stays cleared and the refusal below follows.
    if (!verifier.isEmpty()) {
        StoredProcs::LoadCurrentDoctor(c, verifier);
    }
    if (gCurrentDoctorID.isEmpty()) {
        return Refusal{u"The user who's trying to verify the result is not distinguised as a doctor"
                       u" by the system."_s
                           + kTwoLineBreaks,
                       forms::vbInformation,
                       kAppTitle};
    }
    // Without same-user editing only the result's own radiologist verifies it.
    if (!rule.editSameUser && gCurrentDoctorID != rule.radiologistId.trimmed()) {
        // The comparison is between doctor codes. The verifier's employee code serves only to load
        // the record that gCurrentDoctorID comes from.
        return Refusal{u"You are about to verify "_s + rule.radiologistName
                           + u"'s findings. Unable to continue."_s + kTwoLineBreaks,
                       forms::vbInformation,
                       kAppTitle};
    }
    return std::nullopt;
}

QString verifyAccess(db::Connection &c, const QString &employeeCode)
{
    // The join starts from the user's row, so an inactive employee yields no row whatever the
    // rights list holds, while an active one without a list still yields a row, with a NULL
    // Access.
    const auto row = c.first(u"SELECT R.Access FROM radiology.tbRadioUserRights E"
                             u" LEFT JOIN radiology.tbVerifyRights R"
                             u" ON UPPER(E.EmployeeID) = UPPER(R.EmployeeId)"
                             u" WHERE UPPER(E.EmployeeID) = UPPER(?) AND E.isActive = '1'"_s,
                             {employeeCode.trimmed()});
    return row ? (*row)[u"Access"_s].toText() : QString();
}

QString revenueOfType(db::Connection &c, const QString &gtype)
{
    bool number = false;
    const int type = gtype.trimmed().toInt(&number);
    // A type that is no whole number answers empty without a query: " 3 " looks up 3, while "" and
    // "A" look up nothing.
    if (!number) {
        return {};
    }
    const auto row = c.first(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = ?"
                             u" ORDER BY RevenueID"_s,
                             {type});
    return row ? (*row)[u"RevenueID"_s].toText() : QString();
}

bool verifyRightsNameSection(db::Connection &c, const QString &employeeCode, const QString &section)
{
    const QStringList types = codelist::codes(verifyAccess(c, employeeCode));
    return std::any_of(types.begin(), types.end(), [&](const QString &type) {
        const QString revenue = revenueOfType(c, type);
        // The test for empty keeps an unknown type from matching an empty section code. The search
        // ends at the first type that matches, so later ones cost no query.
        return !revenue.isEmpty() && revenue == section;
    });
}

std::optional<Refusal> verifierRightsRefusal(db::Connection &c,
                                             const QString &employeeCode,
                                             const QString &section,
                                             bool verifyRightsEnabled)
{
    const QString code = employeeCode.trimmed();
    if (!ModFunc::EmployeeHoldsRight(c, code, 6)) {
        return Refusal{u"The user who's trying to verify the result has no right to verify"
                       u" results."_s,
                       forms::vbInformation,
                       kAppTitle};
    }
    // Right 6 is needed in either case; the section list can only narrow it, never stand in for
    // it.
    if (!verifyRightsEnabled) {
        return std::nullopt;
    }
    if (verifyRightsNameSection(c, code, section)) {
        return std::nullopt;
    }
    return Refusal{u"The user who's trying to verify the result has no right to verify results of"
                   u" this section."_s,
                   forms::vbInformation,
                   kAppTitle};
}

} // namespace verification
