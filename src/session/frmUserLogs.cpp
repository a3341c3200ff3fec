/*
 * Builds the log viewer and runs its searches, details and printing, with the grid as the store in
 * between. A search reads the ID box, the two dates and the scope buttons, binds the rows found to
 * gridLog and rewrites their dates in place. The detail boxes are then filled from the cells of
 * the current row, once a query has confirmed that login for the present dates and scope. optCommu
 * decides both what is searched and which column holds which value, so searching, date rewriting
 * and details must agree on it. Printing takes its search text and dates from the boxes, not from
 * the grid.
 */
#include "session/frmUserLogs.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "session/UserLogsData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Form_Load walks the indexes 1 to 10 with this constant and buildScope passes it on when the
// buttons are made, so a change here reaches both places.
constexpr int kDepartmentButtons = 10;
// The list's columns 0 to 5, in twips.
constexpr int kColumnWidths[] = {0, 1500, 4000, 4500, 0, 0};

// The parent owns the box and deletes it; the caller only keeps the pointer. Read-only stops
// typing, while showDetails can still set the text.
forms::TextBox *displayBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

void note(const QString &text)
{
    ActivityLog::Update_LogFile(gEmployeeCode, text);
}

} // namespace

// The build functions run in the order in which their parts appear from top to bottom, and each
// also sets the member pointers of its controls. connectHandlers comes last because it uses those
// pointers.
frmUserLogs::frmUserLogs(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmUserLogs"_s);
    setCaption(u"User Logs Viewer"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildScope());
    layout->addWidget(buildSearch());
    auto *hint = new QLabel(u"To view details of the user logs, click on the item below."_s, this);
    layout->addWidget(hint);
    gridLog = new forms::FlexGrid(this);
    gridLog->setObjectName(u"gridLog"_s);
    gridLog->setFixedRows(1);
    gridLog->setFixedCols(1);
    gridLog->setToolTip(u"Right Click to show the option."_s);
    gridLog->setMinimumHeight(220);
    layout->addWidget(gridLog, 1);
    layout->addWidget(buildDetails());
    layout->addWidget(buildPrintPanel());
    cmdClear = new QPushButton(u"CLEAR"_s, this);
    cmdClear->setObjectName(u"cmdClear"_s);
    cmdPrint = new QPushButton(u"PRINT"_s, this);
    cmdPrint->setObjectName(u"cmdPrint"_s);
    cmdClose = new QPushButton(u"CANCEL"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton *b : {cmdClear, cmdPrint, cmdClose}) {
        commands->addWidget(b);
    }
    layout->addLayout(commands);
    setCancelButton(cmdClose);
    resize(980, 680);
    connectHandlers();
}

QWidget *frmUserLogs::buildScope()
{
    auto *scope = new QFrame(this);
    scope->setObjectName(u"fraScope"_s);
    auto *row = new QHBoxLayout(scope);
    row->setContentsMargins(0, 0, 0, 0);
    // Fills the optDepartment array; the two buttons made below stay outside it, so they have no
    // index and no Click handler, and scopeValue asks for their state when it is needed.
    forms::addSectionButtons(optDepartment, scope, row, 0, kDepartmentButtons);
    optAllDept = new forms::OptionButton(u"[ALL]"_s, scope);
    optAllDept->setObjectName(u"optAllDept"_s);
    optCommu = new forms::OptionButton(u"Communication"_s, scope);
    optCommu->setObjectName(u"optCommu"_s);
    optCommu->setToolTip(u"User Logs From Communication Module"_s);
    row->addWidget(optAllDept);
    row->addWidget(optCommu);
    row->addStretch(1);
    return scope;
}

