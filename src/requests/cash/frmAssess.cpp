/*
 * Runs the assessment entry window: it loads the section's mark-ups and options, finds a patient,
 * fills the header and checks the entry. A search turns the boxes into a key, asks the shared
 * gAssessInfo object for the patient and, when that fails, lets the clerk pick from
 * frmPatientList. The header is then copied from gAssessInfo, so no other lookup may use that
 * object in between. The exams are open only while a found patient stands in the header, as a
 * changed surname drops the patient again. commandMayStart gathers the checks a command has to
 * pass.
 */
#include "requests/cash/frmAssess.h"

#include "data/ChargeSlipNumbers.h"
#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "data/RequestLookups.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "lookups/clsAssessInfo.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "pricing/MarkUpController.h"
#include "pricing/MarkUpData.h"
#include "requests/cash/AssessData.h"
#include "requests/chargeentry/EmailChecks.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Saved captions are stored under these two names; changing either leaves them behind and brings
// the defaults back.
const QString kStoreApp = u"TORVIKRADIOLOGY"_s;
const QString kStoreSection = u"FORMASSESS"_s;

bool assessReadsAsNumber(const QString &text)
{
    // Blanks around the text are ignored and an empty text is no number. A group comma is not
    // accepted: " 1024 " reads as a number, "1,024" does not.
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

namespace cash {

// Picks the surest thing to search by: a walk-in's hospital number, then a usable visit number,
// then the typed text. field is 2 for a number and 3 for other text. With nothing filled in, text
// comes back empty and the caller must not search. A walk-in with hospital number 5012, visit CASH
// and CRUZ typed gives kind 1, field 2 and text 5012.
PatientSearchKey patientSearchKey(PatientType type,
                                  const QString &hospNum,
                                  const QString &idNum,
                                  const QString &typed)
{
    PatientSearchKey key;
    key.listKind = type == PatientType::Walkin ? 1 : type == PatientType::Confined ? 3 : 4;
    if (type == PatientType::Walkin && !hospNum.isEmpty()) {
        key.text = hospNum;
        key.field = 2;
    } else if (idNum != u"CASH" && idNum.size() > 1) {
        // CASH is what the header shows for a walk-in picked from the list; it is the same for
        // each of them, so it cannot find one. A single character is passed over too.
        key.text = idNum;
        key.field = 2;
    } else {
        key.text = typed;
        // Typed 1024 goes to field 2, CRUZ to field 3. The T and the B count only as capitals.
        const bool number
            = typed.startsWith(u'T') || typed.endsWith(u'B') || assessReadsAsNumber(typed);
        key.field = number ? 2 : 3;
    }
    return key;
}

} // namespace cash

frmAssess::~frmAssess() = default;

cash::PatientType frmAssess::patientType() const
{
    if (optWalkin->isChecked()) {
        return cash::PatientType::Walkin;
    }
    return optConfined->isChecked() ? cash::PatientType::Confined : cash::PatientType::Reg;
}

// Load, activation, closing

void frmAssess::Form_Load()
{
    // A hand-over that wants a search on the first activation has to raise this after the load,
    // because it is taken down here.
    m_searchNow = false;
    m_saved = false;
    fraFileNumber->section = gRevenueID; // the window's own, whatever its lines switch to
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Assessment Entry; "_s);
    ModFunc::LimitToColumns(appDb(),
                            u"billing"_s,
                            u"tbCashAssessment"_s,
                            {{txtDoctorID, u"DoctorID"_s},
                             {txtDoctor, u"DoctorName"_s},
                             {txtRadTechID, u"RadTechID"_s}});
    if (const auto option = pricing::GetMarkUpOptions(appDb(), gRevenueID)) {
        m_portable = *option;
    }
    LastRoomClass.clear();
    InitGrid();
    optWalkin->setVisible(gAllowWalkInEntry != u"False");
    // On false the window is already closing, so the rest of the load is skipped.
    if (!EvaluateMarkUps()) {
        return;
    }
    // The walk-in option shows only when both gAllowWalkInEntry and gWalkIn let it, so this hide
    // has to come after the setVisible above.
    if (!gWalkIn) {
        optWalkin->hide();
    }
    if (gColorScheme) {
        lookups::paintBand(Shape2, Label6);
    }
    if (!gUseFileNumbers) {
        fraFileNumber->setEnabled(false);
        fraFileNumber->hide();
    }
    readCaptions();
    patientTypeCmb->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(gEmailResultsEnabled);
    cmdRequestQuotation->setVisible(gSiteCode == u"BAXU");
    const bool gx = gSiteCode == u"GX";
    frRad->setVisible(gx);
    // fillHeaderFromLookup opens the exams once a patient is found; txtSname_Change closes them
    // again.
    fraExams->setEnabled(false);
}

// Coming back from a dialog is an activation too: the hand-over's search runs
// once, so the flag is taken down before the search it starts.
void frmAssess::Form_Activate()
{
    if (txtSname->isEnabled()) {
        txtSname->setFocus();
    }
    if (m_searchNow) {
        m_searchNow = false;
        cmdFind_Click();
    }
}

void frmAssess::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Assessment Entry; "_s);
    // The idle lock asks nobody: its notice has said the entry is lost.
    if (UnloadMode != forms::vbAppTaskManager && !txtSname->text().isEmpty() && !m_saved) {
        // An entry counts as begun once a surname is there. An answer other than yes keeps the
        // window open through Cancel.
        if (forms::MsgBox(
                u"Abandon current entry?"_s, forms::vbYesNo | forms::vbQuestion, QString())
            != forms::vbYes) {
            Cancel = 1;
        }
    }
}

