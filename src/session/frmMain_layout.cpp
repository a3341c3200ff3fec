// The main window's controls, menus and timers, and their layout.
#include "platform/forms/Views.h"
#include "session/frmMain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lays the buttons out in rows of `columns`.
QGroupBox *panel(const QString &title, const QList<QWidget *> &controls, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    const int columns = 4;
    for (int i = 0; i < controls.size(); ++i) {
        grid->addWidget(controls.at(i), i / columns, i % columns);
    }
    return box;
}

} // namespace

QPushButton *frmMain::command(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Off until the signed-in employee's rights switch it on.
    button->setEnabled(false);
    on(button, &QPushButton::clicked, [this, caption] {
        notYetAvailable(u"The window \""_s + QString(caption).remove(u'&') + u'"');
    });
    return button;
}

forms::Menu *frmMain::menu(forms::Menu *parent, const QString &name, const QString &caption)
{
    forms::Menu *entry = parent ? parent->add(caption) : new forms::Menu(caption, this);
    entry->setObjectName(name);
    if (parent) {
        on(entry, &forms::Menu::Click, [this, caption] {
            notYetAvailable(u"The window \""_s + QString(caption).remove(u'&') + u'"');
        });
    }
    return entry;
}

void frmMain::buildLayout()
{
    auto *layout = buildMenus();

    // The strip of panel buttons, log-off and exit.
    auto *strip = new QHBoxLayout;
    const QStringList panels{u"Results"_s, u"Request"_s, u"Reports"_s, u"Maintenance"_s};
    for (int i = 0; i < panels.size(); ++i) {
        auto *button = cmdMain.add(new QPushButton(panels.at(i), this), i);
        button->setObjectName(u"cmdMain(%1)"_s.arg(i));
        button->setMinimumWidth(110);
        strip->addWidget(button);
    }
    cmdMain(0).setEnabled(false);
    cmdMain(1).setEnabled(false);
    strip->addStretch(1);
    // The modality settings, opened from here until the maintenance panel has them.
    cmdRevenues = new QPushButton(u"Revenues"_s, this);
    cmdRevenues->setObjectName(u"cmdRevenues"_s);
    cmdLogOff = new QPushButton(u"Log-off"_s, this);
    cmdLogOff->setObjectName(u"cmdLogOff"_s);
    cmdExit = new QPushButton(u"E&xit(Alt+X)"_s, this);
    cmdExit->setObjectName(u"cmdExit"_s);
    strip->addWidget(cmdRevenues);
    strip->addWidget(cmdLogOff);
    strip->addWidget(cmdExit);
    layout->addLayout(strip);

    btnAssessment = command(u"btnAssessment"_s, u"CASH Px Trans (F6)"_s);
    cmdCharge = command(u"cmdCharge"_s, u"HMO Px Trans (F5)"_s);
    btnInRequest = command(u"btnInRequest"_s, u"IPD Request Entry(F4)"_s);
    btnPHRequest = command(u"btnPHRequest"_s, u"&Pharmacy Request (F2)"_s);
    btnCSRequest = command(u"btnCSRequest"_s, u"CSR Request (F3)"_s);
    btnRequestEntry = command(u"btnRequestEntry"_s, u"Request Entry"_s);
    cmdReceivableEntry = command(u"cmdReceivableEntry"_s, u"&Receivable Entry"_s);
    cmdPendingReq = command(u"cmdPendingReq"_s, u"Pending Requests"_s);
    cmdPrepaid = command(u"cmdPrepaid"_s, u"Prepaid Requests"_s);
    lblRequest = command(u"lblRequest"_s, u"Print Requests"_s);
    btnDischargePatient = command(u"btnDischargePatient"_s, u"Discharge Notice"_s);
    btnAssessmentStatus = command(u"btnAssessmentStatus"_s, u"Assessment Status"_s);
    btnRequestStatus = command(u"btnRequestStatus"_s, u"Request Status"_s);
    btnRequestStat = command(u"btnRequestStat"_s, u"Request Status"_s);
    cmdAppointment = command(u"cmdAppointment"_s, u"Scheduling"_s);
    auto *manualPosting = Label1.add(new QLabel(this), 11);
    manualPosting->setObjectName(u"Label1(11)"_s);
    manualPosting->setVisible(false);

    btnFilms = command(u"btnFilms"_s, u"Films"_s);
    btnExam = command(u"btnExam"_s, u"Exams/Charges"_s);
    btnInterpretation = command(u"btnInterpretation"_s, u"Interpretation"_s);
    btnDefault = command(u"btnDefault"_s, u"Doctor Tagging"_s);
    btnCancellation = command(u"btnCancellation"_s, u"Request Cancellation"_s);
    cmdWalkInUpdate = command(u"cmdWalkInUpdate"_s, u"&Walk-in Master File"_s);
    cmdDuplicate = command(u"cmdDuplicate"_s, u"Charge Slip &Duplicate"_s);
    cmdSlip = command(u"cmdSlip"_s, u"Slip &Verification"_s);
    cmdLedger = command(u"cmdLedger"_s, u"Patient's &Ledger"_s);
    cmdFileNumbers = command(u"cmdFileNumbers"_s, u"&File Numbers Inquiry"_s);
    cmdCensus = command(u"cmdCensus"_s, u"&Inpatient Census"_s);
    cmdUserlogs = command(u"cmdUserlogs"_s, u"User Logs"_s);

    btnBorrow = command(u"btnBorrow"_s, u"&Borrow/Return"_s);
    btnBorrowedFilmsStatus = command(u"btnBorrowedFilmsStatus"_s, u"&Status"_s);
    btnAdjust = command(u"btnAdjust"_s, u"Film Adjustment"_s);
    btnWaste = command(u"btnWaste"_s, u"Film Inventory"_s);

    layout->addWidget(panel(u"Request"_s,
                            {btnAssessment,
                             cmdCharge,
                             btnInRequest,
                             btnPHRequest,
                             btnCSRequest,
                             btnRequestEntry,
                             cmdReceivableEntry,
                             cmdPendingReq,
                             cmdPrepaid,
                             lblRequest,
                             btnDischargePatient,
                             btnAssessmentStatus,
                             btnRequestStatus,
                             btnRequestStat,
                             cmdAppointment,
                             manualPosting},
                            this));
    layout->addWidget(panel(u"Maintenance"_s,
                            {btnFilms,
                             btnExam,
                             btnInterpretation,
                             btnDefault,
                             btnCancellation,
                             cmdWalkInUpdate,
                             cmdDuplicate,
                             cmdSlip,
                             cmdLedger,
                             cmdFileNumbers,
                             cmdCensus,
                             cmdUserlogs},
                            this));
    layout->addWidget(
        panel(u"Films"_s, {btnBorrow, btnBorrowedFilmsStatus, btnAdjust, btnWaste}, this));

    Picture2 = new QLabel(this);
    Picture2->setObjectName(u"Picture2"_s);
    Picture2->setVisible(false);
    layout->addWidget(Picture2, 1);
    layout->addStretch(1);

    // The status line: who, where, which server, which day.
    auto *status = new QHBoxLayout;
    lblUser = new QLabel(this);
    lblUser->setObjectName(u"lblUser"_s);
    lblSection = new QLabel(this);
    lblSection->setObjectName(u"lblSection"_s);
    lblServer = new QLabel(this);
    lblServer->setObjectName(u"lblServer"_s);
    lblDate = new QLabel(this);
    lblDate->setObjectName(u"lblDate"_s);
    status->addWidget(lblUser);
    status->addWidget(lblSection);
    status->addStretch(1);
    status->addWidget(lblServer);
    status->addWidget(lblDate);
    layout->addLayout(status);

    on(cmdLogOff, &QPushButton::clicked, &frmMain::cmdLogOff_Click);
    on(cmdExit, &QPushButton::clicked, &frmMain::cmdExit_Click);
    on(cmdRevenues, &QPushButton::clicked, &frmMain::cmdRevenues_Click);
    resize(900, 640);
}

