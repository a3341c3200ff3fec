// frmRequestStatus: the panels that open over the list: procedure times, case
// numbers, the imaging reason and the additional diagnosis. Each keeps the
// request (or patient) it was opened for, and its update goes there whatever
// row is selected meanwhile.
#include "data/ActivityLog.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "requests/status/AdditionalInfoPanel.h"
#include "requests/status/RequestStatusData.h"
#include "requests/status/frmRequestStatus.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace requeststatus;

// Takes a by-value snapshot of the current row's keys together with the section globals
// gRevenueID, gSectionForm and gGtype. The save handlers work from such a snapshot instead of
// calling cell() again, so a panel saves under the section it was opened in as well as for its own
// request.
frmRequestStatus::PanelTarget frmRequestStatus::targetOfCurrentRow() const
{
    PanelTarget t;
    t.requestNum = cell(kRequestNum);
    t.hospNum = cell(kHospNum);
    t.idNum = cell(kIdNum);
    t.refNum = cell(kRefNum);
    t.itemCode = cell(kItemCode);
    t.revenueID = gRevenueID;
    t.sectionForm = gSectionForm;
    t.gtype = gGtype;
    return t;
}

void frmRequestStatus::placeOverGrid(QFrame *panel)
{
    // The panel must have its final size before the move, because the centring uses its width and
    // height. With a grid at left 100 and 600 wide, a panel 200 wide lands at 100 + 300 - 100 =
    // 300. The grid's geometry is relative to its parent, so panel and grid need the same parent
    // for the two positions to agree.
    panel->adjustSize();
    const QRect g = grdRequest->geometry();
    panel->move(g.left() + g.width() / 2 - panel->width() / 2,
                g.top() + g.height() / 2 - panel->height() / 2);
    panel->raise();
    panel->show();
}

// Procedure times

void frmRequestStatus::CmdTime_Click()
{
    TimeEntryRequestNum = cell(kRequestNum);
    // A row without a request number stops here, before m_timeTarget is replaced, so a panel that
    // is already open keeps its own target.
    if (TimeEntryRequestNum.isEmpty()) {
        forms::MsgBox(u"No Entry"_s, forms::vbOKOnly, QString());
        return;
    }
    // Has to be set before loadProcedureTimes, which reads the request number, type and section
    // form from m_timeTarget and not from the grid.
    m_timeTarget = targetOfCurrentRow();
    txtPname->setText(cell(kPatientName));
    txtIdNum->setText(cell(kIdNum));
    txtRef->setText(cell(kRefNum));
    txtProc->setText(cell(kDescription));
    loadProcedureTimes();
    placeOverGrid(frmDatetime);
}

void frmRequestStatus::mnuDateandTime_Click()
{
    CmdTime_Click();
}

void frmRequestStatus::loadProcedureTimes()
{
    // The fallback time comes from the database server, so a workstation with a wrong clock does
    // not propose a wrong time.
    const QDateTime now = appDb().serverDateTime();
    const auto show = [](forms::DatePicker *date, forms::DatePicker *time, const QDateTime &v) {
        date->setValue(v);
        time->setValue(v);
    };
    // Two modes share this panel. With gProcedureTiming the Start and End buttons and the status
    // text follow the stored times; without it only the pickers are filled, and only for section
    // forms that hasTypedProcedureTimes accepts. For other forms nothing is queried and the
    // pickers keep what they held.
    if (!gProcedureTiming && !hasTypedProcedureTimes(m_timeTarget.sectionForm)) {
        return;
    }
    const auto times = procedureTimes(appDb(), m_timeTarget.requestNum, m_timeTarget.gtype);
    if (!gProcedureTiming) {
        // A time not stored yet shows as now, so the pickers always hold a time.
        show(dtBeginDate, dtBeginTime, times && times->start ? *times->start : now);
        show(dtReportDate, dtReportTime, times && times->end ? *times->end : now);
        return;
    }
    // No row at all and a row without a start are treated alike here: the begin pickers show the
    // server's time and Start is offered.
    if (!times || !times->start) {
        show(dtBeginDate, dtBeginTime, now);
        cmdStart->setEnabled(true);
        txtStatus->setText(u"Not Started"_s);
    } else {
        show(dtBeginDate, dtBeginTime, *times->start);
        cmdStart->setEnabled(false);
    }
    // Without a row the branch above has just enabled cmdStart, so this disables cmdEnd: a
    // procedure cannot be ended before it was started. The status stays at "Not Started".
    if (!times) {
        show(dtReportDate, dtReportTime, now);
        cmdEnd->setEnabled(!cmdStart->isEnabled());
    } else if (times->end) {
        // A stored end closes the timing: End is disabled, and with a stored start so is Start,
        // which leaves the pair read-only as "Done".
        show(dtReportDate, dtReportTime, *times->end);
        cmdEnd->setEnabled(false);
        txtStatus->setText(u"Done"_s);
    } else {
        show(dtReportDate, dtReportTime, now);
        txtStatus->setText(u"Ongoing"_s);
        cmdEnd->setEnabled(true);
    }
}