void frmAssess::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Assessment Entry; "_s);
    unload();
}

// The section's mark-ups; false (after saying so and closing) when the section
// has none set up.
bool frmAssess::EvaluateMarkUps()
{
    const db::Rows rows = appDb().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, gRevenueID});
    if (rows.empty()) {
        forms::MsgBox(u"There was a problem loading markup values under revenue '"_s + gRevenueID
                          + u"' .Please contact IT Department for setting assistance."_s,
                      forms::vbOKOnly,
                      QString());
        unload();
        return false;
    }
    m_markUps->setSettings(pricing::markUpSettingsFromRow(rows.front()));
    m_markUps->evaluate(pricing::markUpEnvironment(appDb(), QString()));
    return true;
}

// Patient types

QString frmAssess::captionKey(const forms::OptionButton *option, QString *defaultCaption) const
{
    // readCaptions and opt_DblClick both take key and default from here. Were the keys to differ,
    // a caption saved by one would not be found by the other.
    if (option == optWalkin) {
        *defaultCaption = u"OPD CASH"_s;
        return u"OPDCASHOPTION"_s;
    }
    if (option == optConfined) {
        *defaultCaption = u"INPATIENT"_s;
        return u"IPD"_s;
    }
    *defaultCaption = u"OUTPATIENT"_s;
    return u"OPD"_s;
}

void frmAssess::readCaptions()
{
    for (auto *option : {optWalkin, optReg, optConfined}) {
        QString defaultCaption;
        const QString key = captionKey(option, &defaultCaption);
        option->setText(store::GetSetting(kStoreApp, kStoreSection, key, defaultCaption));
    }
}

void frmAssess::opt_Click()
{
    ClearEntry();
    txtSname->setFocus();
}

void frmAssess::opt_DblClick(forms::OptionButton *option)
{
    const QString answer = forms::InputBox(u"Set option description :"_s, kTitle, QString());
    QString defaultCaption;
    const QString key = captionKey(option, &defaultCaption);
    if (!answer.isEmpty()) {
        store::SaveSetting(kStoreApp, kStoreSection, key, answer);
    }
    // Read back rather than set from the answer: an empty answer saves nothing, and the button
    // then keeps the stored caption or the default.
    option->setText(store::GetSetting(kStoreApp, kStoreSection, key, defaultCaption));
}

