/*
 * Runs the in-patient window from load to close, along with its side panels, doctor boxes and
 * mark-up calls. Form_Load prepares the grid and then follows the opener's mode: a ward request, a
 * schedule, or a plain opening. It reads the mode flags, IdNum and ItemID, so an opener must set
 * them before the load; Form_Unload clears them again. PendingRequestNum, taken from the first
 * handed-over line, is what the mark-up steps later look the request up by. Most panel and pricing
 * work is passed on to shared objects.
 */
#include "requests/inpatient/frmInPatient.h"

#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "pricing/MarkUpController.h"
#include "pricing/MarkUpData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(inPatient, RIS_INPATIENT_VALUES)

namespace col = chargeentry::col;

// Load

void frmInPatient::Form_Load()
{
    paintColours();
    chargeentry::limitHeaderBoxes(appDb(), sizedHeaderBoxes());
    // Positions are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so 630
    // by 1890 comes to 42 by 126 pixels.
    frmAddInfo->move(forms::twipsToPixels(630, this), forms::twipsToPixels(1890, this));
    fraSupplies->move(forms::twipsToPixels(60, this), forms::twipsToPixels(1800, this));
    gPatientType = u"INPATIENT"_s;
    fraFileNumber->section = gRevenueID; // the window's own, whatever its lines switch to
    LayoutRequestGrid();
    GetMarkUpOptions();
    InitSuppliesGrid();
    // Arms Form_Activate, which sets the column locks once and then puts this back to 0.
    FirstActivation = 1;
    // Cleared before either hand-over loads, so a plain opening does not price its lines by the
    // request of an earlier showing.
    PendingRequestNum.clear();
    m_bookings.clear();
    if (NursingRequest || SchedRequest) {
        // The opener filled the header: it stays as handed over.
        setHeaderEnabled(false);
        cmdSendPayment->setVisible(NursingRequest && gWardSendForPayment);
    }
    if (NursingRequest) {
        if (!loadWardRequest()) {
            // A refused hand-over ends the load here, so the opening is not logged and the
            // mark-ups below are not evaluated.
            return;
        }
    } else if (SchedRequest) {
        if (!loadSchedule()) {
            return;
        }
    }
    if (NursingRequest || SchedRequest) {
        // Has to follow the hand-over, since loadWardRequest is what puts the ward's lines in the
        // grid.
        LoadAllBuildSupplies();
    }
    if (!gUseFileNumbers) {
        fraFileNumber->hide();
        fraFileNumber->setEnabled(false);
    }
    lblOpenAddInfo->hide();
    gFunctions().Update_LogFile(gEmployeeCode, u"Open In-Patient Request Entry Form; "_s);
    // Comes after the hand-over because it looks the request up by PendingRequestNum, which stays
    // empty until takeHandOver has run.
    EvaluateMarkUps();
    cmboTransplan->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(gEmailResultsEnabled && gEmailInPatients);
    GetDiagnosis();
    const bool radTech = gSiteCode == u"GX";
    lblRadTech->setVisible(radTech);
    cmdRadCode->setVisible(radTech);
    txtRadTech->setVisible(radTech);
}

void frmInPatient::paintColours()
{
    if (!gColorScheme) {
        return;
    }
    lookups::paintBand(Shape2, Label6);
    lookups::paintForeground(Shape1, u"BandColor"_s);
    for (auto *box : {chkHoliday, chkERPatient, chkStat, chkPortable}) {
        lookups::paintBackground(box, u"BackColor"_s);
    }
}

void frmInPatient::setHeaderEnabled(bool enabled)
{
    // The doctor's code and name boxes are not in this list, so locking the header for a hand-over
    // leaves them as they were.
    for (auto *box : {txtSname,
                      txtFname,
                      txtMname,
                      txtHospNo,
                      txtAdmNo,
                      txtRoomNo,
                      txtAdmDate,
                      txtBirth,
                      txtAge,
                      txtHouse,
                      txtBarangay,
                      txtTown,
                      txtCivil,
                      txtGender}) {
        box->setEnabled(enabled);
    }
}