QVBoxLayout *frmMain::buildMenus()
{
    auto *layout = new QVBoxLayout(this);
    mnuFile = menu(nullptr, u"mnuFile"_s, u"&File"_s);
    mnuExit = mnuFile->add(u"E&xit"_s);
    mnuExit->setObjectName(u"mnuExit"_s);
    on(mnuExit, &forms::Menu::Click, [this] { closeMainWindow(); });

    mnuEntry = menu(nullptr, u"mnuEntry"_s, u"&Entry"_s);
    mnuOutPatient = menu(mnuEntry, u"mnuOutPatient"_s, u"Out Patient Entry"_s);
    mnuInPatient = menu(mnuEntry, u"mnuInPatient"_s, u"In Patient Entry"_s);
    mnuAssessment = menu(mnuEntry, u"mnuAssessment"_s, u"Assessment Entry"_s);
    mnuPharmacyRequest = menu(mnuEntry, u"mnuPharmacyRequest"_s, u"Pharmacy Request"_s);
    mnuCSRRequest = menu(mnuEntry, u"mnuCSRRequest"_s, u"CSR Request"_s);
    mnuPendingRequest = menu(mnuEntry, u"mnuPendingRequest"_s, u"Pending Request"_s);
    mnuResultEntry = menu(mnuEntry, u"mnuResultEntry"_s, u"Result Entry"_s);
    mnuRequestCancellation = menu(mnuEntry, u"mnuRequestCancellation"_s, u"Request Cancellation"_s);
    mnuRequestForm = menu(mnuEntry, u"mnuRequestForm"_s, u"Request Form/Chargeslip Duplicate"_s);
    mnuPatientLedger = menu(mnuEntry, u"mnuPatientLedger"_s, u"Patient Ledger"_s);
    mnuCancelResult = menu(mnuEntry, u"mnuCancelResult"_s, u"Cancel Result"_s);
    mnuTat = menu(mnuEntry, u"mnuTat"_s, u"Build Radiology Turn Around Time"_s);

    cmdPF = menu(nullptr, u"cmdPF"_s, u"Professional Fee"_s);
    DoctorPF = menu(cmdPF, u"DoctorPF"_s, u"Doctor PF"_s);
    DoctorPFReport = menu(cmdPF, u"DoctorPFReport"_s, u"Doctor PF Report"_s);

    cmbTools = menu(nullptr, u"cmbTools"_s, u"Tools"_s);
    cmbModifyRP = menu(cmbTools, u"cmbModifyRP"_s, u"Edit Reffering Physician"_s);
    cmbCathAdd = menu(cmbTools, u"cmbCathAdd"_s, u"Add Consignment (CathLab)"_s);
    inv = menu(cmbTools, u"inv"_s, u"Inventory"_s);
    cmdInventory = menu(cmbTools, u"cmdInventory"_s, u"Inventory Adjust Physical Count"_s);
    cmbDp = menu(cmbTools, u"cmbDp"_s, u"Doctor Title"_s);
    cmbDp->setVisible(false);

    for (forms::Menu *m : {mnuOutPatient,
                           mnuInPatient,
                           mnuAssessment,
                           mnuPharmacyRequest,
                           mnuCSRRequest,
                           mnuPendingRequest,
                           mnuResultEntry,
                           mnuRequestCancellation,
                           mnuRequestForm,
                           mnuPatientLedger,
                           mnuCancelResult,
                           mnuTat,
                           DoctorPF,
                           DoctorPFReport,
                           cmbModifyRP,
                           cmbCathAdd,
                           inv,
                           cmdInventory}) {
        m->setEnabled(false);
    }
    for (forms::Menu *top : {mnuFile, mnuEntry, cmdPF, cmbTools}) {
        forms::menuBarOf(this)->addAction(top->action());
    }
    return layout;
}

void frmMain::buildTimers()
{
    const auto timer = [this](QTimer *&member, const QString &name, int interval) {
        member = new QTimer(this);
        member->setObjectName(name);
        member->setInterval(interval);
    };
    timer(tmrTimer, u"tmrTimer"_s, 60000);
    timer(tmrNotice, u"tmrNotice"_s, 60000);
    timer(tmrAppointment, u"tmrAppointment"_s, 60000);
    timer(tmrIdle, u"tmrIdle"_s, 1000);
    timer(tmrLight, u"tmrLight"_s, 1000);
    timer(tmrLightRequest, u"tmrLightRequest"_s, 1000);
    timer(TimerLightAppt, u"TimerLightAppt"_s, 1000);
    timer(tmrMerlin, u"tmrMerlin"_s, 60000);
    timer(tmrHolidayNotice, u"tmrHolidayNotice"_s, 1000);
    timer(tmrOPDComm, u"tmrOPDComm"_s, 60000);
    on(tmrTimer, &QTimer::timeout, &frmMain::tmrTimer_Timer);
    on(tmrNotice, &QTimer::timeout, &frmMain::tmrNotice_Timer);
}
