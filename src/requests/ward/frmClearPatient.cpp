// frmClearPatient: clearance of a patient for discharge.
#include "requests/ward/frmClearPatient.h"

#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "data/RequestLookups.h"
#include "lookups/BusyPointer.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "requests/ward/WardBand.h"
#include "requests/ward/WardData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/DischargeNoticePoll.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

frmClearPatient::frmClearPatient(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmClearPatient"_s);
    buildLayout();
    // The handlers are attached after buildLayout(), which creates the buttons; before it the
    // three pointers are still null.
    on(cmdSave, &QPushButton::clicked, &frmClearPatient::cmdSave_Click);
    on(cmdIgnore, &QPushButton::clicked, &frmClearPatient::cmdIgnore_Click);
    on(cmdView, &QPushButton::clicked, &frmClearPatient::cmdView_Click);
    resize(720, 560);
}

void frmClearPatient::buildLayout()
{
    // Builds one titled group with a label and a text box per row. Every pair carries the address
    // of a member pointer, and the new box is stored through it, so calling this is what sets
    // txtSname and the others. The group is the parent of its boxes and deletes them with itself.
    const auto frame
        = [this](const QString &title, const QList<std::pair<QString, TextBox **>> &boxes) {
              auto *group = new QGroupBox(title, this);
              auto *grid = new QGridLayout(group);
              int row = 0;
              for (const auto &[label, box] : boxes) {
                  *box = new TextBox(group);
                  grid->addWidget(new QLabel(label, group), row, 0);
                  grid->addWidget(*box, row, 1);
                  ++row;
              }
              grid->setColumnStretch(1, 1);
              return group;
          };
    auto *names = frame(u"Patient's Name"_s,
                        {{u"Last Name "_s, &txtSname},
                         {u"First Name  "_s, &txtFname},
                         {u"Middle Name "_s, &txtMname}});
    auto *hospital = frame(u"Hospital Information"_s,
                           {{u"Hospital No."_s, &txtHospNo},
                            {u"Admission No."_s, &txtAdmNo},
                            {u"Admission Date"_s, &txtAdmDate},
                            {u"Room No."_s, &txtRoomNo},
                            {u"Attending Doctor"_s, &txtDoctor}});
    auto *notice = frame(u"Notice Information"_s,
                         {{u"Notice Date/Time "_s, &txtNoticeDate},
                          {u"Order Date/Time "_s, &txtOrderDate},
                          {u"Discharge Nurse"_s, &txtDischargeNurse},
                          {u"Remarks"_s, &txtRemarks}});
    auto *clearing = frame(u"Clearing Information"_s,
                           {{u"Cleared Date:"_s, &txtClearDate},
                            {u"Cleared by:"_s, &txtClearedBy},
                            {u"Remarks"_s, &txtClearRemarks}});
    // This table copies the pointers as they are now, so it has to follow the four frame() calls
    // above. A box added to a frame needs a line here too, or it gets neither its object name nor
    // its lock.
    const std::pair<TextBox *, const char16_t *> named[] = {
        {txtSname, u"txtSname"},
        {txtFname, u"txtFname"},
        {txtMname, u"txtMname"},
        {txtHospNo, u"txtHospNo"},
        {txtAdmNo, u"txtAdmNo"},
        {txtAdmDate, u"txtAdmDate"},
        {txtRoomNo, u"txtRoomNo"},
        {txtDoctor, u"txtDoctor"},
        {txtNoticeDate, u"txtNoticeDate"},
        {txtOrderDate, u"txtOrderDate"},
        {txtDischargeNurse, u"txtDischargeNurse"},
        {txtRemarks, u"txtRemarks"},
        {txtClearDate, u"txtClearDate"},
        {txtClearedBy, u"txtClearedBy"},
        {txtClearRemarks, u"txtClearRemarks"},
    };
    for (const auto &[box, name] : named) {
        box->setObjectName(QString::fromUtf16(name));
        // Only the clearance remarks are typed; the rest shows the notice.
        box->setLocked(box != txtClearRemarks);
    }

    cmdView = new QPushButton(u"&View Charges"_s, this);
    cmdView->setObjectName(u"cmdView"_s);
    cmdIgnore = new QPushButton(u"&Ignore"_s, this);
    cmdIgnore->setObjectName(u"cmdIgnore"_s);
    cmdSave = new QPushButton(u"&Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    setCancelButton(cmdIgnore);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdView);
    buttons->addStretch();
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdSave);

    auto *columns = new QGridLayout;
    columns->addWidget(names, 0, 0);
    columns->addWidget(hospital, 1, 0);
    columns->addWidget(notice, 0, 1);
    columns->addWidget(clearing, 1, 1);
    auto *layout = new QVBoxLayout(this);
    // The band goes into the layout before the columns and the buttons, which puts it at the top
    // of the window.
    Label6 = ward::addTitleBand(this, layout, u"Clear Patient for Discharge"_s);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

// Load and unload

void frmClearPatient::Form_Load()
{
    // Looks the notice up by IdNum, so the caller must have set that property before the window
    // loads.
    fillNotice();
    setCaption(u"Charges under "_s + gSectionForm + u" department."_s);
    ActivityLog::Update_LogFile(gEmployeeCode, u"Open Clear Patient Form; "_s);
    // Paired with restart() in Form_Unload. A way of closing that skipped Form_Unload would leave
    // this call without its counterpart.
    DischargeNoticePoll::rest();
}

// Fills the boxes from the notice of IdNum in the current section and sets the state of the
// window: open for clearing, or read-only when the notice is already cleared. It also sets
// m_noticeLoaded, which cmdSave_Click tests before it writes.
void frmClearPatient::fillNotice()
{
    const auto notice = ward::noticeOfPatient(appDb(), IdNum, gRevenueID);
    m_noticeLoaded = notice.has_value();
    // With no notice the boxes stay empty and the Save button stays enabled; cmdSave_Click then
    // answers with a message and writes nothing.
    if (!notice) {
        return;
    }
    const db::Row &r = *notice;
    txtSname->setText(r[u"LastName"_s].toText());
    txtFname->setText(r[u"FirstName"_s].toText());
    txtMname->setText(r[u"MiddleName"_s].toText());
    txtHospNo->setText(r[u"HospNum"_s].toText());
    txtAdmNo->setText(r[u"IdNum"_s].toText());
    txtAdmDate->setText(ward::generalDateTime(r[u"AdmDate"_s]));
    txtRoomNo->setText(r[u"RoomID"_s].toText());
    txtDoctor->setText(r[u"Doctor"_s].toText());
    txtNoticeDate->setText(ward::generalDateTime(r[u"NoticeDate"_s]));
    txtOrderDate->setText(ward::generalDateTime(r[u"OrderedDate"_s]));
    txtDischargeNurse->setText(r[u"DischargeNurse"_s].toText());
    txtRemarks->setText(r[u"Remarks"_s].toText());
    // ClearDate alone tells whether the notice is cleared. It chooses the date text here and the
    // read-only state further down.
    const bool cleared = !r[u"ClearDate"_s].isNull();
    txtClearDate->setText(cleared ? ward::generalDateTime(r[u"ClearDate"_s]) : u"For clearing"_s);
    // While no user is recorded on the notice, the current one is shown, for example code 1234 as
    // (1234) followed by the name. This is display text: the save takes its employee from
    // ActingEmployeeCode(), not from this box.
    if (r[u"UserID"_s].isNull()) {
        // The global code stands in when there is no current user object, which avoids reading
        // through a null pointer.
        const QString code = gCurrentUser ? gCurrentUser->employeecode() : gEmployeeCode;
        const QString name = Session::currentEmployeeName();
        txtClearedBy->setText(u"("_s + code + u") "_s + name);
    } else {
        txtClearedBy->setText(r[u"UserID"_s].toText());
    }
    if (cleared) {
        // Stored with back-ticks for apostrophes; shown as typed.
        txtClearRemarks->setText(r[u"ClearRemarks"_s].toText().replace(u'`', u'\''));
        // Takes back the one exception made in buildLayout(), so a cleared notice has no box left
        // to type in. With Save disabled, the clearance cannot be written a second time from here.
        txtClearRemarks->setLocked(true);
        cmdSave->setEnabled(false);
        cmdIgnore->setText(u"&Close"_s);
    }
}

// The Cancel argument is left unused, so this window does not refuse to close.
void frmClearPatient::Form_Unload(int & /*Cancel*/)
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Clear Patient Form; "_s);
    DischargeNoticePoll::restart();
}