bool frmInPatient::loadWardRequest()
{
    // An empty item asks for the ward's lines without naming one; otherwise the item the opener
    // chose is passed on.
    const QString item = gLoadAllWardItems ? QString() : ItemID;
    // This text is what the failure message shows. The lines themselves come from wardLines,
    // called with the same values.
    gSQL = u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs '"_s + IdNum() + u"','0','"_s
           + gRevenueID + u"','"_s + item + u"'"_s;
    const db::Rows rows = OutPatientData::wardLines(appDb(), IdNum(), gRevenueID, item);
    // Taken for the whole section without the item filter, so it can hold more than the lines
    // shown in the grid.
    m_wardSeen = chargeentry::pendingWardLines(appDb(), IdNum(), gRevenueID);
    if (!takeHandOver(rows,
                      u"There was a problem retrieving data. ("_s + gSQL
                          + u") Please contact IT Department."_s)) {
        return false;
    }
    const db::Row &first = rows.front();
    // The rows are bound before they are prepared, and both come before the pricing. ValidateStat
    // also needs PendingRequestNum, which takeHandOver has just set.
    m_grid.bindLoadedRows(rows);
    m_grid.prepareLoadedRows();
    GetMarkUps();
    ValidateStat();
    chkPortable->setValue(first[u"isportable"_s].toBool(false) ? forms::vbChecked
                                                               : forms::vbUnchecked);
    txtCSlip->setText(QString());
    // A reason already in the box is kept; the ward's own is fetched only when the box is blank,
    // with its apostrophes turned to back-ticks.
    if (txtReason->text().trimmed().isEmpty()) {
        if (const auto reason = OutPatientData::wardReason(appDb(), gRevenueID, IdNum())) {
            txtReason->setText(QString(*reason).replace(u'\'', u'`'));
        }
    }
    return true;
}

bool frmInPatient::loadSchedule()
{
    gSQL = u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs '"_s + IdNum() + u"','0','"_s
           + gRevenueID + u"'"_s;
    const db::Rows rows = OutPatientData::scheduleLines(appDb(), IdNum(), gRevenueID);
    // The clerk types the booked exams: each exam line takes its booking at Save.
    m_bookings.load(rows);
    m_missedBookings.load(OutPatientData::missedSchedules(appDb(), IdNum(), gRevenueID));
    // Bookings of earlier days were missed: named beside today's, never
    // charged unasked. A patient with nothing booked for today is told what
    // the clerk can do, and the window stays open for the exams typed by hand.
    const QString note = OutPatientData::scheduleNote(appDb(), IdNum(), gRevenueID, !rows.empty());
    if (!note.isEmpty()) {
        forms::MsgBox(note, forms::vbInformation, kTitle);
    }
    if (rows.empty()) {
        // True lets Form_Load carry on with an empty PendingRequestNum. False would stop the load
        // halfway.
        return true;
    }
    // The rows are known not to be empty here, so takeHandOver cannot refuse and its empty message
    // is not shown.
    if (!takeHandOver(rows, QString())) {
        return false;
    }
    const db::Row &first = rows.front();
    GetMarkUps();
    // A portable schedule is priced as portable without the box being ticked.
    if (first.has(u"isportable"_s) && first[u"isportable"_s].toBool(false)) {
        m_markUps->chkPortable_Click();
    } else {
        chkPortable->setValue(forms::vbUnchecked);
    }
    txtCSlip->setText(QString());
    return true;
}

// The hand-over's request number and doctor from its first line; without a
// line the message, and the load stops there.
bool frmInPatient::takeHandOver(const db::Rows &rows, const QString &message)
{
    // This check guards the front() below, which is undefined on an empty list. Callers rely on it
    // too: they read the first row only after a true result.
    if (rows.empty()) {
        forms::MsgBox(message, forms::vbCritical, kTitle);
        return false;
    }
    const db::Row &first = rows.front();
    PendingRequestNum = first[u"RequestNum"_s].toText();
    txtDoctorID->setText(first[u"DoctorID"_s].toText());
    txtDoctor->setText(first[u"DoctorName"_s].toText());
    return true;
}

// Activation, keys, closing