// Shared by the Start button (flag 1) and the End button (flag 0). No time is sent, so whatever
// the pickers show has no part in this save; the typed times go through cmdOk_Click instead. The
// request comes from m_timeTarget, and TimeEntryRequestNum is set again from it because the global
// may have changed since the panel opened.
void frmRequestStatus::SaveProcedureExam(qint16 flag)
{
    TimeEntryRequestNum = m_timeTarget.requestNum;
    const QString employee = Session::currentEmployeeCode();
    appDb().call(u"Radiology..sp_saveProcedureExam"_s,
                 {TimeEntryRequestNum,
                  m_timeTarget.gtype.toLongLong(),
                  m_timeTarget.hospNum,
                  qint64(flag),
                  employee,
                  employee});
    // Comes after the call, so an exception from the database leaves the panel open.
    frmDatetime->hide();
}

void frmRequestStatus::cmdStart_Click()
{
    SaveProcedureExam(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Searches only after the save, so that the refreshed list is read with the new start in
    // place.
    SearchRequests();
    QApplication::restoreOverrideCursor();
}

void frmRequestStatus::cmdEnd_Click()
{
    SaveProcedureExam(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SearchRequests();
    QApplication::restoreOverrideCursor();
}

void frmRequestStatus::cmdOk_Click()
{
    TimeEntryRequestNum = m_timeTarget.requestNum;
    // Minutes, as the pickers show them.
    const auto moment = [](forms::DatePicker *date, forms::DatePicker *time) {
        // Drops seconds and milliseconds: a picker holding 10:45:37 is saved as 10:45:00.
        const QTime t = time->Value().time();
        return QDateTime(date->Value().date(), QTime(t.hour(), t.minute()));
    };
    // The arguments go by position, and the end (report) moment comes before the begin moment.
    // Swapping them would still be accepted as two dates but would store the times reversed.
    appDb().call(u"Radiology..sp_saveDateandtimeofProcedure"_s,
                 {TimeEntryRequestNum,
                  m_timeTarget.gtype.toLongLong(),
                  m_timeTarget.hospNum,
                  moment(dtReportDate, dtReportTime),
                  moment(dtBeginDate, dtBeginTime)});
    frmDatetime->hide();
}

void frmRequestStatus::cmdCancel_Click()
{
    frmDatetime->hide();
}

// Case numbers

void frmRequestStatus::grdRequest_DblClick()
{
    // The double click has two meanings. Without m_caseNumbers only the heading row (mouse row 0)
    // reacts, and it needs a current data row to print; with it, a double click opens the case
    // number panel for the current row.
    if (!m_caseNumbers) {
        // The heading's double click reprints the current row's charge slip.
        if (grdRequest->MouseRow() == 0 && grdRequest->Row() >= 1) {
            PrintChargeSlip();
        }
        return;
    }
    if (grdRequest->Row() < 1) {
        return;
    }
    frmPInfo->show();
    frmPInfo->raise();
    m_caseTarget = targetOfCurrentRow();
    txtPatName->setText(cell(kPatientName));
    txtIdNumB->setText(cell(kIdNum));
    txtRefNumB->setText(cell(kRefNum));
    txtRefNumberB->setText(cell(kDescription));
    // The panel is already filled and visible at this point, so a revoked request can be looked
    // at, but no case number is looked up or proposed for it.
    if (cell(kStatus).trimmed() == u"R"_s) {
        forms::MsgBox(u"Cannot Add Case Number if the Procedure was Revoke!"_s,
                      forms::vbInformation,
                      QString());
        return;
    }
    // An empty table name means the section keeps no case numbers of its own to look up, so the
    // query is skipped.
    const QString table = caseTableOfRevenue(gRevenueID);
    if (!table.isEmpty()) {
        if (const auto given = caseNumber(appDb(), table, m_caseTarget.requestNum)) {
            txtCaseNum->setText(given->accessNum);
            txtPeriod->setText(given->period);
        }
    }
    // An empty box means no number is on hand, so the database is asked to propose one. Without a
    // proposal there is nothing to save and cmdSave is disabled.
    if (txtCaseNum->Text().trimmed().isEmpty()) {
        const db::Rows proposal
            = appDb().call(u"Radiology..spRadio_CaseNum"_s, {gRevenueID, SelectedItemID});
        if (proposal.isEmpty()) {
            cmdSave->setEnabled(false);
        } else {
            txtCaseNum->setText(proposal.first()[u"AccessNum"_s].toText());
            txtCaseNum->setEnabled(true);
            QPalette p = txtCaseNum->palette();
            // OLE colours store blue in the high byte (0x00BBGGRR), so 0xFF0000 is blue, not red.
            // It sets a proposed number apart.
            p.setColor(QPalette::Text, forms::fromOleColor(0xFF0000));
            txtCaseNum->setPalette(p);
            cmdSave->setEnabled(true);
            // Only an exact "M" counts as male and fixes the period at "N/A"; any other gender
            // text, an empty one included, leaves the period open for typing.
            const bool male = lblGender->text() == u"M"_s;
            txtPeriod->setEnabled(!male);
            if (male) {
                txtPeriod->setText(u"N/A"_s);
            }
        }
    } else {
        // A request that already has a number shows it with both boxes locked.
        txtCaseNum->setEnabled(false);
        txtPeriod->setEnabled(false);
    }
    // A disabled widget cannot take the focus, so the cursor goes to the period only when it can
    // be typed in.
    if (txtPeriod->isEnabled()) {
        txtPeriod->setFocus();
    }
}

void frmRequestStatus::cmdSave_Click()
{
    // The table is found from the section form kept in m_caseTarget, whereas opening the panel
    // looked it up from gRevenueID. A form without a case table saves nothing. A number that is
    // already taken only adds the message: the panel closes and the list is searched again in
    // either case.
    const QString table = caseTableOfForm(m_caseTarget.sectionForm);
    if (!table.isEmpty()) {
        const CaseSave saved = saveCaseNumber(appDb(),
                                              table,
                                              m_caseTarget.requestNum,
                                              m_caseTarget.itemCode,
                                              txtCaseNum->Text(),
                                              txtPeriod->Text());
        if (saved == CaseSave::Taken) {
            forms::MsgBox(u"This Case Number is already taken!"_s, forms::vbCritical, QString());
        }
    }
    frmPInfo->hide();
    SearchRequests();
}

void frmRequestStatus::cmdExit_Click()
{
    frmPInfo->hide();
}

// The imaging reason

void frmRequestStatus::cmdEditWOResult_Click()
{
    // Only requests with status "X" open this panel; for any other status the click does nothing.
    if (cell(kStatus).trimmed() != u"X"_s) {
        return;
    }
    txtCancelReason->setEnabled(false);
    lblcancelreason->hide();
    LoadRequestReason();
    placeOverGrid(fraNoResult);
}

void frmRequestStatus::LoadRequestReason()
{
    const auto reason = imagingReason(appDb(), cell(kRefNum), cell(kItemCode), gRevenueID);
    // Without a stored reason neither the target nor the boxes change. The panel still opens, but
    // as long as m_reasonTarget is empty its update writes nothing.
    if (!reason) {
        return;
    }
    // The target is set together with the texts, so the reason shown and the request it is saved
    // to are those of the same row.
    m_reasonTarget = targetOfCurrentRow();
    txtImaginReason->setText(*reason);
    txtPatientName->setText(cell(kPatientName));
    txtAdmNum->setText(cell(kIdNum));
    txtRoom->setText(cell(kRoom));
    txtHospNum->setText(cell(kHospNum));
    txtProcedure->setText(cell(kDescription));
    txtRefNum->setText(cell(kRefNum));
}

void frmRequestStatus::lblUpdateWoResult_Click()
{
    // This is a reference, not a copy, and lblCancelNoResult_Click empties m_reasonTarget. That
    // call therefore has to stay after the last use of t.
    const PanelTarget &t = m_reasonTarget;
    if (!t.refNum.isEmpty()) {
        const QString reason = txtImaginReason->Text();
        saveImagingReason(appDb(), t.sectionForm, t.revenueID, t.refNum, t.itemCode, reason);
        // Logged after the save, so an update that throws leaves no entry claiming it was done.
        ActivityLog::Update_LogFile(gEmployeeCode,
                                    u"Updated Imaging Reason("_s + reason + u", Refnum "_s
                                        + t.refNum + u" ItemCode "_s + t.itemCode + u"); "_s);
    }
    lblCancelNoResult_Click();
}

void frmRequestStatus::lblCancelNoResult_Click()
{
    fraNoResult->hide();
    for (forms::TextBox *box : {txtPatientName,
                                txtAdmNum,
                                txtHospNum,
                                txtProcedure,
                                txtCancelReason,
                                txtRefNum,
                                txtRoom}) {
        box->setText(QString());
    }
    // An empty refNum is what lblUpdateWoResult_Click tests, so clearing the target prevents a
    // later update from reaching the previous request.
    m_reasonTarget = {};
}

// The additional diagnosis

void frmRequestStatus::lblOpenAddInfo_Click()
{
    LoadAdditionalInfo();
    placeOverGrid(frmAddInfo);
    Label10->setText(lblPatientName->text());
}

void frmRequestStatus::LoadAdditionalInfo()
{
    // This panel works from the labels of the selected patient, not from grid cells. The hospital
    // number is kept for the save, which may come after another patient has been selected.
    m_addInfoHospNum = lblHospnum->text();
    fillAdditionalInfo(*this, appDb(), m_addInfoHospNum, lblAdmNo->text());
}

void frmRequestStatus::lblCloseAddInfo_Click()
{
    // A refused save leaves the panel open with what was typed.
    saveAdditionalInfo(*this, appDb(), m_addInfoHospNum);
    frmAddInfo->hide();
}

// Closes without saving, unlike lblCloseAddInfo_Click, which writes the entries first.
void frmRequestStatus::Label12_Click()
{
    frmAddInfo->hide();
}