void frmAssess::ClearEntry()
{
    txtIDNum->setText(QString());
    txtFname->setText(QString());
    txtMname->setText(QString());
    txtDoctorID->setText(QString());
    txtDoctor->setText(QString());
    txtSname->setText(QString());
    txtSname->setFocus();
    txtAge->setText(QString());
    grdTable->setRows(1);
    InitGrid();
    txtGross->setText(QString());
}

void frmAssess::InitGrid()
{
    // The set-up flags are read at each call, so clearing the entry also takes up a change made to
    // them since the load.
    m_grid.init({gFilm, gFilmStockCard, gEnableRadioPF, false});
}

// Patient search

void frmAssess::cmdFind_Click()
{
    const cash::PatientSearchKey key = cash::patientSearchKey(
        patientType(), txtHospNum->text(), txtIDNum->text(), txtSname->text());
    if (key.text.isEmpty()) {
        forms::MsgBox(u"Enter search text."_s, forms::vbOKOnly, QString());
        return;
    }
    clsAssessInfo &info = gAssessInfo();
    if (info.PatientInformationFound(qint16(key.listKind), qint16(key.field), key.text)) {
        fillHeaderFromLookup(false);
    } else {
        forms::Form &list = forms::defaultInstance(u"frmPatientList"_s, this);
        forms::setInput(list, u"ListOption"_s, key.listKind);
        forms::setInput(list, u"ComboBoxEnable"_s, false);
        forms::setInput(list, u"SearchString"_s, txtSname->text());
        forms::setInput(list, u"SearchField"_s, key.field);
        forms::showModal(list);
        QString kind = forms::result(list, u"SearchOption1"_s).toString();
        if (kind.isEmpty()) {
            kind = u"1"_s;
        }
        const QString idNumber = forms::result(list, u"Idnumber"_s).toString();
        // Only a number is taken from the list's pick, so the patient is looked up once more to
        // fill gAssessInfo. If that finds nobody, the header stays as it is.
        if (info.PatientInformationFound(qint16(kind.toInt()), 2, idNumber)) {
            fillHeaderFromLookup(true);
        }
    }
    // Only a patient with a hospital number and no file number yet goes on to a new one. This has
    // to follow the header fill, which puts in both.
    if (gUseFileNumbers && !txtHospNum->text().trimmed().isEmpty()
        && txtFileNumber->text().trimmed().isEmpty()) {
        fraFileNumber->CmdNewFileNo_Click();
    }
    if (gEmailResultsEnabled) {
        readEmailAddresses();
    }
}

void frmAssess::fillHeaderFromLookup(bool fromList)
{
    const clsAssessInfo &info = gAssessInfo();
    // The surname goes in first: when its change handler runs on the assignment, it blanks the
    // number and name boxes and closes the exams. Anything filled earlier would be lost.
    txtSname->setText(info.LastName());
    txtFname->setText(info.FirstName());
    txtHospNum->setText(info.HospNumber());
    txtIDNum->setText(fromList && optWalkin->isChecked() ? u"CASH"_s : info.Idnumber());
    txtMname->setText(info.MiddleName());
    txtAge->setText(info.Age());
    if (gUseFileNumbers && !fromList) {
        // ownSection, not gRevenueID: lines may switch the current section, while the file number
        // belongs to the section the window was opened for.
        txtFileNumber->setText(
            ModFunc::GetFileNum(appDb(), fraFileNumber->ownSection(), txtHospNum->text().trimmed()));
    }
    fraExams->setEnabled(true);
    txtDoctorID->setText(info.ReqDocID());
    txtDoctor->setText(info.ReqDocName());
    if (gUseFileNumbers && fromList) {
        txtFileNumber->setText(
            ModFunc::GetFileNum(appDb(), fraFileNumber->ownSection(), txtHospNum->text().trimmed()));
    }
    moveToGrid();
}