QWidget *frmUserLogs::buildSearch()
{
    auto *search = new QFrame(this);
    auto *row = new QHBoxLayout(search);
    row->setContentsMargins(0, 0, 0, 0);
    txtSearch = new forms::TextBox(search);
    txtSearch->setObjectName(u"txtSearch"_s);
    // Takes the member pointer by reference, so the one call both creates the box and stores it in
    // txtStartDate or txtEndDate.
    const auto dateBox = [search](forms::MaskedEdit *&box, const QString &name) {
        box = new forms::MaskedEdit(search);
        box->setObjectName(name);
        box->setMask(u"##/##/####"_s);
        // Lower-case mm means the month in this format, unlike Qt's own date strings, where the
        // month is MM and mm stands for minutes.
        box->setFormat(u"mm/dd/yyyy"_s);
    };
    dateBox(txtStartDate, u"txtStartDate"_s);
    dateBox(txtEndDate, u"txtEndDate"_s);
    cmdSearch = new QPushButton(u"SEARCH"_s, search);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    row->addWidget(new QLabel(u"USER I.D."_s, search));
    row->addWidget(txtSearch, 1);
    row->addSpacing(16);
    row->addWidget(new QLabel(u"DATE RANGE"_s, search));
    row->addWidget(txtStartDate);
    row->addWidget(txtEndDate);
    row->addWidget(cmdSearch);
    return search;
}

QWidget *frmUserLogs::buildDetails()
{
    auto *details = new QFrame(this);
    details->setObjectName(u"fraDetails"_s);
    txtUserID = displayBox(details, u"txtUserID"_s);
    txtName = displayBox(details, u"txtName"_s);
    txtLogin = displayBox(details, u"txtLogin"_s);
    txtLogout = displayBox(details, u"txtLogout"_s);
    txtActivities = new QPlainTextEdit(details);
    txtActivities->setObjectName(u"txtActivities"_s);
    txtActivities->setReadOnly(true);
    txtActivities->setMaximumHeight(110);
    lblLogout = new QLabel(u"Logout Date"_s, details);
    lblLogout->setObjectName(u"lblLogout"_s);
    forms::colorscheme::markBandText(lblLogout);
    auto *grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    // clang-format off
    grid->addWidget(new QLabel(u"User ID"_s, details), 0, 0);     grid->addWidget(txtUserID, 0, 1);
    grid->addWidget(new QLabel(u"User Name"_s, details), 0, 2);   grid->addWidget(txtName, 0, 3);
    grid->addWidget(new QLabel(u"Login Date"_s, details), 1, 0);  grid->addWidget(txtLogin, 1, 1);
    grid->addWidget(lblLogout, 1, 2);                              grid->addWidget(txtLogout, 1, 3);
    grid->addWidget(new QLabel(u"Activities"_s, details), 2, 0, Qt::AlignTop);
    // Spans one row and three columns, so the activities run under both pairs of boxes above.
    grid->addWidget(txtActivities, 2, 1, 1, 3);
    // clang-format on
    return details;
}

QWidget *frmUserLogs::buildPrintPanel()
{
    frPrint = new QGroupBox(u"PRINTING OPTIONS"_s, this);
    frPrint->setObjectName(u"frPrint"_s);
    Shape1 = new QFrame(frPrint);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    forms::colorscheme::markBand(Shape1);
    optSelect = new forms::OptionButton(u"Print Selected User Log"_s, Shape1);
    optSelect->setObjectName(u"optSelect"_s);
    optAll = new forms::OptionButton(u"Print All User's Logs"_s, Shape1);
    optAll->setObjectName(u"optAll"_s);
    optAll->setToolTip(u"From User's registration to modules"_s);
    optUser = new forms::OptionButton(u"Print User's Logs w/ date"_s, Shape1);
    optUser->setObjectName(u"optUser"_s);
    cmdPrint1 = new QPushButton(u"PRINT"_s, frPrint);
    cmdPrint1->setObjectName(u"cmdPrint1"_s);
    cmdCancel = new QPushButton(u"CANCEL"_s, frPrint);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    auto *options = new QVBoxLayout(Shape1);
    for (QWidget *w : {optSelect, optAll, optUser}) {
        options->addWidget(w);
    }
    auto *row = new QHBoxLayout(frPrint);
    row->addWidget(Shape1, 1);
    row->addWidget(cmdPrint1);
    row->addWidget(cmdCancel);
    // A hidden widget takes no room in a Qt layout, so the grid has the space until cmdPrint_Click
    // shows the panel.
    frPrint->setVisible(false);
    return frPrint;
}

