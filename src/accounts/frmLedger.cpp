// frmLedger: the patient pick, the department ledger and the statement of
// account.

#include "accounts/frmLedger.h"

#include "accounts/AccountsData.h"
#include "accounts/PatientAccountPanel.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Computed once, before the window exists, and used as the title of this window's messages.
const QString kTitle = forms::systemTitle();

// The texts fill the Captions members by position, so their order must follow that type.
accounts::PatientAccountPanel::Captions ledgerCaptions()
{
    return {u"PATIENT DETAILS"_s, u"&Search"_s, u"Adm. No:"_s, u"Company.:"_s, u"Room.:"_s, true};
}

// Prefers the code of the current user object and falls back on the global code when there is
// none. PrintLedger uses it both to prepare the rows and to print USERID, so the two agree.
QString ledgerEmployeeCode()
{
    return gCurrentUser ? gCurrentUser->employeecode() : gEmployeeCode;
}

} // namespace

frmLedger::frmLedger(QWidget *parent)
    : PatientAccountWindow(ledgerCaptions(), u"Patient's Ledger "_s, parent)
{
    // The base class has already built the panel and the outer layout here, so this constructor
    // only adds the payment choice and the buttons below them. The connections further down also
    // rely on the search controls the base provides.
    setCaption(u"Patient's Ledger"_s);
    chkPayment = new forms::CheckBox(u"Include &Payment"_s, this);
    chkPayment->setObjectName(u"chkPayment"_s);
    outer->addWidget(chkPayment);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdView = new QPushButton(u"&View Ledger"_s, this);
    cmdView->setObjectName(u"cmdView"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    setCancelButton(cmdClose);

    on(optDepartment, &forms::OptionButton::Click, &frmLedger::optDepartment_Click);
    on(cmdSearch, &QPushButton::clicked, &frmLedger::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::KeyPress, &frmLedger::txtSearch_KeyPress);
    on(cmdView, &QPushButton::clicked, &frmLedger::cmdView_Click);
    on(cmdClose, &QPushButton::clicked, &frmLedger::cmdClose_Click);
}

void frmLedger::Form_Load()
{
    panel->loadDepartments(false);
}

void frmLedger::optDepartment_Click(int Index)
{
    panel->chooseDepartment(Index);
}

// The details are loaded only when the panel reports that a patient was picked; a cancelled pick
// does not start the second look-up.
void frmLedger::cmdSearch_Click()
{
    if (panel->pickPatient(*this)) {
        loadPatientDetails();
    }
}

void frmLedger::txtSearch_KeyPress(int &KeyAscii)
{
    // Enter works like the Search button. The key is set to 0 through the reference before the
    // search, so it is not handled further as typed input.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmLedger::loadPatientDetails()
{
    panel->loadPatientDetails();
}

void frmLedger::cmdClose_Click()
{
    unload();
}

// View Ledger

void frmLedger::cmdView_Click()
{
    // Both numbers are needed for the account header that either print starts with, so an empty
    // one is refused before a query runs or the pointer changes.
    if (txtIDNum->text().isEmpty()) {
        forms::MsgBox(u"There was a problem retrieving patient's registration number."
                      u" Unable to continue."_s,
                      forms::vbInformation,
                      kTitle);
        return;
    }
    if (txtHospNum->text().isEmpty()) {
        forms::MsgBox(u"There was a problem retrieving patient's hospital number."
                      u" Unable to continue."_s,
                      forms::vbInformation,
                      kTitle);
        return;
    }
    // The guard restores the pointer on each way out, an exception included. It is set after the
    // two refusals, so their messages appear with the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (chkPayment->isChecked()) {
        PrintStatementOfAccount();
    } else {
        PrintLedger();
    }
}

void frmLedger::PrintStatementOfAccount()
{
    // The header is found by the hospital number without its outer blanks and by the admission
    // number, and it supplies most of the values printed below.
    const auto h
        = AccountsData::accountHeader(appDb(), txtHospNum->text().trimmed(), txtIDNum->text());
    // The template takes the values by position. The two empty strings hold the places before the
    // section code, so dropping one would shift the code into the wrong parameter.
    ModFunc::LoadReport(ModFunc::ReportPath(u"StatementOfAccountPatientsLedgerByDepartment.rpt"_s),
                        u"BILLING"_s,
                        {txtIDNum->text(),
                         h.company,
                         gCompanyAddress,
                         h.patientName,
                         h.address(),
                         h.company,
                         h.hospNum,
                         h.admDate,
                         h.dcrDate,
                         h.roomID,
                         h.roomRate,
                         h.admTime,
                         h.dcrTime,
                         Session::currentEmployeeName(),
                         QString(),
                         QString(),
                         gRevenueID});
    // LoadReport tells its result through the globals. Without a loaded report the window stays
    // open and gReport is not touched.
    if (!gReportLoaded) {
        return;
    }
    // The statement is headed by the hospital's name, as its subreports are.
    gReport->setTitle(gCompanyName);
    // Each subreport takes the admission number alone. They are filled after the main report has
    // loaded and before it is shown.
    for (const QString &sub : {u"HospitalBill"_s, u"MedicalFee"_s}) {
        ModFunc::LoadSubreport(sub, u"BILLING"_s, {txtIDNum->text().trimmed()});
    }
    // The window closes before the statement shows, as it does for the
    // section ledger: left open behind the viewer it would take no clicks
    // or keys.
    unload();
    // The report is held by the globals and not by this window, so it can still be shown after the
    // unload above.
    ModFunc::ShowReport(false,
                        u"Patient Ledger"_s,
                        false,
                        1,
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QString());
}

void frmLedger::PrintLedger()
{
    const auto h
        = AccountsData::accountHeader(appDb(), txtHospNum->text().trimmed(), txtIDNum->text());
    // The rows must be prepared before the report is loaded below, under the admission, section
    // and employee code given here. The patient type is worked out from the admission number.
    AccountsData::prepareLedger(appDb(),
                                AccountsData::patientType(txtIDNum->text()),
                                txtIDNum->text(),
                                gRevenueID,
                                ledgerEmployeeCode());
    // A missing template gets the runner's message and produces nothing.
    ModFunc::LoadReport(ModFunc::ReportPath(u"RadioLedger.rpt"_s), u"RADIOLOGY"_s, {});
    // The pointer is tested along with the flag because it is dereferenced below. On failure the
    // window stays open, and the message appears only when the runner left a text.
    if (!gReportLoaded || !gReport) {
        if (!ModFunc::LastLoadError().isEmpty()) {
            forms::MsgBox(ModFunc::LastLoadError(), forms::vbCritical, kTitle);
        }
        return;
    }
    // The keys are parameter names in upper case, as the loop below looks them up. A company equal
    // to the hospital number means the patient pays for himself: with both "12345", the ledger
    // prints PERSONAL.
    const QHash<QString, QString> values = {
        {u"HOSPITAL"_s, gCompanyName},
        {u"ADDRESS"_s, gCompanyAddress},
        {u"TIN"_s, QString()},
        {u"TITLE"_s, u"PATIENT'S "_s + gSectionName.toUpper() + u" LEDGER"_s},
        {u"USERID"_s, ledgerEmployeeCode()},
        {u"PATIENT"_s, h.patientName},
        {u"ADDRESS1"_s, h.address1},
        {u"ADDRESS2"_s, h.address2},
        {u"ACCTNO"_s, h.accountNum},
        {u"COMPANY"_s, h.company == h.hospNum ? u"PERSONAL"_s : h.company},
        {u"ADMISSION"_s, txtIDNum->text()},
        {u"HOSPITALNO"_s, h.hospNum},
        {u"ROOM"_s, h.roomID},
        {u"ADMITTED"_s, h.admDate},
        {u"ADMITTEDTIME"_s, h.admTime},
        {u"DISCHARGED"_s, h.dcrDate},
        {u"DISCHARGEDTIME"_s, h.dcrTime},
    };
    // Values are matched by name, whatever its case, so the order in the template does not matter.
    // A parameter not in the table is left alone, and an entry without a parameter is ignored. The
    // old value is cleared so that the new one stands by itself.
    for (reporting::ParameterField &field : gReport->parameterFields()) {
        const auto it = values.constFind(field.name().toUpper());
        if (it != values.constEnd()) {
            field.clearCurrentValue();
            field.addCurrentValue(*it);
        }
    }
    // The unique pointer owns the viewer while it is being set up, so a throw before the release
    // below still frees it. After that, WA_DeleteOnClose takes over.
    auto viewer = std::make_unique<frmReport>();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setCaption(u"PATIENT'S LEDGER"_s);
    viewer->load();
    viewer->crvReport->setFitWidth(false);
    viewer->crvReport->setReportSource(gReport);
    viewer->crvReport->viewReport();
    unload();
    // The viewer lives on its own once shown, and deletes itself on close.
    viewer.release()->showModeless();
    // Gives up the global's hold once the viewer has been given the report, so the next print does
    // not start from this one.
    gReport.reset();
}
