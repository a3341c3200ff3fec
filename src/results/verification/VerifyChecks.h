// The checks the verify commands make before they identify the verifier, as
// functions of what the result window holds: each answers the refusal to show,
// or nothing when the command may go on.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace verification {

// A refusal: the message box to show, and what the window does after it.
struct Refusal
{
    enum class Then {
        Nothing,
        RadiologistPicker,  // opens the radiologist picker
        TechnologistPicker, // opens the technologist picker, then the focus to the name box
    };
    QString message;
    int buttons = 0; // icon and buttons (forms::vb...)
    QString title;   // empty: no title of its own
    Then then = Then::Nothing;

    bool operator==(const Refusal &) const = default;
    // Shows the message box.
    void show() const;
};

enum class VerifyCommand { Verify, VerifyAndPrint };

// The film file-number check: Verify refuses an empty file number only at site
// ROLK for sections CT and XR; Verify & Print for CT at every site and for XR at
// ROLK.
std::optional<Refusal> fileNumberRefusal(VerifyCommand command,
                                         const QString &site,
                                         const QString &section,
                                         const QString &fileNo);

// What the entry checks read of the window. The status is the one after the
// stale-status correction (a result saved meanwhile).
struct VerifyEntries
{
    QString site;            // gSiteCode
    QString section;         // propRevenueID
    QString status;          // PropRequestStatus: "X", "Y" or "V"
    QString radiologistName; // txtRadiologist
    QString radiologistId;   // txtRadioID
    QString technologistId;  // txtRadTechID
    QString resultText;      // the plain text of txtInterpretation
    // The window holds changes since its load or last save: the text, its
    // formatting, or another field a save writes.
    bool changedSinceSave = false;
    bool requireExamDate = false; // gRequireExamDate
    bool examDateEmpty = false;
    bool withinEditLimit = true; // CheckWithEditCount, read for a verified result
    QString editLimit;           // gResultEdit
};

// The refusal of an edit past the section's edit limit (gResultEdit).
Refusal editLimitRefusal(const QString &editLimit);

// The refusal of every command that verifies a reading that holds nothing, or
// blanks only (such a reading may be kept as a draft); nothing for a reading
// with words.
std::optional<Refusal> readingRefusal(const QString &resultText);

// The entry checks of a verification, in their order: "For Official", the
// reader, the technologist, an empty result, the exam date, an unaltered
// verified result, the edit limit.
std::optional<Refusal> entryRefusal(const VerifyEntries &e);

// The doctor rule. With only-by-radiologist on, the verifier must have a doctor
// record; with same-user editing off as well, only the result's radiologist may
// verify it. Loads the verifier's doctor record (gCurrentDoctorID and the rest).
struct DoctorRule
{
    bool onlyByRadiologist = false; // gResultUpdateOnlyByRadiologist
    bool editSameUser = false;      // gEditResultSameUser
    QString verifierId;             // VerifierID
    QString radiologistName;        // txtRadiologist
    QString radiologistId;          // txtRadioID, the result's radiologist (a doctor code)
};
std::optional<Refusal> doctorRuleRefusal(db::Connection &c, const DoctorRule &rule);

// The sections the active radiology user may verify, as the verify-rights list
// stores them ("|" + section type each); empty without a row.
QString verifyAccess(db::Connection &c, const QString &employeeCode);
// The revenue code of a section type (the first by code); empty when none.
QString revenueOfType(db::Connection &c, const QString &gtype);

// Whether the employee's verify-rights list names the section (its revenue
// code): the list of an active radiology user, each section type in it turned
// into its section's code. The same reading decides the result window's verify
// commands when verify rights by section are on.
bool verifyRightsNameSection(db::Connection &c,
                             const QString &employeeCode,
                             const QString &section);

// Whether the employee may verify results of the section: right 6, and with
// verify rights by section on (gVerifyRightsEnabled) the section's type in the
// employee's active verify-rights list.
std::optional<Refusal> verifierRightsRefusal(db::Connection &c,
                                             const QString &employeeCode,
                                             const QString &section,
                                             bool verifyRightsEnabled);

} // namespace verification