// The print options and the [ALL] and Communication buttons have no handler: their state is read
// when a search, a detail or a print needs it. The handler for the department buttons gets the
// index of the one clicked.
void frmUserLogs::connectHandlers()
{
    on(optDepartment, &forms::OptionButton::Click, &frmUserLogs::optDepartment_Click);
    on(cmdSearch, &QPushButton::clicked, &frmUserLogs::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::GotFocus, &frmUserLogs::txtSearch_GotFocus);
    on(txtSearch, &forms::TextBox::KeyDown, &frmUserLogs::txtSearch_KeyDown);
    on(txtSearch, &forms::TextBox::KeyPress, &frmUserLogs::txtSearch_KeyPress);
    on(gridLog, &forms::FlexGrid::Click, &frmUserLogs::gridLog_Click);
    on(gridLog, &forms::FlexGrid::KeyDown, &frmUserLogs::gridLog_KeyDown);
    on(gridLog, &forms::FlexGrid::MouseUp, &frmUserLogs::gridLog_MouseUp);
    on(cmdClear, &QPushButton::clicked, &frmUserLogs::cmdClear_Click);
    on(cmdPrint, &QPushButton::clicked, &frmUserLogs::cmdPrint_Click);
    on(cmdPrint1, &QPushButton::clicked, &frmUserLogs::cmdPrint1_Click);
    on(cmdCancel, &QPushButton::clicked, &frmUserLogs::cmdCancel_Click);
    on(cmdClose, &QPushButton::clicked, &frmUserLogs::cmdClose_Click);
}

// Opening

// The colours are the kit's: the window's background, the print panel's band
// and the "Logout Date" label are marked for it.
void frmUserLogs::Form_Load()
{
    // Only with gUnifiedSections set are the buttons handed over to be filled, in index order from
    // 1.
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        ModFunc::FillDepartmentButtons(buttons);
    }
    note(u"Open User Logs;"_s);
}

void frmUserLogs::Form_Activate()
{
    // Both dates go back to today at each call, so a range typed before it is lost. The text has
    // to fit the ##/##/#### mask of the boxes, hence two-digit months and days, as in 03/07/2026.
    const QString today = QDate::currentDate().toString(u"MM/dd/yyyy"_s);
    txtStartDate->setText(today);
    txtEndDate->setText(today);
    setColumnWidths();
}

// Widens the grid to six columns if it has fewer, since each width needs an existing column, but
// never narrows it: column 6, which holds the activities, must survive. Columns 0, 4 and 5 get
// zero width, yet their cells are still read by showDetails.
void frmUserLogs::setColumnWidths()
{
    if (gridLog->Cols() < int(std::size(kColumnWidths))) {
        gridLog->setCols(int(std::size(kColumnWidths)));
    }
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c) {
        gridLog->setColWidth(c, kColumnWidths[c]);
    }
}

// The button's department becomes the program's current section, and stays so
// after the window closes.
void frmUserLogs::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
}

// Communication is tested first, then [ALL]. Everything else falls through to gRevenueID,
// including the case where no button is chosen.
QString frmUserLogs::scopeValue() const
{
    if (optCommu->isChecked()) {
        return UserLogsData::kCommunicationScope;
    }
    if (optAllDept->isChecked()) {
        return UserLogsData::kAllSectionsScope;
    }
    return gRevenueID;
}

// Search

void frmUserLogs::cmdSearch_Click()
{
    // Emptied before the query, because a search without a hit returns early and binds nothing
    // over the old rows.
    gridLog->Clear();
    const QDate start = UserLogsData::DateFromBox(txtStartDate->Text());
    const QDate end = UserLogsData::DateFromBox(txtEndDate->Text());
    const db::Rows rows
        = UserLogsData::SearchLogins(appDb(), txtSearch->text(), start, end, scopeValue());
    if (rows.isEmpty()) {
        return;
    }
    gridLog->bind(rows);
    // Has to follow bind, since it converts the texts that bind has put into the cells.
    showDatesReadably();
    setColumnWidths();
}