// Save: the pending check, the override, then the clearance and its audit row
// together.

void frmClearPatient::cmdSave_Click()
{
    // Without a notice there is no admission to clear: nothing may be reported
    // cleared under an empty number.
    if (!m_noticeLoaded) {
        forms::MsgBox(u"There is no discharge notice to clear."_s, forms::vbInformation);
        return;
    }
    // The number comes from the loaded notice, through a locked box, so it is the admission the
    // user sees on the window.
    const QString admission = txtAdmNo->text();
    // Pending work is asked for at the moment of saving, whatever the answer was when the notice
    // was picked. A patient with pending requests is turned away before any override is asked for.
    if (ModFunc::HasPendingRequest(appDb(), admission, gRevenueID)) {
        forms::MsgBox(u"The patient still have pending requests. "
                      u"Please process the requests before clearing the patient for discharge."_s,
                      forms::vbInformation);
        return;
    }
    // VerifyAdministrator() is called only when gLoginID is set. A refusal ends the save silently,
    // with the window and the typed remarks left as they were.
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    {
        // The block ends the life of the busy pointer before the message box below opens.
        const lookups::BusyPointer busy;
        // The values fill Clearance in the order of its fields. All five are strings, so two of
        // them swapped would still compile. Apostrophes in the remarks are stored as back-ticks,
        // so patient's becomes patient`s, and fillNotice() turns them back for display. If the
        // call throws, the log line, the success message and the unload below are not reached.
        ward::clearPatient(appDb(),
                           {admission,
                            gRevenueID,
                            ModFunc::ActingEmployeeCode(),
                            txtClearRemarks->text().replace(u'\'', u'`'),
                            gSectionForm});
    }
    ActivityLog::Update_LogFile(gEmployeeCode,
                                u"Click Save discharge clearance of "_s
                                    + txtHospNo->text().trimmed() + u"; "_s);
    forms::MsgBox(u"Patient has been cleared for discharge."_s, forms::vbInformation);
    unload();
}

// Serves the button under both of its captions, Ignore and Close; nothing typed in the remarks is
// kept.
void frmClearPatient::cmdIgnore_Click()
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Clear Patient Form; "_s);
    unload();
}

// The ledger

void frmClearPatient::cmdView_Click()
{
    ShowPatientLedger();
}

// Reads the heading afresh from the database for the two numbers on the window, then loads the
// report with it. An unknown visit gives empty heading values, and the report is still opened with
// the admission number, the hospital's name and its address.
void frmClearPatient::ShowPatientLedger()
{
    const QString admission = txtAdmNo->text();
    const ward::LedgerHeading heading = ward::ledgerHeading(appDb(), txtHospNo->text(), admission);
    ModFunc::LoadReport(ModFunc::ReportPath(u"PatientLedger.rpt"_s),
                        u"Radiology"_s,
                        ward::ledgerValues(heading, admission, gCompanyName, gCompanyAddress));
    // Shows the report loaded just above, so the two calls must stay in this order.
    ModFunc::ShowReport(false, u"Patient Ledger"_s, false, 1, {}, {}, {}, {}, {});
}