void frmAssess::readEmailAddresses()
{
    const QStringList addresses = cash::storedEmailAddresses(appDb(), txtHospNum->text());
    for (int i = 0; i < addresses.size() && i < 3; ++i) {
        fraEmail->txtEmailAdd(i).setText(addresses.at(i));
    }
}

void frmAssess::moveToGrid()
{
    if (grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

void frmAssess::txtSname_Change()
{
    // The numbers belong to the patient found before. patientSearchKey prefers them to the typed
    // text, so left in place they would bring back the old patient whatever surname is typed.
    txtIDNum->setText(QString());
    txtHospNum->setText(QString());
    txtFname->setText(QString());
    txtMname->setText(QString());
    fraExams->setEnabled(false);
}

void frmAssess::txtSname_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows the key, so Return is not also handled by the box.
        KeyAscii = 0;
        cmdFind_Click();
        return;
    }
    if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        cmdClose_Click();
        return;
    }
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
}

void frmAssess::txtSname_GotFocus()
{
    lblnote(0).show();
    lblnote(1).show();
}

void frmAssess::txtSname_LostFocus()
{
    lblnote(0).hide();
    lblnote(1).hide();
}

void frmAssess::txtFname_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn && txtMname->isVisible()) {
        txtMname->setFocus();
    }
}

void frmAssess::txtMname_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        moveToGrid();
    }
}

// Without outside doctors the code "0" (no doctor) cannot be typed on its own;
// a code that merely contains a 0 is a code like any other.
void frmAssess::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // With gOutsideDoctors on, 0 has no record to look up, so the clerk goes on to the name
        // box; in other cases Return opens the doctor search.
        if (txtDoctorID->text().trimmed() != u"0" || !gOutsideDoctors) {
            cmdDoctor_Click();
        } else {
            txtDoctor->setFocus();
        }
        return;
    }
    if (!gOutsideDoctors && KeyAscii == '0' && txtDoctorID->text().trimmed().isEmpty()
        && txtDoctorID->selectedText().isEmpty()) {
        KeyAscii = 0;
        txtDoctorID->setText(QString());
    }
}

void frmAssess::txtDoctor_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        moveToGrid();
    }
}

void frmAssess::txtReason_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && txtSurgical->isVisible()) {
        txtSurgical->setFocus();
    }
}

void frmAssess::txtSurgical_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        txtRemarks->setFocus();
    }
}

void frmAssess::txtRemarks_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && patientTypeCmb->isVisible()) {
        patientTypeCmb->setFocus();
    }
}

void frmAssess::txtReason_LostFocus()
{
    // Untrimmed on leaving the box, trimmed when a command starts: a reason of blanks alone passes
    // here but stops the command.
    reasonGiven(false);
}

void frmAssess::txtSurgical_LostFocus()
{
    // The reason is checked again here, and when it is missing the focus goes back to txtReason,
    // not to this box.
    reasonGiven(false);
}