// The login and logout moments as the hospital reads them ("12/14/2026
// 09:15 AM") in place of the stored form.
void frmUserLogs::showDatesReadably()
{
    // The moments sit in columns 3 and 5 for the communication module and in 4 and 5 for the other
    // scopes. showDetails relies on the same difference, so the two must change together.
    const QList<int> columns = optCommu->isChecked() ? QList<int>{3, 5} : QList<int>{4, 5};
    for (int r = gridLog->FixedRows(); r < gridLog->Rows(); ++r) {
        for (const int c : columns) {
            const QString stored = gridLog->TextMatrix(r, c);
            // Tries the stored form with a space first, then the ISO form with a T. "2026-12-14
            // 14:05:00.000" becomes "12/14/2026 02:05 PM", as AP switches hh to the twelve-hour
            // clock. A text that fits neither, such as an empty logout, is left as it is.
            QDateTime at = QDateTime::fromString(stored, u"yyyy-MM-dd HH:mm:ss.zzz"_s);
            if (!at.isValid()) {
                at = QDateTime::fromString(stored, Qt::ISODateWithMs);
            }
            if (at.isValid()) {
                gridLog->setTextMatrix(r, c, at.toString(u"MM/dd/yyyy hh:mm AP"_s));
            }
        }
    }
}

void frmUserLogs::txtSearch_GotFocus()
{
    // Works on a copy of the box's own palette, so only the background role changes and the other
    // colours stay.
    QPalette p = txtSearch->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtSearch->setPalette(p);
    cmdSearch->setEnabled(true);
}

// Every key searches again with the text as it stands before the key.
void frmUserLogs::txtSearch_KeyDown(int & /*KeyCode*/, int /*Shift*/)
{
    // The search refills the grid before txtSearch_KeyPress looks for a row in it. With "AB" in
    // the box and C pressed, the query runs for "AB" and the key press then moves to the first row
    // starting with "ABC".
    cmdSearch_Click();
}

// Filters the key, then moves the grid's selection along with the typing. KeyAscii is a reference,
// so a filter that returns 0 changes the caller's key too. After a 0 or Return the selection stays
// where it is.
void frmUserLogs::txtSearch_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::FilterKey(ModFunc::Digits() + ModFunc::Letters() + u",.-/ "_s, KeyAscii);
    if (KeyAscii != 0) {
        KeyAscii = ModFunc::FilterNameKey(txtSearch->text(), KeyAscii);
    }
    if (KeyAscii == 0 || KeyAscii == forms::vbKeyReturn) {
        return;
    }
    const QChar key(KeyAscii);
    QString typed{key};
    // Letters, digits and these four characters extend the pattern. A slash is in the first
    // filter's list but not here, so if it passes both filters it goes to the branches below.
    const bool patternKey
        = ModFunc::IsAlpha(typed) || key.isDigit() || QStringView(u"-., ").contains(key);
    if (patternKey) {
        // The key is not in the box yet, so it is added by hand, at the end of the text wherever
        // the caret stands.
        selectRowStartingWith(txtSearch->text() + QChar(KeyAscii));
    } else if (txtSearch->text().trimmed().size() < 2) {
        // With fewer than two characters there is too little to match, so the selection returns to
        // the first data row, provided there is one below the heading.
        if (gridLog->Rows() > 1) {
            gridLog->setRow(1);
            gridLog->setCol(0);
            gridLog->setColSel(gridLog->Cols() - 1);
            gridLog->setTopRow(1);
        }
    } else {
        selectRowStartingWith(txtSearch->text());
    }
}

void frmUserLogs::selectRowStartingWith(const QString &pattern)
{
    // Only the cell is trimmed, not the pattern: "AB " with its trailing space finds "AB CD" but
    // not "AB". Upper case on both sides makes the match ignore case. Without a match the
    // selection stays put.
    const QString wanted = pattern.toUpper();
    for (int r = 1; r < gridLog->Rows(); ++r) {
        if (ModFunc::UpperTrim(gridLog->TextMatrix(r, 1)).startsWith(wanted)) {
            gridLog->setRow(r);
            gridLog->setCol(0);
            gridLog->setColSel(gridLog->Cols() - 1);
            gridLog->setTopRow(r);
            return;
        }
    }
}

// Details

void frmUserLogs::gridLog_Click()
{
    showDetails();
}

// Only the up and down arrows refresh the details; other keys leave the panel alone.
void frmUserLogs::gridLog_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown) {
        showDetails();
    }
}

