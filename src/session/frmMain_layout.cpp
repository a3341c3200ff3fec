// The main window's controls, menus and timers, and their layout: the strip of
// panel buttons across the top, the request and maintenance panels that unfold
// below it, the picture in the middle and the bar of labels at the bottom.
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Views.h"
#include "session/frmMain.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a frame that `parent` owns and labels it with an object name. With no shape given the
// frame draws no border; the callers in this file all pass StyledPanel.
QFrame *namedFrame(const QString &name, QWidget *parent, QFrame::Shape shape = QFrame::NoFrame)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(shape);
    return frame;
}

// A titled group of a panel.
QGroupBox *group(const QString &name, const QString &title, QWidget *parent)
{
    // The title is drawn by the box itself, so the grid that fillGrid later installs holds only
    // the buttons and captions.
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

// Lays the cells out in rows of `columns`.
void fillGrid(QWidget *box, const QList<QWidget *> &cells, int columns)
{
    // The grid becomes the layout of `box`, so each widget added to it is moved under `box`,
    // whatever parent it was created with. The box must not have a layout yet.
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < cells.size(); ++i) {
        // A null cell adds nothing but still uses up its position, which lets a caller leave a
        // hole and keep the cells after it in their columns.
        if (cells.at(i)) {
            // Cell i goes to row i / columns and column i % columns: with 3 columns, cell 7 lands
            // in row 2, column 1.
            grid->addWidget(cells.at(i), i / columns, i % columns, Qt::AlignHCenter);
        }
    }
    // Rounding up gives the number of rows used, which is also the index of the first empty row
    // after them. With 11 cells in 3 columns, 13 / 3 = 4: rows 0 to 3 are filled and row 4 takes
    // the spare height, so the cells stay packed at the top.
    grid->setRowStretch(int(cells.size() + columns - 1) / columns, 1);
}

// Keeps a picture button's caption label enabled and disabled with the button.
class CaptionFollowsButton : public QObject
{
public:
    // The button is the parent, so the filter lives exactly as long as the button and nobody has
    // to keep a pointer to it. The caption is only referred to, not owned.
    CaptionFollowsButton(QAbstractButton *button, QLabel *caption)
        : QObject(button)
        , m_caption(caption)
    {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends EnabledChange after the state has changed, and also when a parent widget is
        // switched, so isEnabled() gives the state now in force. The cast holds because the filter
        // is installed on a button only.
        if (event->type() == QEvent::EnabledChange) {
            m_caption->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        }
        // The event is never swallowed: the button must still get it to repaint itself as enabled
        // or greyed.
        return false;
    }

private:
    QLabel *m_caption;
};

} // namespace