void frmAssess::cmdDoctor_Click()
{
    gCodeSearch->SearchMode = true;
    QString code = txtDoctorID->text().trimmed();
    // A search that ends without a doctor leaves code and name as they were.
    if (!gCodeSearch->SearchListing(code, 1)) {
        return;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    txtDoctor->setText(u"DR. "_s + doctor.LastName + u","_s + doctor.FirstName + u' '
                       + doctor.MiddleName);
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setFocus();
}

// E-mail details

void frmAssess::cmdEmailDetails_Click()
{
    if (fraEmail->isHidden()) {
        fraEmail->show();
        fraEmail->raise();
        fraEmail->txtEmailAdd(0).setFocus();
    }
}

void frmAssess::cmdOkEmailAdds_Click()
{
    for (int i = 0; i < 3; ++i) {
        forms::TextBox &box = fraEmail->txtEmailAdd(i);
        if (!box.text().isEmpty() && !clsFunction::ValidEmail(box.text())) {
            forms::MsgBox(u"Invalid Email Address"_s, forms::vbOKOnly, QString());
            box.setText(QString());
            box.setFocus();
        }
    }
    fraEmail->hide();
}

void frmAssess::cmdCancelOK_Click()
{
    fraEmail->hide();
    fraEmail->txtEmailAdd(1).setText(QString());
    fraEmail->txtEmailAdd(2).setText(QString());
}

void frmAssess::txtEmailChargeSlip_Validate()
{
    const QString slip = fraEmail->txtEmailChargeSlip->text().trimmed();
    if (slip.isEmpty()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, a throw included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const db::Rows lines = chargeentry::chargeSlipLines(appDb(), slip);
    const auto refuse = [this](const QString &text, int icon) {
        forms::MsgBox(text, icon, kTitle);
        fraEmail->txtEmailChargeSlip->setText(QString());
        fraEmail->txtEmailChargeSlip->setFocus();
    };
    if (lines.empty()) {
        refuse(u"Chargeslip not found!"_s, forms::vbInformation);
        return;
    }
    for (const db::Row &line : lines) {
        if (line[u"isEmailCharge"_s].toText() == u"1") {
            refuse(u"Request has already charged with e-mail service fee."_s, forms::vbCritical);
        }
    }
    fraEmail->txtEmailAdd(0).setFocus();
}

// Commands: their checks. The save and the documents hang on these.

bool frmAssess::reasonGiven(bool trimmed)
{
    const QString reason = trimmed ? txtReason->text().trimmed() : txtReason->text();
    if (!gImagingReason || !reason.isEmpty()) {
        return true;
    }
    forms::MsgBox(u"No chief complaint or purpose of request is indicated. Interpretations can be "
                  u"entered only after this information is provided in the request."_s,
                  forms::vbInformation,
                  u"MESSAGE"_s);
    txtReason->setFocus();
    return false;
}

bool frmAssess::doctorGiven()
{
    // 0 means no doctor and passes without a lookup; other codes must exist in the database, so a
    // mistyped one is stopped here.
    if (txtDoctorID->text() != u"0" && !ModFunc::DoctorExists(appDb(), txtDoctorID->text())) {
        forms::MsgBox(u"Please enter patient's requesting doctor"_s, forms::vbExclamation, kTitle);
        return false;
    }
    return true;
}

bool frmAssess::commandMayStart(bool checkDoctor)
{
    // The order matters. A cell still being edited is settled first so its value counts, then the
    // reason and the doctor are checked. The administrator is asked last, so nobody is called over
    // for an entry that would be refused anyway.
    if (!chargeentry::settleOpenCell(*this)) {
        return false;
    }
    if (!reasonGiven(true)) {
        return false;
    }
    if (checkDoctor && !doctorGiven()) {
        return false;
    }
    return ModFunc::administratorApproves();
}

// Other operations

void frmAssess::cmdRadCode_Click()
{
    // The rows are bound first and the columns sized after, then the panel is raised above the
    // window's other controls.
    pctDoctors->grdDoctors->bind(
        appDb().call(u"Radiology..spRadio_SelectRadTech"_s, {txtRadTech->text()}));
    Init_DoctorsGrid();
    pctDoctors->show();
    pctDoctors->raise();
}

void frmAssess::Init_DoctorsGrid()
{
    pctDoctors->lblDoctors->setText(u"RadTech"_s);
    pctDoctors->grdDoctors->setColWidth(0, 200);
    pctDoctors->grdDoctors->setColWidth(1, 1000);
    pctDoctors->grdDoctors->setColWidth(2, 3000);
}

void frmAssess::Label12_Click()
{
    if (!txtHospNum->text().isEmpty()) {
        forms::showWindowModal(u"frmSOP"_s);
    }
}

void frmAssess::GetDiagnosis()
{
    // Looked up by visit number, so a patient has to be in the header first.
    if (const auto details = cash::admissionDetails(appDb(), txtIDNum->text())) {
        m_chiefComplaint = details->chiefComplaint;
        m_admDiagnosis = details->admDiagnosis;
    }
}