// Clears first, so each early return leaves the panel blank instead of showing the previous login.
// It then takes the row's own cells; the query only decides whether they may be shown.
void frmUserLogs::showDetails()
{
    clearDetails();
    const int row = gridLog->Row();
    // Keeps out the heading, a row past the end, and a grid without column 6, which is read last.
    if (row < gridLog->FixedRows() || row >= gridLog->Rows() || gridLog->Cols() < 7) {
        return;
    }
    const QDate start = UserLogsData::DateFromBox(txtStartDate->Text());
    const QDate end = UserLogsData::DateFromBox(txtEndDate->Text());
    if (!UserLogsData::LoginDetailExists(appDb(),
                                         gridLog->TextMatrix(row, 2),
                                         start,
                                         end,
                                         gridLog->TextMatrix(row, 1),
                                         scopeValue())) {
        return;
    }
    txtUserID->setText(gridLog->TextMatrix(row, 2));
    // For the communication module the name is in column 4 and the login and logout boxes stay
    // empty; otherwise columns 3, 4 and 5 hold name, login and logout.
    if (optCommu->isChecked()) {
        txtName->setText(gridLog->TextMatrix(row, 4));
    } else {
        txtName->setText(gridLog->TextMatrix(row, 3));
        txtLogin->setText(gridLog->TextMatrix(row, 4));
        txtLogout->setText(gridLog->TextMatrix(row, 5));
    }
    txtActivities->setPlainText(gridLog->TextMatrix(row, 6));
}

void frmUserLogs::clearDetails()
{
    for (forms::TextBox *box : {txtUserID, txtName, txtLogin, txtLogout}) {
        box->clear();
    }
    txtActivities->clear();
}

void frmUserLogs::gridLog_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    // Row 0 is the heading, so releasing any mouse button there sorts by the column under the
    // pointer.
    if (gridLog->MouseRow() == 0) {
        ModFunc::SortGridByColumn(gridLog->MouseCol(), *gridLog);
    }
}

// Commands

void frmUserLogs::cmdClear_Click()
{
    // Touches the detail boxes only; the list, the search text and the dates remain.
    clearDetails();
}

void frmUserLogs::cmdPrint_Click()
{
    frPrint->setVisible(true);
}

void frmUserLogs::cmdCancel_Click()
{
    frPrint->setVisible(false);
}

// Mode "3" goes out without dates, mode "1" with both of them. In mode "1" the search text names
// the user, so an empty box stops the print, closes the panel and puts the focus where the ID is
// missing.
void frmUserLogs::cmdPrint1_Click()
{
    note(u" Print User Logs;"_s);
    if (optAll->isChecked()) {
        note(u"Click print ALL User Logs;"_s);
        printReport(u"3"_s, QString(), QString());
        frPrint->setVisible(false);
    } else if (optUser->isChecked()) {
        if (txtSearch->text().isEmpty()) {
            forms::MsgBox(u"Cannot Print Your Request because the User ID is blank."_s,
                          forms::vbOKOnly,
                          u"Message"_s);
            txtSearch->setFocus();
            frPrint->setVisible(false);
            return;
        }
        note(u"Click print User Logs;"_s);
        printReport(u"1"_s, txtStartDate->Text(), txtEndDate->Text());
        frPrint->setVisible(false);
    }
}

// One copy goes to the printer at once; the same report is then shown.
void frmUserLogs::printReport(const QString &mode, const QString &start, const QString &end)
{
    // Unlike scopeValue, this only tells the communication module from the rest: [ALL] and a
    // single department both give an empty text.
    const QString scope = optCommu->isChecked() ? u"COMMU"_s : QString();
    ModFunc::LoadAndPrintReport(
        ModFunc::ReportPath(u"listuserlogs.rpt"_s),
        u"Radiology"_s,
        {mode, txtSearch->text(), start, end, scope, QString(), gCompanyName, gCompanyAddress});
    // gReportLoaded is read after the load call above; while it is false no preview opens.
    if (gReportLoaded) {
        ModFunc::ShowReport(
            false, u"User Logs"_s, false, 1, QString(), QString(), QString(), QString(), QString());
    }
}

void frmUserLogs::cmdClose_Click()
{
    note(u" Cancel;"_s);
    unload();
}
