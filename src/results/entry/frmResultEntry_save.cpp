// frmResultEntry: the window's side of a save: what it hands the save, what it
// keeps after one, the messages of a failed one, and the edit limit.
#include "data/ReleaseFlag.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/frmResultEntry.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/RadioSetup.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Gathers one snapshot of the controls and the form's state, so the save works on plain values and
// never touches the window. SaveResult and SaveRetrieve both use it; a new saved value has to be
// filled in here to reach either.
ResultEntry::SaveRequest frmResultEntry::saveRequest() const
{
    ResultEntry::SaveRequest r;
    r.gtype = m_gtype;
    r.requestNum = m_requestNum;
    r.revenueID = m_revenueID;
    r.examID = RequestExamID;
    r.hospNum = txtHospNo->Text();
    r.admNo = txtAdmNo->Text();
    r.transDate = txtTransDate->Text();
    r.roomNo = txtRoomNo->Text();
    r.controlNum = txtControlNum->Text();
    r.examination = txtTest->Text();
    r.fileNo = txtFileNo->Text();
    r.numCase = txtNumcase->Text();
    r.lastName = txtSname->Text();
    r.firstName = txtFname->Text();
    r.middleName = txtMname->Text();
    r.doctorID = txtDoctorID->Text();
    r.radioID = txtRadioID->Text();
    r.radioID2 = txtRadioID2->Text();
    r.radioID3 = txtRadioID3->Text();
    r.radioID4 = txtRadioID4->Text();
    r.radTechID = txtRadTechID->Text();
    r.resultDate = dtpResultDate->Value();
    r.examDate = dtpExamDate->Value();
    // The formatted and the plain text are read from the same box one after the other, so they
    // describe the same content.
    r.rtf = txtInterpretation->TextRTF();
    r.plain = txtInterpretation->Text();
    r.verifierID = VerifierID;
    r.savedResultCode = SavedResultCode;
    r.actingEmployee = actingEmployee();
    r.verifier1 = Verifier1Value;
    r.verifier2 = Verifier2Value;
    r.saveAsVerified = SaveAsVerified;
    r.useFileNumbers = Setup.useFileNumbers;
    r.loadedFileNum = LoadedFileNum;
    r.reason = txtReasonEdit->Text();
    r.reasonCategory = GetReasonCategory();
    r.otherCategory = txtOtherCategory->Text();
    r.changedSinceLoad = changedSinceSave();
    r.alsoWrite = m_alsoWrite;
    // This is the stamp kept from the last successful save, or whatever was set before one. It
    // goes back with the request, and a save can end in StaleResult.
    r.loadedStamp = LoadedStamp;
    return r;
}

// After a save the server says whether the result is verified: a verified one
// takes no more drafts.
bool frmResultEntry::SaveResult()
{
    try {
        const auto outcome = ResultEntry::saveFirst(appDb(), saveRequest());
        // The kept values change only after saveFirst has returned. If it throws, the old stamp
        // and text stand.
        LoadedStamp = outcome.stamp;
        LoadedResultText = txtInterpretation->Text();
        LoadedFileNum = txtFileNo->Text().trimmed();
        markTextSaved();
        if (StoredProcs::IsResultVerified(appDb(), txtTransNo->Text(), m_gtype)) {
            // The buttons are switched in one direction only: nothing in this method or
            // SaveRetrieve enables drafts again.
            cmdSave->setEnabled(false);
            cmdPrint->setEnabled(false);
            cmdDirectPrintVerify->setEnabled(true);
        }
        return true;
    } catch (...) {
        return saveFailed(std::current_exception(), true);
    }
}

