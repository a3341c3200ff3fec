// frmResultEntry: the commands that end the work on a result. Draft and Draft &
// Print save a draft; Verify and Verify & Print check the entries, identify the
// verifier and finish in ContinueVerifyPrint; Direct Print/Verify re-verifies a
// verified result and prints it at once; Preview prints or previews by the
// print mode. A save that fails has shown its error: the command stops there.
#include "data/ActivityLog.h"
#include "data/DoctorLookups.h"
#include "data/PatientLookups.h"
#include "data/ReleaseFlag.h"
#include "data/ReportRunner.h"
#include "data/clsFunction.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextBox.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "results/entry/ResultEntryData.h"
#include "results/entry/ResultText.h"
#include "results/entry/frmResultEntry.h"
#include "results/printing/PrintRow.h"
#include "results/printing/ResultPrintCommands.h"
#include "results/verification/VerifierIdentification.h"
#include "results/verification/VerifyChecks.h"
#include "results/verification/frmFingerPrintScan.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Set when the program's globals are initialised, so the boxes here keep the title that
// systemTitle() gave at that moment.
const QString kTitle = forms::systemTitle();
const QString kNoTitle;

// Shows the refusal first and then opens the picker for the entry it asks for. It does not end the
// command: the caller must still return, as ValidateResult() does.
void follow(frmResultEntry &w, const verification::Refusal &refusal)
{
    refusal.show();
    switch (refusal.then) {
    case verification::Refusal::Then::RadiologistPicker:
        w.cmdRadiologist_Click();
        break;
    case verification::Refusal::Then::TechnologistPicker:
        w.cmdRadCode_Click();
        w.txtRadTech->setFocus();
        break;
    case verification::Refusal::Then::Nothing:
        break;
    }
}

} // namespace

// Helpers

void frmResultEntry::logAudit(const QString &text)
{
    // The audit row never stops the command that writes it.
    try {
        // The commands write this row after their save, so an exception let out here would skip
        // what follows, such as the new m_status and the closing of the window. Every exception is
        // therefore caught and goes to the program's log, without a message box.
        appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {actingEmployee(), Setup.sectionForm, text});
    } catch (...) {
        qWarning("The audit row was not written: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
    }
}