void frmInPatient::Form_Activate()
{
    // A window is activated each time it regains focus. Without this test, coming back from a
    // dialog would reset the locks in the middle of an entry.
    if (FirstActivation != 1) {
        return;
    }
    // Outside ward mode only the department column is opened here. A ward request opens
    // department, code and quantity if the site lets clerks add lines, and otherwise keeps the
    // locks it was loaded with.
    if (!NursingRequest) {
        m_grid.ColLocked[col::Department] = false;
    } else if (gAddNurseRequests) {
        for (const int c : {col::Department, col::Code, col::Quantity}) {
            m_grid.ColLocked[c] = false;
        }
        for (const int c : {col::Exam, col::Price, col::Amount}) {
            m_grid.ColLocked[c] = true;
        }
    }
    FirstActivation = 0;
}

void frmInPatient::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Function key codes are consecutive: F1 is 112, so adding 11 gives 123, F12.
    if (KeyCode == forms::vbKeyF1 + 11) { // F12
        forms::showWindowModal(u"frmSOP"_s);
    }
}

void frmInPatient::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit In-Patient Request Entry Form; "_s);
    NursingRequest = false;
    SchedRequest = false;
    // A hand-over lasts for one showing: a plain opening after it must not
    // charge or describe the earlier patient.
    setIdNum(QString());
    ItemID.clear();
    RoomClassID.clear();
    RequestingNurse.clear();
    NursingRemarks.clear();
}

void frmInPatient::cmdClose_Click()
{
    // The surname stands for the whole entry: when it is empty the window closes without a
    // question and without the log row below.
    if (!txtSname->text().isEmpty()) {
        if (forms::MsgBox(u"Data is not saved. Abandon current entry?"_s,
                          forms::vbYesNo | forms::vbQuestion,
                          kTitle)
            != forms::vbYes) {
            return;
        }
        gFunctions().Update_LogFile(
            gEmployeeCode, u"Exit In-Patient Request Entry Form"_s + txtAdmNo->text() + u";"_s);
    }
    unload();
}

// Panels

void frmInPatient::Label12_Click()
{
    if (!txtHospNo->text().isEmpty()) {
        forms::showWindowModal(u"frmSOP"_s);
    }
}

void frmInPatient::cmdSupplies_Click()
{
    if (fraSupplies->isVisible()) {
        fraSupplies->hide();
    } else {
        fraSupplies->show();
        fraSupplies->raise();
    }
}

void frmInPatient::grdDoctors_Click()
{
    pctDoctors->grdDoctors_Click();
}

void frmInPatient::grdDoctors_DblClick()
{
    pctDoctors->grdDoctors_DblClick();
}

void frmInPatient::Image7_Click()
{
    pctDoctors->Image7_Click();
}

void frmInPatient::txtEmailAdd_KeyPress(int Index, int &KeyAscii)
{
    // The address is checked only when the clerk leaves with Enter or Tab, so typing is not
    // interrupted by messages. A refused address is wiped after the message.
    if (KeyAscii != forms::vbKeyReturn && KeyAscii != forms::vbKeyTab) {
        return;
    }
    forms::TextBox &box = fraEmail->txtEmailAdd(Index);
    if (!clsFunction::ValidEmail(box.text())) {
        forms::MsgBox(u"Invalid Email address"_s, forms::vbOKOnly, QString());
        box.setText(QString());
    }
}

// The requesting doctor

void frmInPatient::txtDoctor_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && grdTable->isVisible() && grdTable->isEnabled()) {
        grdTable->setFocus();
    }
}