// Creates the button under the main window, with no click handler attached. The window is only its
// first parent: putting the button into a layout of a panel or group moves it there, and from then
// on it is shown and hidden with that container.
QPushButton *frmMain::command(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

// A picture button with its caption in a label of Label1 below it; the
// button and the label are shown and hidden together by their callers.
QPushButton *frmMain::pictureCommand(const QString &name,
                                     int label,
                                     const QString &caption,
                                     forms::Picture picture)
{
    // The button gets no text of its own because the caption stands in the label below. The tool
    // tip and the accessible name repeat the caption, so the button can still be told apart
    // without the label.
    auto *button = command(name, QString());
    button->setIcon(forms::pictureIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    // `label` is the index in Label1 under which the caption is found again. buildMaintenancePanel
    // uses it to place the caption under its button, so two picture buttons must not share a
    // number.
    auto *text = Label1.add(new QLabel(caption, this), label);
    text->setObjectName(u"Label1(%1)"_s.arg(label));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setBuddy(button);
    // The filter installed next reacts to changes only, so the starting state has to be copied
    // once by hand.
    text->setEnabled(button->isEnabled());
    // The pointer is not kept on purpose: the object is a child of the button and is deleted with
    // it.
    new CaptionFollowsButton(button, text);
    return button;
}

// Makes either a top-level menu or an entry. With a null parent a new menu is created under the
// window and `shortcut` is ignored; otherwise the parent menu creates the entry and gets the
// shortcut. Both are of the same type, so an entry can itself be passed as the parent of further
// entries, as mnuOldReports and inv are.
forms::Menu *frmMain::menu(forms::Menu *parent,
                           const QString &name,
                           const QString &caption,
                           const QKeySequence &shortcut)
{
    forms::Menu *entry = parent ? parent->add(caption, shortcut) : new forms::Menu(caption, this);
    entry->setObjectName(name);
    return entry;
}

// Builds the whole window from top to bottom; the order of the calls is the order on screen. It
// must run once, and the builders have to come before the block at the end that disables buttons,
// because that block uses the pointers they set. The timers are made separately in buildTimers.
void frmMain::buildLayout()
{
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    // The layout keeps the menu bar above its other items. It is the same bar that buildMenus has
    // just filled.
    layout->setMenuBar(forms::menuBarOf(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildStrip(layout);
    layout->addWidget(buildRequestPanel());
    // The row with a stretch at its end keeps the maintenance panel at the left and at its own
    // width. The request panel is added directly and so spans the window; it has a stretch of its
    // own inside.
    auto *maintenanceRow = new QHBoxLayout;
    maintenanceRow->addWidget(buildMaintenancePanel());
    maintenanceRow->addStretch(1);
    layout->addLayout(maintenanceRow);

    lblHoliday = new QLabel(u"Holiday Mark-up Enabled"_s, this);
    lblHoliday->setObjectName(u"lblHoliday"_s);
    lblHoliday->setStyleSheet(u"color: #b00000; font-weight: bold; padding: 4px;"_s);
    // A hidden widget takes no room in the layout, so the banner leaves no gap until it is shown.
    // The two panels above fold away in the same manner.
    lblHoliday->setVisible(false);
    layout->addWidget(lblHoliday, 0, Qt::AlignHCenter);

    // The picture in the middle: the built-in one or the site's.
    Picture2 = new QLabel(this);
    Picture2->setObjectName(u"Picture2"_s);
    // The built-in picture comes from the current widget style, so its look can differ from one
    // platform to another.
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(QSize(128, 128)));
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setVisible(false);
    imgPhoto = new QLabel(this);
    imgPhoto->setObjectName(u"imgPhoto"_s);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setVisible(false);
    // This stretch and its twin below the pictures share the spare height equally. They centre
    // whichever picture is visible and hold the bottom bar at the window's lower edge even when
    // both pictures are hidden.
    layout->addStretch(1);
    layout->addWidget(Picture2, 0, Qt::AlignCenter);
    layout->addWidget(imgPhoto, 0, Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(buildBottomBar());
    // Off until the signed-in employee's rights switch them on.
    cmdMain(0).setEnabled(false);
    // Indices follow the list of captions in buildStrip: 0 is Results and 1 is Request.
    // Maintenance (2) and Reports (3) are left enabled here.
    cmdMain(1).setEnabled(false);
    // A button missing from this list starts enabled, as cmdVerifyRights, cmdDeleteResult,
    // cmdAppointmentList, cmdNewAppointment and cmdUserRights do. A new button that depends on a
    // right has to be added here.
    for (QPushButton *b : {cmdCharge,
                           btnAssessment,
                           btnInRequest,
                           btnPHRequest,
                           btnCSRequest,
                           btnBorrow,
                           btnBorrowedFilmsStatus,
                           btnFilms,
                           btnExam,
                           btnInterpretation,
                           btnDefault,
                           cmdUserlogs,
                           cmdAppointment,
                           cmdReceivableEntry,
                           cmdCensus,
                           cmdFileNumbers,
                           cmdLedger,
                           cmdSlip,
                           cmdDuplicate,
                           cmdWalkInUpdate,
                           btnRequestStatus,
                           btnRequestEntry,
                           btnDischargePatient,
                           btnAdjust,
                           btnWaste,
                           btnAssessmentStatus,
                           btnCancellation,
                           cmdPrepaid,
                           lblRequest,
                           cmdPendingReq,
                           btnRequestStat}) {
        // For a picture button the change also reaches its CaptionFollowsButton: disabling
        // btnFilms greys Label1(8) with it.
        b->setEnabled(false);
    }
    resize(1024, 700);
}

// Fills the top strip from left to right: the four panel buttons, the request buttons, a stretch,
// then the session buttons at the right end. Hidden buttons are added too, so each one appears in
// its fixed place when it is shown.
void frmMain::buildStrip(QVBoxLayout *layout)
{
    Frame1 = namedFrame(u"Frame1"_s, this, QFrame::StyledPanel);
    auto *strip = new QHBoxLayout(Frame1);
    // The position in this list becomes the cmdMain index, so reordering the captions would also
    // change which button buildLayout disables. The & marks the Alt key of a button: Alt+Q for
    // Request. Reports has none.
    const QStringList panels{u"&Results"_s, u"Re&quest"_s, u"&Maintenance"_s, u"Reports"_s};
    for (int i = 0; i < panels.size(); ++i) {
        auto *button = cmdMain.add(new QPushButton(panels.at(i), Frame1), i);
        button->setObjectName(u"cmdMain(%1)"_s.arg(i));
        button->setMinimumSize(110, 40);
        // With tracking on, the button gets mouse moves even while no mouse button is held, and
        // the filter set on the next line lets the window see them first.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        strip->addWidget(button);
    }
    strip->addSpacing(12);
    // The request buttons the polls show and hide.
    cmdPackage = command(u"cmdPackage"_s, u"Package Charges"_s);
    cmdScheduledRequests = command(u"cmdScheduledRequests"_s, u"Scheduled Exams"_s);
    cmdAppoint = command(u"cmdAppoint"_s, u"Appoint- ments"_s);
    lblRequest = command(u"lblRequest"_s, u"Print Requests"_s);
    // Despite its prefix, lblRequest is a push button; being flat, it is drawn without the usual
    // raised border.
    lblRequest->setFlat(true);
    cmdPendingReq = command(u"cmdPendingReq"_s, u"Pending Requests"_s);
    cmdPrepaid = command(u"cmdPrepaid"_s, u"Prepaid Requests"_s);
    for (QPushButton *b :
         {cmdPackage, cmdScheduledRequests, cmdAppoint, lblRequest, cmdPendingReq, cmdPrepaid}) {
        // These start hidden, yet of the six only lblRequest, cmdPendingReq and cmdPrepaid are
        // also disabled in buildLayout. Showing one of those three is not enough to make it
        // usable.
        b->setVisible(false);
        strip->addWidget(b);
    }
    // The appointments button starts in its blinker's first colour.
    forms::colorscheme::paintBackground(cmdAppoint, QColor(255, 128, 0));
    btnRequestStat = command(u"btnRequestStat"_s, u"Request Status"_s);
    strip->addWidget(btnRequestStat);
    // Takes the spare width and so pushes the buttons that follow to the right edge.
    strip->addStretch(1);
    // The & is what makes Alt+O work; the key in brackets is plain text and has to be changed
    // along with it.
    cmdLogOff = command(u"cmdLogOff"_s, u"Log &Off (Alt+O)"_s);
    cmdLock = command(u"cmdLock"_s, u"Lock (Ctrl+L)"_s);
    cmdExit = command(u"cmdExit"_s, u"E&xit(Alt+X)"_s);
    // The lock is the File menu's; its button stays hidden and does nothing.
    cmdLock->setVisible(false);
    cmdLock->setEnabled(false);
    for (QPushButton *b : {cmdLogOff, cmdLock, cmdExit}) {
        strip->addWidget(b);
    }
    layout->addWidget(Frame1);
}

// Builds the request panel, hidden, and returns it for buildLayout to place. The function keys in
// the captions are text only: the keys themselves are set on the entries in buildRequestMenus, for
// example F4 on mnuInPatient, so both places must be changed together.
QFrame *frmMain::buildRequestPanel()
{
    pctRequest = namedFrame(u"pctRequest"_s, this, QFrame::StyledPanel);
    cmdCharge = command(u"cmdCharge"_s, u"HMO Px Trans (F5)"_s);
    btnAssessment = command(u"btnAssessment"_s, u"CASH Px Trans (F6)"_s);
    btnInRequest = command(u"btnInRequest"_s, u"IPD Request Entry(F4)"_s);
    btnPHRequest = command(u"btnPHRequest"_s, u"&Pharmacy Request (F2)"_s);
    btnCSRequest = command(u"btnCSRequest"_s, u"CSR Request (F3)"_s);
    Frame3 = group(u"Frame3"_s, u"Films"_s, pctRequest);
    btnBorrow = command(u"btnBorrow"_s, u"&Borrow/Return"_s);
    btnBorrowedFilmsStatus = command(u"btnBorrowedFilmsStatus"_s, u"&Status"_s);
    fillGrid(Frame3, {btnBorrow, btnBorrowedFilmsStatus}, 1);

    auto *row = new QHBoxLayout(pctRequest);
    auto *requests = new QVBoxLayout;
    // The list order is the order on screen. `requests` has no parent yet, so the buttons move
    // into pctRequest only when the column is added to `row` below.
    for (QPushButton *b : {btnInRequest, cmdCharge, btnAssessment, btnPHRequest, btnCSRequest}) {
        b->setMinimumSize(200, 34);
        requests->addWidget(b);
    }
    row->addLayout(requests);
    // Aligned to the top, the Films group keeps its own height instead of stretching to that of
    // the five request buttons.
    row->addWidget(Frame3, 0, Qt::AlignTop);
    row->addStretch(1);
    pctRequest->setVisible(false);
    return pctRequest;
}

// Builds three groups side by side and returns the panel hidden. Each picture button must be made
// before its group's fillGrid call, since pictureCommand also creates the Label1 caption that the
// call looks up.
QFrame *frmMain::buildMaintenancePanel()
{
    pctMaintenance = namedFrame(u"pctMaintenance"_s, this, QFrame::StyledPanel);

    // Rows of buttons and rows of captions alternate in this grid of 3 columns. btnDefault is cell
    // 6 (row 2, column 0) and its caption Label1(5) is cell 9 (row 3, column 0). The nullptr in
    // cell 8 fills out the button row; without it the captions would slip one column.
    pctBuildFile = group(u"pctBuildFile"_s, u"Build File"_s, pctMaintenance);
    btnFilms = pictureCommand(u"btnFilms"_s, 8, u"Films"_s, forms::Picture::Films);
    btnExam = pictureCommand(u"btnExam"_s, 3, u"Exams/Charges"_s, forms::Picture::Exams);
    btnInterpretation = pictureCommand(
        u"btnInterpretation"_s, 4, u"Interpretation"_s, forms::Picture::Interpretation);
    btnDefault
        = pictureCommand(u"btnDefault"_s, 5, u"Doctor Tagging"_s, forms::Picture::DoctorTagging);
    cmdVerifyRights
        = pictureCommand(u"cmdVerifyRights"_s, 12, u"Verify Rights"_s, forms::Picture::Rights);
    // clang-format off
    fillGrid(pctBuildFile, {btnFilms,     btnExam,      btnInterpretation,
                            &Label1(8),   &Label1(3),   &Label1(4),
                            btnDefault,   cmdVerifyRights, nullptr,
                            &Label1(5),   &Label1(12)},
             3);
    // clang-format on

    pctOtherOptions = group(u"pctOtherOptions"_s, u"Other Options"_s, pctMaintenance);
    cmdDeleteResult = command(u"cmdDeleteResult"_s, u"Cancel Result"_s);
    cmdUserlogs = command(u"cmdUserlogs"_s, u"User Logs"_s);
    cmdAppointment = command(u"cmdAppointment"_s, u"Scheduling"_s);
    cmdAppointmentList = command(u"cmdAppointmentList"_s, u"Appointment List"_s);
    cmdNewAppointment = command(u"cmdNewAppointment"_s, u"New Appointment"_s);
    cmdReceivableEntry = command(u"cmdReceivableEntry"_s, u"&Receivable Entry"_s);
    cmdUserRights = command(u"cmdUserRights"_s, u"&User Access Rights"_s);
    cmdCensus = command(u"cmdCensus"_s, u"&Inpatient Census"_s);
    cmdFileNumbers = command(u"cmdFileNumbers"_s, u"&File Numbers Inquiry"_s);
    cmdLedger = command(u"cmdLedger"_s, u"Patient's &Ledger"_s);
    cmdSlip = command(u"cmdSlip"_s, u"Slip &Verification"_s);
    cmdDuplicate = command(u"cmdDuplicate"_s, u"Charge Slip &Duplicate"_s);
    cmdWalkInUpdate = command(u"cmdWalkInUpdate"_s, u"&Walk-in Master File"_s);
    // 13 buttons in 2 columns fill rows 0 to 6, the last one alone in its row. Row 7 stays empty
    // and takes the spare height.
    fillGrid(pctOtherOptions,
             {cmdDeleteResult,
              cmdUserlogs,
              cmdAppointment,
              cmdAppointmentList,
              cmdNewAppointment,
              cmdReceivableEntry,
              cmdUserRights,
              cmdCensus,
              cmdFileNumbers,
              cmdLedger,
              cmdSlip,
              cmdDuplicate,
              cmdWalkInUpdate},
             2);

    // Same pattern as the Build File group, but in 4 columns: btnWaste is cell 8 (row 2, column
    // 0), and the nullptr in cell 11 puts its caption Label1(2) in cell 12, right below it.
    Frame2 = group(u"Frame2"_s, u"Request"_s, pctMaintenance);
    btnRequestStatus = pictureCommand(
        u"btnRequestStatus"_s, 6, u"Request Status"_s, forms::Picture::RequestStatus);
    btnRequestEntry = pictureCommand(
        u"btnRequestEntry"_s, 11, u"Manual Posting"_s, forms::Picture::ManualPosting);
    btnDischargePatient = pictureCommand(
        u"btnDischargePatient"_s, 7, u"Discharge Notice"_s, forms::Picture::Discharge);
    btnAdjust
        = pictureCommand(u"btnAdjust"_s, 1, u"Film Adjustment"_s, forms::Picture::FilmAdjustment);
    btnWaste = pictureCommand(u"btnWaste"_s, 2, u"Film Inventory"_s, forms::Picture::FilmInventory);
    btnAssessmentStatus = pictureCommand(
        u"btnAssessmentStatus"_s, 9, u"Assessment Status"_s, forms::Picture::AssessmentStatus);
    btnCancellation = pictureCommand(
        u"btnCancellation"_s, 10, u"Request Cancellation"_s, forms::Picture::Cancellation);
    // clang-format off
    fillGrid(Frame2, {btnRequestStatus, btnRequestEntry, btnDischargePatient, btnAdjust,
                      &Label1(6),       &Label1(11),     &Label1(7),          &Label1(1),
                      btnWaste,         btnAssessmentStatus, btnCancellation, nullptr,
                      &Label1(2),       &Label1(9),      &Label1(10)},
             4);
    // clang-format on

    auto *row = new QHBoxLayout(pctMaintenance);
    row->addWidget(pctBuildFile);
    row->addWidget(pctOtherOptions);
    row->addWidget(Frame2);
    pctMaintenance->setVisible(false);
    return pctMaintenance;
}

QFrame *frmMain::buildBottomBar()
{
    fraBottom = namedFrame(u"fraBottom"_s, this, QFrame::StyledPanel);
    // Takes the member by reference, so the call sets the window's own pointer. The labels are
    // created under fraBottom, which must therefore exist first. They start empty.
    const auto label = [this](QLabel *&member, const QString &name) {
        member = new QLabel(fraBottom);
        member->setObjectName(name);
    };
    label(lblUser, u"lblUser"_s);
    label(lblSection, u"lblSection"_s);
    label(lblCaption, u"lblCaption"_s);
    label(lblOthers, u"lblOthers"_s);
    label(lblServer, u"lblServer"_s);
    label(lblDate, u"lblDate"_s);
    auto *bar = new QHBoxLayout(fraBottom);
    bar->addWidget(lblUser);
    bar->addSpacing(12);
    bar->addWidget(lblSection);
    bar->addSpacing(12);
    bar->addWidget(lblCaption);
    // The only item with a stretch factor: lblOthers takes the spare width, even with no text, and
    // keeps the server and date labels at the right end.
    bar->addWidget(lblOthers, 1);
    bar->addWidget(lblServer);
    bar->addSpacing(12);
    bar->addWidget(lblDate);
    return fraBottom;
}

// Menus

void frmMain::buildMenus()
{
    // The File menu has to be built before the request menus, because buildRequestMenus also
    // disables several File entries through the pointers set here.
    buildFileMenu();
    buildRequestMenus();
    buildReportMenus();
    buildToolMenus();
    // The list order is the order on the menu bar. Hidden menus are added as well, so they keep
    // their place if they are shown later.
    for (forms::Menu *top :
         {mnuFileMaintanance, mnuInquiry, mnuCharging, mnuOptions, cmdPF, cmbTools, cmbDp}) {
        forms::menuBarOf(this)->addAction(top->action());
    }
    // Shown by the rights (right 51) only.
    cmbDp->setVisible(false);
}

// Builds the File and Result Inquiry menus. The File entries that depend on rights, such as
// mnuPendingRequest and mnuTat, are still enabled when this returns; buildRequestMenus switches
// them off.
void frmMain::buildFileMenu()
{
    mnuFileMaintanance = menu(nullptr, u"mnuFileMaintanance"_s, u"&File"_s);
    auto *file = mnuFileMaintanance;
    mnuDefault = menu(file, u"mnuDefault"_s, u"Default Radiologist"_s);
    mnuPendingRequest = menu(file, u"mnuPendingRequest"_s, u"Pending Request"_s, Qt::Key_F7);
    mnuRequestCancellation
        = menu(file, u"mnuRequestCancellation"_s, u"Request Cancellation"_s, Qt::Key_F8);
    // Ctrl+L is bound here; the caption of the hidden cmdLock button only mentions it.
    mnuLock = menu(file, u"mnuLock"_s, u"Lock Window"_s, QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuRequestForm = menu(file,
                          u"mnuRequestForm"_s,
                          u"Request Form/Chargeslip Duplicate"_s,
                          QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuPatientLedger = menu(file, u"mnuPatientLedger"_s, u"Patient Ledger"_s);
    mnuTat = menu(file, u"mnuTat"_s, u"Build Radiology Turn Around Time"_s);
    mnuCancelResult = menu(file, u"mnuCancelResult"_s, u"Cancel Result"_s);
    mnuSetup = menu(file, u"mnuSetup"_s, u"Radiology Setup"_s, Qt::Key_F12);
    mnuChangeDefaultDept = menu(file, u"mnuChangeDefaultDept"_s, u"Change Default Department"_s);
    // No command is bound to it: greyed, it does not pass for one that works.
    mnuChangeDefaultDept->setEnabled(false);
    mnuUser = menu(file, u"mnuUser"_s, u"User Settings"_s);
    mnuColorScheme = menu(file, u"mnuColorScheme"_s, u"Color Scheme"_s);
    mnuConsolidated = menu(file, u"mnuConsolidated"_s, u"Consolidated Patient Search"_s);
    mnuExit = menu(file, u"mnuExit"_s, u"E&xit"_s);

    mnuInquiry = menu(nullptr, u"mnuInquiry"_s, u"Result Inquiry"_s);
    mnuInquiryFree = menu(mnuInquiry, u"mnuInquiryFree"_s, u"Free Typing Result "_s);
    mnuInquiryFormatted = menu(mnuInquiry, u"mnuInquiryFormatted"_s, u"Formatted Results"_s);
    // Kept hidden, its entries disabled: nothing shows or enables them.
    mnuInquiry->setVisible(false);
    mnuInquiryFree->setEnabled(false);
    mnuInquiryFormatted->setEnabled(false);
}

// Builds the Request menu, then disables its entries together with six from the File menu, so
// buildFileMenu must have run. mnuCreditMemo is not in the list and stays enabled.
void frmMain::buildRequestMenus()
{
    mnuCharging = menu(nullptr, u"mnuCharging"_s, u"&Request"_s);
    auto *entry = mnuCharging;
    mnuAssessment = menu(entry, u"mnuAssessment"_s, u"Assessment Entry"_s, Qt::Key_F6);
    mnuOutPatient = menu(entry, u"mnuOutPatient"_s, u"Out Patient Entry"_s, Qt::Key_F5);
    mnuInPatient = menu(entry, u"mnuInPatient"_s, u"In Patient Entry"_s, Qt::Key_F4);
    mnuPharmacyRequest = menu(entry, u"mnuPharmacyRequest"_s, u"Pharmacy Request"_s, Qt::Key_F2);
    mnuCSRRequest = menu(entry, u"mnuCSRRequest"_s, u"CSR Request"_s, Qt::Key_F3);
    mnuResultEntry = menu(entry, u"mnuResultEntry"_s, u"Result Entry"_s, Qt::Key_F11);
    entry->addSeparator();
    mnuCreditMemo = menu(entry, u"mnuCreditMemo"_s, u"Credit Memo"_s);
    // Off until the signed-in employee's rights switch them on.
    for (forms::Menu *m : {mnuPendingRequest,
                           mnuRequestCancellation,
                           mnuRequestForm,
                           mnuPatientLedger,
                           mnuTat,
                           mnuCancelResult,
                           mnuAssessment,
                           mnuOutPatient,
                           mnuInPatient,
                           mnuPharmacyRequest,
                           mnuCSRRequest,
                           mnuResultEntry}) {
        m->setEnabled(false);
    }
}

// Builds the Options menu with Old Reports as a submenu. Entries meant for the submenu take `old`
// as parent, those directly under Options take mnuOptions. Nothing is disabled here.
void frmMain::buildReportMenus()
{
    mnuOptions = menu(nullptr, u"mnuOptions"_s, u"Options"_s);
    mnuOldReports = menu(mnuOptions, u"mnuOldReports"_s, u"Old Reports"_s);
    auto *old = mnuOldReports;
    mnuReportAudit = menu(old, u"mnuReportAudit"_s, u"Audit Report"_s);
    mnuReportIncome = menu(old, u"mnuReportIncome"_s, u"Income Report"_s);
    mnuProfessional = menu(old, u"mnuProfessional"_s, u"Professional Services Report"_s);
    mnuGrossIncome = menu(old, u"mnuGrossIncome"_s, u"Gross Income Report"_s);
    mnuDailySummaryOPD = menu(old, u"mnuDailySummaryOPD"_s, u"Daily Summary of Charges (OPD)"_s);
    old->addSeparator();
    mnuReportStat = menu(old, u"mnuReportStat"_s, u"Statistical Summary"_s);
    mnuReportStatDoctor
        = menu(old, u"mnuReportStatDoctor"_s, u"Statistical Summary by Referring Doctor"_s);
    old->addSeparator();
    // The two names differ only by the digit: the one ending in 2 is the daily summary, the other
    // the plain Professional Fees entry.
    mnuDailyProfFees2 = menu(old, u"mnuDailyProfFees2"_s, u"Daily Summary of Professional Fees"_s);
    mnuDailyProfFees = menu(old, u"mnuDailyProfFees"_s, u"Professional Fees"_s);
    mnuUnPF = menu(old, u"mnuUnPF"_s, u"Unsettled Professional Fees"_s);
    mnuReportDoctorContribution
        = menu(old, u"mnuReportDoctorContribution"_s, u"Doctor's Contribution Report"_s);
    old->addSeparator();
    mnuDischargePF
        = menu(old, u"mnuDischargePF"_s, u"Patient Discharge List of Professional Fee Charges"_s);
    mnuDailyDischargeList = menu(old, u"mnuDailyDischargeList"_s, u"Daily Discharge List"_s);
    mnuDischargeNotice = menu(old, u"mnuDischargeNotice"_s, u"List of Discharge Notices"_s);
    old->addSeparator();
    mnuDiagnostic = menu(old, u"mnuDiagnostic"_s, u"Diagnostic Log"_s);
    mnuPFStat = menu(mnuOptions, u"mnuPFStat"_s, u"Professional Fee Status"_s);
    mnuBAXUReports = menu(mnuOptions, u"mnuBAXUReports"_s, u"BAXU Reports"_s);
}

// Builds the last three top-level menus. All members here are menus or menu entries, whatever
// their cmd and cmb prefixes suggest. cmbDp gets no entries here and is hidden by buildMenus.
void frmMain::buildToolMenus()
{
    cmdPF = menu(nullptr, u"cmdPF"_s, u"Professional Fee"_s);
    DoctorPF = menu(cmdPF, u"DoctorPF"_s, u"Doctor PF"_s);
    DoctorPFReport = menu(cmdPF, u"DoctorPFReport"_s, u"Doctor PF Report"_s);

    cmbTools = menu(nullptr, u"cmbTools"_s, u"Tools"_s);
    cmbModifyRP = menu(cmbTools, u"cmbModifyRP"_s, u"Edit Reffering Physician"_s);
    cmbCathAdd = menu(cmbTools, u"cmbCathAdd"_s, u"Add Consignment (CathLab)"_s);
    // An entry of Tools that is itself the parent of the two inventory entries below.
    inv = menu(cmbTools, u"inv"_s, u"Inventory"_s);
    cmdInventory = menu(inv, u"cmdInventory"_s, u"Inventory Adjust Physical Count"_s);
    invConsign = menu(inv, u"invConsign"_s, u"Inventory Add Consignment to Report"_s);

    cmbDp = menu(nullptr, u"cmbDp"_s, u"Doctor Title"_s);
    // cmbTools is left out, so it still opens and shows its greyed entries, while cmdPF is
    // disabled as a whole. Enabling a menu does not enable the entries listed here: cmdInventory
    // needs both inv and itself switched on, whereas invConsign only waits for inv.
    for (forms::Menu *m :
         {cmdPF, DoctorPF, DoctorPFReport, cmbModifyRP, cmbCathAdd, inv, cmdInventory}) {
        m->setEnabled(false);
    }
}

// Creates the timers and connects their handlers but starts none of them: setting an interval does
// not make a QTimer run.
void frmMain::buildTimers()
{
    // Sets the member through the reference and makes the window the timer's owner. Intervals are
    // in milliseconds, so 60000 is one minute and 1000 one second.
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
    // The connections come after all the timers are created, since each one needs its member to
    // point to a real timer.
    on(tmrTimer, &QTimer::timeout, &frmMain::tmrTimer_Timer);
    on(tmrNotice, &QTimer::timeout, &frmMain::tmrNotice_Timer);
    on(tmrAppointment, &QTimer::timeout, &frmMain::tmrAppointment_Timer);
    on(tmrLight, &QTimer::timeout, &frmMain::tmrLight_Timer);
    on(tmrLightRequest, &QTimer::timeout, &frmMain::tmrLightRequest_Timer);
    on(TimerLightAppt, &QTimer::timeout, &frmMain::TimerLightAppt_Timer);
    on(tmrHolidayNotice, &QTimer::timeout, &frmMain::tmrHolidayNotice_Timer);
    on(tmrIdle, &QTimer::timeout, &frmMain::tmrIdle_Timer);
}