// Unlike logAudit(), this catches nothing itself: an exception from the log call goes up to the
// calling command. It also logs under gEmployeeCode, where the audit row uses actingEmployee().
void frmResultEntry::logTrail(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

// Passes at once where the site does not require the date. Only the two draft commands call it;
// ValidateResult() hands the same two values to entryRefusal() instead.
bool frmResultEntry::examDateGiven()
{
    if (gRequireExamDate && dtpExamDate->isEmpty()) {
        forms::MsgBox(u"Please Enter Exam Date."_s, forms::vbInformation, kTitle);
        return false;
    }
    return true;
}

// A name box emptied by hand empties the code kept beside it.
void frmResultEntry::clearUnnamedStaff()
{
    // A box holding only spaces counts as emptied. The commands call this before their staff
    // checks, so a technologist whose name was wiped out is reported as missing and is not saved
    // from the code left behind.
    if (txtRadiologist->Text().trimmed().isEmpty()) {
        txtRadio->clear();
    }
    if (txtRadTech->Text().trimmed().isEmpty()) {
        txtRadTechID->clear();
    }
}

// The result a verification signs, as its sign-in names it.
QString frmResultEntry::verificationSubject() const
{
    // With request 1201, test CHEST and hospital number 77 it reads "Verifying the result of
    // request 1201 (CHEST) of <last name>, <first name>, hospital no. 77."
    return u"Verifying the result of request "_s + txtTransNo->Text().trimmed() + u" ("_s
           + txtTest->Text().trimmed() + u") of "_s + txtSname->Text().trimmed() + u", "_s
           + txtFname->Text().trimmed() + u", hospital no. "_s + txtHospNo->Text().trimmed()
           + u'.';
}

QString frmResultEntry::auditText(const QString &action) const
{
    // For hospital number 77 and admission 5, "SAVE EDITED RESULT" becomes "SAVE EDITED RESULT;
    // HOSPNUM:77 ;IDNUM:5". The box texts go in untrimmed.
    return action + u"; HOSPNUM:"_s + txtHospNo->Text() + u" ;IDNUM:"_s + txtAdmNo->Text();
}

QString frmResultEntry::trailText(const QString &action, const QString &requestWord) const
{
    // The action must end in its own space, as none is added before the hospital number: "... Exam
    // Result of " with 77, "Trans#" and 1201 gives "... Exam Result of 77 and Trans#: 1201; ".
    return action + txtHospNo->Text().trimmed() + u" and "_s + requestWord + u": "_s + txtTransNo->Text() + u"; "_s;
}

// Status X goes to SaveResult(), every other status to SaveRetrieve(). m_status must therefore be
// current before the call: confirmDraftOverSaved() and ValidateResult() move it off X when they
// find that a row has appeared since the window loaded.
bool frmResultEntry::saveByStatus()
{
    return m_status == u"X"_s ? SaveResult() : SaveRetrieve();
}

// A result row saved meanwhile by another window: asks before drafting over it.
bool frmResultEntry::confirmDraftOverSaved()
{
    // The database is asked only at status X; with any other status the window already works on a
    // saved result. No is the default button, so a hasty Enter does not draft over the other
    // window's row.
    if (m_status == u"X"_s && StoredProcs::HasResultVerification(appDb(), txtTransNo->Text(), m_gtype)) {
        if (forms::MsgBox(u"Result has already been drafted."_s + u"\r\n\r\n"_s + u"Proceed on drafting?"_s,
                          forms::vbYesNo | forms::vbInformation | forms::vbDefaultButton2,
                          kTitle)
            == forms::vbNo) {
            return false;
        }
        // From here the result counts as a saved draft: saveByStatus() takes SaveRetrieve(), and
        // the "hasn't been altered" check, which skips status X, now applies.
        m_status = u"Y"_s;
    }
    return true;
}

// A snapshot of the window as it stands, saved or not. cmdPrint1_Click() replaces part of it with
// stored values before printing; the verify commands take it after their save.
ResultPrinting::ResultWindowValues frmResultEntry::printValues() const
{
    ResultPrinting::ResultWindowValues v;
    v.lastName = txtSname->Text();
    v.firstName = txtFname->Text();
    v.middleName = txtMname->Text();
    v.hospNo = txtHospNo->Text();
    v.doctor = txtDoctor->Text();
    v.test = txtTest->Text();
    // -1 means that no option is chosen. The loop stops at the first ticked option, so with option
    // 2 ticked the value is 2; exists() comes first because the control array may lack an index.
    v.civilStatus = -1;
    for (int i = 0; i <= 5; ++i) {
        if (optCivil.exists(i) && optCivil(i).Value()) {
            v.civilStatus = i;
            break;
        }
    }
    v.age = txtAge->Text();
    v.male = optSex.exists(0) && optSex(0).Value();
    v.admNo = txtAdmNo->Text();
    v.transNo = txtTransNo->Text();
    v.transNum = txtTransNum->Text();
    v.roomNo = txtRoomNo->Text();
    v.examDate = dtpExamDate->Value();
    v.interpretationRtf = txtInterpretation->TextRTF();
    // radio and radioId run in parallel: the same index is the same doctor in both. Code that
    // replaces one must replace the other, as cmdPrint1_Click() does.
    v.radio = {txtRadio->Text(), txtRadio2->Text(), txtRadio3->Text(), txtRadio4->Text()};
    v.radioId = {txtRadioID->Text(), txtRadioID2->Text(), txtRadioID3->Text(), txtRadioID4->Text()};
    v.radTechId = txtRadTechID->Text();
    v.address = txtAddress->Text();
    v.telNum = txtTelNum->Text();
    v.fileNo = txtFileNo->Text();
    v.controlNum = txtControlNum->Text();
    v.transDate = txtTransDate->Text();
    v.numCase = txtNumcase->Text();
    v.revenueId = m_revenueID;
    v.gType = m_gtype;
    v.requestNum = m_requestNum;
    v.requestStatus = m_status;
    v.interpretationEquipment = InterpretationEquipment;
    v.selectedVersion = ShownVersion;
    v.transcriberId = TranscriberID;
    // Taken as it stands, with no look-up here. printVerified() and cmdPrint1_Click() call
    // LoadBirthDate() before they build these values.
    v.patientBirthDate = BirthDateText;
    return v;
}

// Draft

void frmResultEntry::cmdSave_Click()
{
    // Each command starts with no remembered override, so a sign-in that ValidateResult() kept for
    // one command does not carry over to the next.
    m_overrideSignedIn.clear();
    runHandler(
        [this] {
            // On false the window stays open with its text, so the user can mend the entry and try
            // again. The list is refreshed before unload(), while the window is still there to do
            // it.
            if (saveDraft()) {
                RefreshStatusList();
                unload();
            }
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, kNoTitle});
}

// Draft's checks, save and logs; false when a check or the save stopped it.
bool frmResultEntry::saveDraft()
{
    // A locked text is another's or read-only: no draft of it.
    if (resultLocked()) {
        return false;
    }
    db::Connection &c = appDb();
    if (!confirmDraftOverSaved()) {
        return false;
    }
    // Asked of the database and not read from m_status, since another window may have verified the
    // request after this one loaded it. It follows the draft question, so the user may answer Yes
    // there and still be stopped here.
    if (StoredProcs::IsResultVerified(c, txtTransNo->Text(), m_gtype)) {
        forms::MsgBox(u"Request has already been verified. Please refresh list."_s,
                      forms::vbCritical);
        return false;
    }
    if (!examDateGiven()) {
        return false;
    }
    // A draft has no verifier; an id left from an earlier verify attempt in this window must not
    // stay with it.
    VerifierID.clear();
    clearUnnamedStaff();
    // Who must be named depends on site and section. Sections P4 and NU need only txtRadioID, C1
    // needs nobody, and the others need a radiologist and, except at ROLK, a technologist too.
    // Each refusal opens the picker for the missing entry.
    if (gSiteCode != u"DOVRAN"_s) {
        const bool nucMed = m_revenueID == u"P4"_s || m_revenueID == u"NU"_s;
        if (nucMed && txtRadioID->Text().isEmpty()) {
            forms::MsgBox(u"Please fill up the entry for the NucMed Physician."_s,
                          forms::vbInformation);
            cmdRadiologist_Click();
            return false;
        }
        if (!nucMed && m_revenueID != u"C1"_s) {
            if (txtRadioID->Text().isEmpty()) {
                forms::MsgBox(u"Please fill up the entry for the RADIOLOGIST."_s,
                              forms::vbInformation);
                cmdRadiologist_Click();
                return false;
            }
            if (gSiteCode != u"ROLK"_s && txtRadTechID->Text().isEmpty()) {
                forms::MsgBox(u"Please fill up the entry for the Radiologic Technologist."_s,
                              forms::vbInformation);
                cmdRadCode_Click();
                txtRadTech->setFocus();
                return false;
            }
        }
    }
    if (txtInterpretation->Text().isEmpty()) {
        forms::MsgBox(
            u"No result has been inputed. Please input result and continue saving the result."_s,
            forms::vbInformation);
        return false;
    }
    // At status X nothing is saved yet, so even an untouched text may be drafted. With any other
    // status an unchanged result is refused, which avoids a save that would alter nothing.
    if (m_status != u"X"_s && !changedSinceSave()) {
        forms::MsgBox(u"The result hasn't been altered. Unable to continue saving the result."_s,
                      forms::vbInformation);
        return false;
    }
    // Comes after the entry checks, so it is reached only for a draft that could otherwise be
    // saved.
    if (!overrideSignedIn()) {
        return false;
    }
    // Set before every save, because the flag outlives a command: Direct Print/Verify leaves it
    // true and the window open, and a draft saved next would otherwise still carry it.
    SaveAsVerified = false;
    if (!saveByStatus()) {
        return false;
    }
    logAudit(u"Click Save as Draft for patient"_s + txtHospNo->Text() + u" ;IDNUM:"_s
             + txtAdmNo->Text());
    logTrail(trailText(u"Click Save as Draft for patient "_s, u"Trans#"_s));
    // The text just saved becomes the new baseline, and status Y sends the next save to
    // SaveRetrieve().
    LoadedResultText = txtInterpretation->Text();
    m_status = u"Y"_s;
    return true;
}

// Verify

void frmResultEntry::cmdSaveVerify_Click()
{
    m_overrideSignedIn.clear();
    // The file number is checked before the pending flags are touched, so a refusal here leaves
    // them as they were.
    if (const auto refusal = verification::fileNumberRefusal(verification::VerifyCommand::Verify, gSiteCode,
                                                             m_revenueID, txtFileNo->Text())) {
        refusal->show();
        return;
    }
    // ValidateResult() takes no arguments and reads these two flags when it reaches the tail. They
    // stay set if the tail stops for a reason and are cleared only once the tail has finished.
    PendingVerify = true;
    PendingPrint = false;
    ValidateResult();
}

void frmResultEntry::cmdPrintVerify_Click()
{
    m_overrideSignedIn.clear();
    // Set before the file number check, so a refusal leaves both true. That carries nothing into a
    // later Verify, as each of the two commands sets both flags anew before ValidateResult().
    PendingVerify = true;
    PendingPrint = true;
    if (const auto refusal = verification::fileNumberRefusal(verification::VerifyCommand::VerifyAndPrint,
                                                             gSiteCode, m_revenueID, txtFileNo->Text())) {
        refusal->show();
        return;
    }
    ValidateResult();
}

// Works from cheap checks to costly ones: the entries, the doctor rule for the signed-in user, the
// identification, and the doctor rule again for the person identified. Only then does the tail
// save, print and close. Each failure returns before the save.
void frmResultEntry::ValidateResult()
{
    runHandler(
        [this] {
            db::Connection &c = appDb();
            const QString official = txtRadiologist->Text().trimmed();
            if (official == u"For Official"_s || official == u"FOR OFFICIAL"_s) {
                forms::MsgBox(u"Please change the 'For Official' to RADIOLOGIST."_s, forms::vbCritical);
                return;
            }
            // A row saved meanwhile by another window changes the status without a question. If
            // that row is verified the status becomes V, so the edit limit and the reason for the
            // edit now apply to this user as well.
            if (m_status == u"X"_s && StoredProcs::HasResultVerification(c, txtTransNo->Text(), m_gtype)) {
                m_status = StoredProcs::IsResultVerified(c, txtTransNo->Text(), m_gtype) ? u"V"_s : u"Y"_s;
            }
            clearUnnamedStaff();
            verification::VerifyEntries e;
            e.site = gSiteCode;
            e.section = m_revenueID;
            e.status = m_status;
            e.radiologistName = txtRadiologist->Text();
            e.radiologistId = txtRadioID->Text();
            e.technologistId = txtRadTechID->Text();
            e.resultText = txtInterpretation->Text();
            e.changedSinceSave = changedSinceSave();
            e.requireExamDate = gRequireExamDate;
            e.examDateEmpty = dtpExamDate->isEmpty();
            // Thanks to the short circuit, CheckWithEditCount() runs only for a result that is
            // already verified; any other status counts as within the limit.
            e.withinEditLimit = m_status != u"V"_s || CheckWithEditCount();
            e.editLimit = Setup.resultEdit;
            if (const auto refusal = verification::entryRefusal(e)) {
                follow(*this, *refusal);
                return;
            }
            // The signed-in user stands in as verifier for the first doctor check, so someone the
            // rule excludes is refused before any finger or password is asked for.
            VerifierID = Session::currentEmployeeCode();
            if (!doctorRuleHolds(VerifierID)) {
                return;
            }
            verification::IdentifyRequest request;
            request.byFingerPrint = Setup.verifyByFingerPrint;
            request.byPassword = Setup.verifyByPassword;
            request.loginId = Setup.loginID;
            request.verifierId = VerifierID;
            request.currentEmployee = Session::currentEmployeeCode();
            request.passwordDeptCode = Setup.sectionRevenueID;
            request.section = m_revenueID;
            request.verifyRightsEnabled = gVerifyRightsEnabled;
            request.subject = verificationSubject();
            const auto found = verification::identifyVerifier(c, request);
            if (!found.accepted) {
                if (found.route == verification::Route::Fingerprint) {
                    RefreshStatusList();
                }
                return;
            }
            // The person a finger or a password identified verifies only under
            // the doctor rule too; the administrator's override stands for itself.
            if (found.route != verification::Route::Administrator && !doctorRuleHolds(found.verifierId)) {
                return;
            }
            // From here VerifierID is the person who was identified, who may be someone other than
            // the signed-in user set above.
            VerifierID = found.verifierId;
            if (found.route == verification::Route::Administrator && Setup.loginID) {
                m_overrideSignedIn = found.verifierId;
            }
            // The follow-up reads the request as it stood at the verification:
            // the tail closes the window.
            const bool firstVerification = m_status != u"V"_s;
            const QString refNum = RequestRefNum;
            const QString examID = RequestExamID;
            const QString trail = trailText(u"Click Print and Verify Exam Result of "_s, u"Trans#"_s);
            // The supplies go to the stock card once, when a result is first
            // verified, in the transaction of its verified save: a failed
            // posting takes the verification back with it, and a save that
            // leaves the result unverified posts nothing.
            if (found.route == verification::Route::Administrator && firstVerification) {
                // The request's two ids are captured by value, from the moment of the
                // verification. The check inside runs as part of the save and reads the status
                // just written, so a save that did not verify posts nothing.
                m_alsoWrite = [this, refNum, examID] {
                    if (StoredProcs::IsResultVerified(appDb(), txtTransNo->Text(), m_gtype)) {
                        postSupplies(refNum, examID);
                    }
                };
            }
            const TailOutcome tail = ContinueVerifyPrint(PendingVerify, PendingPrint);
            // Dropped straight after the tail so that a later save from this window cannot post
            // the supplies again. A tail that stops for a reason loses nothing by it: that happens
            // only at status V, for which no posting was set up.
            m_alsoWrite = nullptr;
            if (tail == TailOutcome::SaveFailed) {
                return;
            }
            if (found.route == verification::Route::Administrator) {
                logTrail(trail);
            }
            if (found.route != verification::Route::Fingerprint) {
                RefreshStatusList();
            }
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, kNoTitle});
}

// The verification tail

frmResultEntry::TailOutcome frmResultEntry::ContinueVerifyPrint(bool blnVerify, bool blnPrint)
{
    // A reason is asked only when verifying over a result already at V, with the setting on and
    // the box blank or only spaces. The check precedes the save, so nothing is written while the
    // panel waits.
    if (blnVerify && Setup.reasonEdit && m_status == u"V"_s && txtReasonEdit->Text().trimmed().isEmpty()) {
        // Records which command is waiting for the reason; Direct Print/Verify sets its own value
        // before it shows the same panel.
        m_reasonFor = ReasonFor::Verification;
        showReasonPanel();
        return TailOutcome::ReasonAsked;
    }
    if (blnVerify) {
        SaveAsVerified = true;
        // Saving comes before printing: when the save fails the tail returns here and no paper
        // comes out.
        if (!saveByStatus()) {
            return TailOutcome::SaveFailed;
        }
        logAudit(auditText(u"SAVE EDITED RESULT"_s));
        logTrail(trailText(u"Click Save and Verify Retrieve and Inquiry Result: "_s, u"Trans#"_s));
        // Both draft buttons go off as soon as the verified save is through, before the printing
        // starts, so that no draft is begun over it in the meantime.
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
    }
    if (blnPrint) {
        printVerified();
    }
    PendingPrint = false;
    PendingVerify = false;
    m_status = u"V"_s;
    LoadedResultText = txtInterpretation->Text();
    logAudit(auditText(u"SAVE/PRINT EDITED RESULT"_s));
    logTrail(trailText(u"Click Print and Verify Exam Result of "_s, u"Trans#"_s));
    LoadVersions();
    unload();
    return TailOutcome::Finished;
}

// The verified result's print: the formatted report, or the print row and the
// print mode's road.
void frmResultEntry::printVerified()
{
    db::Connection &c = appDb();
    // Every printed result carries the birth date, read when it prints.
    LoadBirthDate();
    const auto v = printValues();
    const auto o = printOptions();
    // The formatted report gets its values directly and returns here; the print row is written
    // only for the unformatted roads below.
    if (o.resultFormatted) {
        ResultPrinting::PrintFormattedResult(c, v, o);
        return;
    }
    ResultPrinting::writeVerifyPrintRow(c, v, o, ResultPrinting::PrintRoad::VerifyPrint);
    // Print mode 0 prints the report at once; the other modes take the same road as Preview, but
    // with the window's values, which were just saved.
    if (o.printMode == 0) {
        ResultPrinting::PrintResultReport(c, v, o, o.actingEmployee);
    } else {
        ResultPrinting::cmdPrint1_Click(c, v, o, page);
    }
}

// Direct Print/Verify

void frmResultEntry::cmdDirectPrintVerify_Click()
{
    m_overrideSignedIn.clear();
    runHandler(
        [this] {
            db::Connection &c = appDb();
            if (txtRadioID->Text().isEmpty()) {
                // The section decides only the wording here: a radiologist or physician id is
                // required in all of them, also in those where a draft may go without.
                const bool nucMed = m_revenueID == u"P4"_s || m_revenueID == u"NU"_s;
                forms::MsgBox(nucMed ? u"Please fill up the entry for the NucMed Physician."_s
                                     : u"Please fill up the entry for the RADIOLOGIST."_s,
                              forms::vbOKOnly | forms::vbInformation);
                return;
            }
            if (const auto refusal = verification::readingRefusal(txtInterpretation->Text())) {
                refusal->show();
                return;
            }
            if (!verification::VerifyThumbPrint(frmFingerPrintScan::shared(), VerifierID)) {
                forms::MsgBox(u"Fingerprint is not accepted. Unable to continue verifying the result."_s,
                              forms::vbOKOnly | forms::vbExclamation);
                return;
            }
            // An accepted check can leave the id empty. The acting employee then stands as
            // verifier, so that the rights check and the doctor rule below have somebody to judge.
            if (VerifierID.isEmpty()) {
                VerifierID = actingEmployee();
            }
            if (const auto refusal
                = verification::verifierRightsRefusal(c, VerifierID, m_revenueID, gVerifyRightsEnabled)) {
                refusal->show();
                return;
            }
            if (!doctorRuleHolds(VerifierID)) {
                return;
            }
            // An edit of a verified result counts against the edit limit and
            // waits for its reason, as it does through Verify.
            const auto stored = ResultEntry::readStored(c, m_revenueID, m_requestNum);
            // It is an edit only if a row exists, that row is verified, and the window would
            // change it. A plain reprint of an unchanged verified result is therefore neither held
            // to the limit nor asked for a reason. The first test also guards the dereferences
            // after it.
            const bool edit = stored && stored->verified && ResultEntry::changesVerifiedResult(*stored, saveRequest());
            if (edit && !CheckWithEditCount()) {
                verification::editLimitRefusal(Setup.resultEdit).show();
                return;
            }
            if (edit && Setup.reasonEdit && txtReasonEdit->Text().trimmed().isEmpty()) {
                m_reasonFor = ReasonFor::DirectPrintVerify;
                showReasonPanel();
                return;
            }
            finishDirectPrintVerify();
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, kTitle});
}

// The re-save as verified, its audit row and trail entry, and the report on
// paper for a user whose report type allows printing. The window stays open.
void frmResultEntry::finishDirectPrintVerify()
{
    db::Connection &c = appDb();
    SaveAsVerified = true;
    // Calls SaveRetrieve() directly and not saveByStatus(), so m_status plays no part on this
    // road. On failure the reason stays in its box for another try.
    if (!SaveRetrieve()) {
        return;
    }
    // The reason went with the version just kept; the next edit asks again.
    txtReasonEdit->clear();
    for (const int i : chkClassification.indexes()) {
        chkClassification(i).setValue(0);
    }
    const auto o = printOptions();
    if (!o.resultFormatted) {
        ResultPrinting::writeVerifyPrintRow(c, printValues(), o, ResultPrinting::PrintRoad::DirectVerify);
    }
    logAudit(auditText(u"SAVE/PRINT EDITED RESULT"_s));
    logTrail(trailText(u"Click Print and Verify Exam Result of "_s, u"Request"_s));
    LoadBirthDate();
    printDirectVerified();
    unsetCursor();
}

// Runs after the verified save, so the refusal for lack of access stops only the paper; the
// verification stands.
void frmResultEntry::printDirectVerified()
{
    const auto o = printOptions();
    if (ResultPrinting::decideReportType(appDb(), printValues(), o).type != u"PRINTRESULT"_s) {
        forms::MsgBox(u"Direct Printing Cancelled. (No Access)"_s, forms::vbInformation, kTitle);
        return;
    }
    if (o.resultFormatted) {
        // The report's parameters go by position, so the empty strings hold their places and must
        // stay when the list is changed.
        ModFunc::LoadAndPrintReport(ModFunc::ReportPath(u"RadioResult_Formatted.rpt"_s), u"RADIOLOGY"_s,
                                    {txtTransNo->Text(), m_revenueID, ShownVersion, QString(), gCompanyName,
                                     gCompanyAddress, o.userInitials, txtAdmNo->Text(), QString()});
        return;
    }
    // This is the unformatted case, for which finishDirectPrintVerify() wrote the print row
    // beforehand.
    ModFunc::LoadAndPrintReport(ModFunc::ReportPath(u"RadioResult.rpt"_s), u"RADIOLOGY"_s,
                                {Setup.sectionName, gCompanyName, gCompanyAddress, o.actingEmployee,
                                 txtAdmNo->Text(), BirthDateText});
}

// The doctor rule of the section for a verifier: told and false when it fails.
bool frmResultEntry::doctorRuleHolds(const QString &verifier)
{
    // The braces fill the rule's input by position: the two settings, the verifier, then the
    // radiologist's name and id. A new member or a changed order there must be matched here.
    const auto refusal = verification::doctorRuleRefusal(
        appDb(), {Setup.resultUpdateOnlyByRadiologist, Setup.editResultSameUser, verifier, txtRadiologist->Text(),
                  txtRadioID->Text()});
    if (refusal) {
        refusal->show();
        return false;
    }
    return true;
}

// Starts from the program-wide options and lays the section's own settings over them. It is built
// afresh on each call, so a caller that needs consistent options within one print keeps its copy,
// as printVerified() does.
ResultPrinting::PrintOptions frmResultEntry::printOptions() const
{
    auto o = ResultPrinting::PrintOptions::fromProgram();
    o.resultFormatted = Setup.resultFormatted;
    o.sectionForm = Setup.sectionForm;
    o.resultTable = Setup.resultTable;
    o.actingEmployee = actingEmployee();
    return o;
}

// Draft & Print

bool frmResultEntry::draftStaffAtDovran()
{
    // The reverse of saveDraft(): only DOVRAN requires the staff here. Elsewhere the doctor match
    // in cmdPrint_Click() still needs one of the first two radiologist codes filled in.
    if (gSiteCode != u"DOVRAN"_s) {
        return true;
    }
    if (txtRadioID->Text().isEmpty()) {
        forms::MsgBox(u"Please fill up the entry for the RADIOLOGIST. "_s, forms::vbOKOnly | forms::vbQuestion);
        cmdRadiologist_Click();
        return false;
    }
    if (txtRadTechID->Text().isEmpty()) {
        forms::MsgBox(u"Please fill up the entry for the Radiologic Technologist."_s,
                      forms::vbOKOnly | forms::vbInformation);
        cmdRadCode_Click();
        txtRadTech->setFocus();
        return false;
    }
    return true;
}

void frmResultEntry::cmdPrint_Click()
{
    m_overrideSignedIn.clear();
    runHandler(
        [this] {
            // A locked text is another's or read-only: no draft of it.
            if (resultLocked()) {
                return;
            }
            db::Connection &c = appDb();
            if (!confirmDraftOverSaved()) {
                return;
            }
            if (!examDateGiven()) {
                return;
            }
            VerifierID.clear();
            clearUnnamedStaff();
            if (!draftStaffAtDovran()) {
                return;
            }
            if (m_status != u"X"_s && !changedSinceSave()) {
                forms::MsgBox(u"The result hasn't been altered. Unable to continue saving the result."_s,
                              forms::vbOKOnly | forms::vbInformation);
                return;
            }
            if (txtInterpretation->Text().isEmpty()) {
                forms::MsgBox(u"No result has been inputed. Please input result and continue saving the result."_s,
                              forms::vbOKOnly | forms::vbInformation);
                return;
            }
            if (!overrideSignedIn()) {
                return;
            }
            SaveAsVerified = false;
            // Ends by a match, or by any answer other than Yes, which leaves the draft unsaved.
            // With codes 40 and 12 in the first two radiologist boxes, a user whose doctor code is
            // 12 passes and one with code 15 is asked again. Yes repeats the whole look-up.
            for (;;) {
                // Read afresh: a doctor left from an earlier look-up must not
                // pass a user who is none.
                StoredProcs::ClearCurrentDoctor();
                QString employee = Session::currentEmployeeCode();
                StoredProcs::LoadCurrentDoctor(c, employee);
                // Only a doctor code matches: a user without one is no empty
                // resident or radiologist.
                if (!gCurrentDoctorID.isEmpty()
                    && (gCurrentDoctorID == txtRadioID2->Text().trimmed()
                        || gCurrentDoctorID == txtRadioID->Text().trimmed())) {
                    break;
                }
                if (forms::MsgBox(u"ID Mismatched. Try Again?"_s, forms::vbYesNo | forms::vbExclamation, kTitle)
                    != forms::vbYes) {
                    return;
                }
            }
            if (!saveByStatus()) {
                return;
            }
            logAudit(auditText(u"SAVE EDITED RESULT"_s));
            logTrail(trailText(u"Click Print and Verify Exam Result of "_s, u"Trans#"_s));
            // Must precede the print call, which asks changedSinceSave() and would otherwise
            // measure against the text from before this save.
            LoadedResultText = txtInterpretation->Text();
            // Prints from the row just saved. If the user cancels in there, control still comes
            // back here: the draft stays saved, the list is refreshed and the window closes.
            cmdPrint1_Click();
            m_status = u"Y"_s;
            RefreshStatusList();
            unload();
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
}

// Preview

void frmResultEntry::cmdPrint1_Click()
{
    // The preview prints the stored result: a result never saved has nothing
    // to show but the hospital's header.
    const auto stored = ResultEntry::readStored(appDb(), m_revenueID, m_requestNum);
    if (!stored) {
        forms::MsgBox(u"The result has not been saved yet. Save it first, then preview it."_s,
                      forms::vbInformation);
        return;
    }
    // What was changed since the last save (the reading, its formatting, a
    // date, a name, a number) is no part of the result: it never goes on
    // paper, least of all under a verified result's sign-off, and a print
    // that releases the result releases what is stored.
    if (changedSinceSave()
        && forms::MsgBox(u"The result has changes that are not saved, and the preview shows the"
                         u" result as it was last saved.\r\n\r\nPreview the saved result?"_s,
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         kTitle)
               != forms::vbYes) {
        return;
    }
    // A preview verifies nothing, so no verifier id from an earlier attempt goes along with it.
    VerifierID.clear();
    LoadBirthDate();
    auto v = printValues();
    // The window's values are the base, and the stored ones are laid over them. The stored text is
    // kept escaped and must be unescaped before it can be printed as RTF.
    v.interpretationRtf = ResultText::unescapeRtf(stored->rtf);
    // The names signing the paper are the stored ones too.
    const QString storedIds[] = {stored->radioID, stored->radioID2, stored->radioID3, stored->radioID4};
    // storedIds must keep the order of v.radioId, and have no fewer entries. With 12 and an empty
    // id stored, and 12 and 40 in the window, the first pair stays as it is while the second loses
    // both id and name.
    for (std::size_t i = 0; i < v.radioId.size(); ++i) {
        if (storedIds[i] != v.radioId[i].trimmed()) {
            v.radioId[i] = storedIds[i];
            // A name is looked up only for an id that differs and is not empty; an unchanged id
            // keeps the name the window shows.
            v.radio[i] = storedIds[i].isEmpty()
                             ? QString()
                             : ResultEntryData::DoctorShownName(appDb(), storedIds[i]);
        }
    }
    v.radTechId = stored->radTechID;
    v.examDate = stored->examDate;
    v.numCase = stored->numCase;
    // The file number comes from LoadedFileNum and not from the box, so a number typed since then
    // stays off the paper.
    v.fileNo = LoadedFileNum;
    // The namespace is needed: this is the printing function of the same name, not a call back
    // into this method.
    ResultPrinting::cmdPrint1_Click(appDb(), v, printOptions(), page);
}