void frmInPatient::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // With outside doctors allowed, "0" means the doctor has no code: the name box is unlocked
        // and emptied for typing. Any other code locks it again, so that the name comes from the
        // search.
        if (txtDoctorID->text().trimmed() == u"0" && gOutsideDoctors) {
            txtDoctor->setLocked(false);
            txtDoctor->setText(QString());
            txtDoctor->setFocus();
        } else {
            txtDoctor->setLocked(true);
            cmdDoctor_Click();
            // Must follow cmdDoctor_Click, which moves the focus to the grid; done earlier, the
            // reason box would lose it again.
            if (gImagingReason) {
                txtReason->setFocus();
            }
        }
        return;
    }
    // Without outside doctors "0" alone is no doctor's code; a 0 inside a
    // code (D2001) is part of it.
    if (!gOutsideDoctors && KeyAscii == '0') {
        // The text is split at the cursor to see whether the 0 would stand alone. In "D2" with the
        // cursor at the end, before is "D2" and the key passes; in an empty or blank box both
        // parts are empty, and the key is swallowed.
        const QString before = txtDoctorID->text().left(txtDoctorID->cursorPosition());
        const QString after = txtDoctorID->text().mid(txtDoctorID->cursorPosition());
        if (before.trimmed().isEmpty() && after.trimmed().isEmpty()) {
            KeyAscii = 0;
            txtDoctorID->setText(QString());
        }
    }
}

void frmInPatient::cmdDoctor_Click()
{
    gCodeSearch->SearchMode = true;
    QString code = txtDoctorID->text().trimmed();
    // When the search gives nothing, both boxes keep their text. A hit replaces the code with the
    // one found and writes the name as "LAST, FIRST MIDDLE".
    if (gCodeSearch->SearchListing(code, 1)) {
        const auto &doctor = gCodeSearch->DoctorRecord;
        txtDoctorID->setText(doctor.ResultCode);
        txtDoctor->setText(doctor.LastName + u", "_s + doctor.FirstName + u' ' + doctor.MiddleName);
    }
    if (grdTable->isEnabled() || grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

// Enter in the transplant box's neighbour moves on to the box when it shows.
void frmInPatient::GoToTransplant(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && cmboTransplan->isVisible()) {
        cmboTransplan->setFocus();
    }
}

// Mark-ups: the shared engine on this window's grid and boxes.

void frmInPatient::GetMarkUpOptions()
{
    // Without an option for the section, m_portable keeps the value it had.
    if (const auto option = pricing::GetMarkUpOptions(appDb(), gRevenueID)) {
        m_portable = *option;
    }
}

void frmInPatient::GetMarkUps()
{
    // Called from the hand-overs and again from EvaluateMarkUps, so the settings are read afresh
    // each time. With no row the engine's settings and CompanyMarkUp stay as they were.
    const db::Rows rows = appDb().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, gRevenueID});
    if (!rows.empty()) {
        m_markUps->setSettings(pricing::markUpSettingsFromRow(rows.front()));
        bool numeric = false;
        const double markUp
            = rows.front()[u"CompanyMarkUp"_s].toText().trimmed().toDouble(&numeric);
        // Text that is not a number counts as no mark-up: "12.5" gives 12.5, while an empty field
        // gives 0.
        CompanyMarkUp = numeric ? markUp : 0;
    }
}

void frmInPatient::InitMarkUps(int row)
{
    m_markUps->InitMarkUps(row);
}

void frmInPatient::ValidateStat()
{
    // The ward request is read again by its number, so this has a request to work from only after
    // takeHandOver has stored one.
    m_markUps->ValidateStat(pricing::wardRequest(appDb(), PendingRequestNum), gSiteCode);
}

void frmInPatient::EvaluateMarkUps()
{
    // The settings go to the engine first, because evaluate prices with whatever it holds at that
    // moment.
    GetMarkUps();
    m_markUps->evaluate(pricing::markUpEnvironment(appDb(), PendingRequestNum));
}

// File numbers

void frmInPatient::cmdFileNum_Click()
{
    // This and the handlers below only forward to the frame, which works under the section
    // Form_Load gave it, even after a line has switched the current one.
    fraFileNumber->cmdFileNum_Click();
}

void frmInPatient::CmdNewFileNo_Click()
{
    fraFileNumber->CmdNewFileNo_Click();
}

void frmInPatient::ConfirmNewFileNumber()
{
    fraFileNumber->ConfirmNewFileNumber();
}

void frmInPatient::cmdSaveFileNum_Click()
{
    fraFileNumber->cmdSaveFileNum_Click();
}

void frmInPatient::txtFileNumber_Validate()
{
    fraFileNumber->txtFileNumber_Validate();
}