// Saves through saveAgain and also takes over the edit count from the outcome. Otherwise it
// follows the steps of SaveResult, and a failure shows the plainer message box.
bool frmResultEntry::SaveRetrieve()
{
    try {
        const auto outcome = ResultEntry::saveAgain(appDb(), saveRequest());
        LoadedStamp = outcome.stamp;
        LoadedEditCount = qint16(outcome.editCount);
        LoadedFileNum = txtFileNo->Text().trimmed();
        if (StoredProcs::IsResultVerified(appDb(), txtTransNo->Text(), m_gtype)) {
            cmdSave->setEnabled(false);
            cmdPrint->setEnabled(false);
            cmdDirectPrintVerify->setEnabled(true);
        }
        LoadedResultText = txtInterpretation->Text();
        markTextSaved();
        return true;
    } catch (...) {
        return saveFailed(std::current_exception(), false);
    }
}

// A failed save is shown and reported; the typed text stays in the window.
bool frmResultEntry::saveFailed(const std::exception_ptr &error, bool first)
{
    QString text;
    try {
        // Rethrowing is how the type of a stored exception is found. StaleResult brings its own
        // message; everything else goes through errorText.
        std::rethrow_exception(error);
    } catch (const ResultEntry::StaleResult &stale) {
        text = stale.message();
    } catch (...) {
        text = forms::errorText(error);
    }
    if (first) {
        forms::MsgBox(text, forms::vbCritical, forms::systemTitle());
    } else {
        forms::MsgBox(text, forms::vbOKOnly);
    }
    // The result is false in every case, so the callers can return this call directly.
    return false;
}

// The code from an override sign-in, once set, takes the place of the logged-in employee's and
// goes into every later request.
QString frmResultEntry::actingEmployee() const
{
    return m_overrideSignedIn.isEmpty() ? Session::currentEmployeeCode() : m_overrideSignedIn;
}

// Without Setup.loginID it returns true and leaves m_overrideSignedIn alone, so actingEmployee
// does not change. Otherwise the code is taken only after VerifyAdministrator succeeds.
bool frmResultEntry::overrideSignedIn()
{
    if (!Setup.loginID) {
        return true;
    }
    if (!ModFunc::VerifyAdministrator()) {
        return false;
    }
    m_overrideSignedIn = gOverrideEmployeeCode;
    return true;
}

// Tells whether the edit limit still allows a change. No stored row, or an error, gives false.
bool frmResultEntry::CheckWithEditCount()
{
    try {
        const auto rows = appDb().select(u"SELECT COALESCE(EditCount, 0) AS Count FROM"
                                         u" radiology.tbRadiologyResults WHERE RequestNum = ?"
                                         u" AND RevenueID = ?"_s,
                                         {m_requestNum, m_revenueID});
        // Reset first, so a request without a row leaves 0 and not the count of an earlier one.
        LoadedEditCount = 0;
        // An empty limit counts as none left: "0" from here on, for this window.
        if (Setup.resultEdit.isEmpty()) {
            Setup.resultEdit = u"0"_s;
        }
        if (rows.empty()) {
            return false;
        }
        const qint64 count = rows[0][u"Count"_s].toInt();
        // LoadedEditCount is 16 bits wide. A count of 40000 would not fit, so it is thrown as an
        // error, which the catch below shows before returning false.
        if (count > 32767 || count < -32768) {
            throw db::Error(6, u"CheckWithEditCount"_s, u"Overflow"_s);
        }
        LoadedEditCount = qint16(count);
        bool number = false;
        // Text such as "abc" clears the flag and ends as a type mismatch, while " 2.5 " is
        // accepted as 2.5.
        const double limit = Setup.resultEdit.trimmed().toDouble(&number);
        if (!number) {
            throw db::Error(13, u"CheckWithEditCount"_s, u"Type mismatch"_s);
        }
        // The limit itself is still allowed: with a limit of 3, a count of 3 passes and 4 does
        // not. With "0", only a count of 0 or less passes.
        return limit >= double(LoadedEditCount);
    } catch (...) {
        forms::MsgBox(u"Edit count value invalid: "_s + forms::errorText(std::current_exception()),
                      forms::vbOKOnly);
        return false;
    }
}
