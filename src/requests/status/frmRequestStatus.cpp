// frmRequestStatus: load, the search and its row colours, section buttons, the
// selected row (header, kept values, command states), the popup menu and sort.
// The panels are in frmRequestStatus_panels.cpp, printing in
// frmRequestStatus_print.cpp, the layout in frmRequestStatus_layout.cpp.
#include "requests/status/frmRequestStatus.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/modMouseWheelHook.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/store/Settings.h"
#include "requests/status/RequestStatusData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using namespace requeststatus;

namespace {

const QString kSettingsApp = u"TORVIKRADIOLOGY"_s;
const QString kSettingsSection = u"REQUESTSTATUS"_s;
const QString kSearchAll = u"SEARCHALL"_s;

// The text colour of a row by its status; none for a pending one, which keeps
// the grid's colour.
std::optional<QColor> statusColor(const QString &status)
{
    if (status == u"X"_s) {
        return forms::fromOleColor(0xFF0000);
    }
    if (status == u"Y"_s) {
        return forms::fromOleColor(0xFF00FF);
    }
    if (status == u"V"_s) {
        return forms::fromOleColor(0x00C000);
    }
    if (status == u"R"_s) {
        return forms::fromOleColor(0x0000FF);
    }
    return std::nullopt;
}

// Column widths in twips, by column, at the case-number site and elsewhere.
constexpr int kWidths[] = {500, 1000, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 0, 0};
constexpr int kCaseWidths[]
    = {0, 0, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 1350, 0, 1350, 0, 0, 0, 0};

forms::ErrorBox plainBox()
{
    return {{}, {}, forms::vbOKOnly, QString()};
}

} // namespace

frmRequestStatus::frmRequestStatus(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestStatus"_s);
    setCaption(u"Request Status"_s);
    buildLayout();
    connectHandlers();
}

frmRequestStatus::~frmRequestStatus() = default;

void frmRequestStatus::connectHandlers()
{
    on(Command1, &QPushButton::clicked, &frmRequestStatus::Command1_Click);
    on(CmdToday, &QPushButton::clicked, &frmRequestStatus::CmdToday_Click);
    on(cmdYesterday, &QPushButton::clicked, &frmRequestStatus::cmdYesterday_Click);
    on(chkAllDates, &forms::CheckBox::Click, &frmRequestStatus::chkAllDates_Click);
    on(txtSearch, &forms::TextBox::KeyPress, &frmRequestStatus::txtSearch_KeyPress);
    on(txtSearch, &forms::TextBox::KeyDown, &frmRequestStatus::txtSearch_KeyDown);
    on(optDepartment, &forms::OptionButton::Click, &frmRequestStatus::optDepartment_Click);
    on(cmdClose, &QPushButton::clicked, &frmRequestStatus::cmdClose_Click);
    on(grdRequest, &forms::FlexGrid::Click, &frmRequestStatus::grdRequest_Click);
    on(grdRequest, &forms::FlexGrid::RowColChange, &frmRequestStatus::grdRequest_RowColChange);
    on(grdRequest, &forms::FlexGrid::MouseDown, &frmRequestStatus::grdRequest_MouseDown);
    on(grdRequest, &forms::FlexGrid::MouseUp, &frmRequestStatus::grdRequest_MouseUp);
    on(grdRequest, &forms::FlexGrid::DblClick, &frmRequestStatus::grdRequest_DblClick);
    on(CmdTime, &QPushButton::clicked, &frmRequestStatus::CmdTime_Click);
    on(mnuDateandTime, &forms::Menu::Click, &frmRequestStatus::mnuDateandTime_Click);
    on(cmdStart, &QPushButton::clicked, &frmRequestStatus::cmdStart_Click);
    on(cmdEnd, &QPushButton::clicked, &frmRequestStatus::cmdEnd_Click);
    on(cmdOk, &QPushButton::clicked, &frmRequestStatus::cmdOk_Click);
    on(cmdCancel, &QPushButton::clicked, &frmRequestStatus::cmdCancel_Click);
    on(cmdSave, &QPushButton::clicked, &frmRequestStatus::cmdSave_Click);
    on(cmdExit, &QPushButton::clicked, &frmRequestStatus::cmdExit_Click);
    on(cmdEditWOResult, &QPushButton::clicked, &frmRequestStatus::cmdEditWOResult_Click);
    on(lblUpdateWoResult, &QPushButton::clicked, &frmRequestStatus::lblUpdateWoResult_Click);
    on(lblCancelNoResult, &QPushButton::clicked, &frmRequestStatus::lblCancelNoResult_Click);
    on(lblOpenAddInfo, &QPushButton::clicked, &frmRequestStatus::lblOpenAddInfo_Click);
    on(lblCloseAddInfo, &QPushButton::clicked, &frmRequestStatus::lblCloseAddInfo_Click);
    on(Label12, &QPushButton::clicked, &frmRequestStatus::Label12_Click);
    on(cmdPrint, &QPushButton::clicked, &frmRequestStatus::cmdPrint_Click);
    on(mnuRequestFormPrinting,
       &forms::Menu::Click,
       &frmRequestStatus::mnuRequestFormPrinting_Click);
    on(mnuChargeslipPrinting, &forms::Menu::Click, &frmRequestStatus::mnuChargeslipPrinting_Click);
}

// Load and closing

void frmRequestStatus::Form_Load()
{
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= 11; ++i) {
            buttons.append(&optDepartment(i));
        }
        // Checks the current section's button, whose click switches to it.
        ModFunc::FillDepartmentButtons(buttons);
    }
    const QDate today = appDb().serverDateTime().date();
    dtStartDate->setDate(today);
    DTEndDate->setDate(today);
    Command1->setEnabled(true);
    lblOpenAddInfo->hide();
    Label12->setVisible(gSiteCode != u"QEL"_s);
    chkAllDates->setValue(store::GetSetting(kSettingsApp, kSettingsSection, kSearchAll, u"0"_s)
                                  == u"1"_s
                              ? forms::vbChecked
                              : forms::vbUnchecked);
    m_caseNumbers = gSiteCode == u"SALTOR"_s;
    grdRequest->setCols(kColumnCount);
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    grdRequest->setRowTexts(0,
                            {u" "_s,
                             u"Hospital #"_s,
                             u"Admission #"_s,
                             u"Patient Name"_s,
                             u"Item ID"_s,
                             u"Item Description"_s,
                             u"Transaction Date"_s,
                             {},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {}});
    grdRequest->setRowHeight(0, 250);
    const int widths[] = {0, 1000, 1000, 3000, 1000, 3500, 1500, 0};
    for (int c = 0; c < kColumnCount; ++c) {
        grdRequest->setColWidth(c, c < 8 ? widths[c] : 0);
    }
    // The procedure-time panel's mode: stamped by Start and End, or typed.
    for (forms::DatePicker *p : {dtBeginDate, dtBeginTime, dtReportDate, dtReportTime}) {
        p->setEnabled(!gProcedureTiming);
    }
    cmdStart->setVisible(gProcedureTiming);
    cmdEnd->setVisible(gProcedureTiming);
    Label30->setVisible(gProcedureTiming);
    txtStatus->setVisible(gProcedureTiming);
    cmdOk->setVisible(!gProcedureTiming);
}

void frmRequestStatus::Form_Unload(int & /*Cancel*/)
{
    modMouseWheelHook::UnhookMouseWheel(this);
}

void frmRequestStatus::cmdClose_Click()
{
    unload();
}

// The search

void frmRequestStatus::SearchRequests()
{
    grdRequest->hide();
    if (!Command1->isEnabled()) {
        return;
    }
    Command1->setEnabled(false);
    const bool ok = runHandler(
        [&] {
            ActivityLog::Update_LogFile(gEmployeeCode, u"Open Pending Request Form; "_s);
            gFromPendingRequest = u"1"_s;
            Search s = sectionSearch(appDb(), gGtype);
            s.startDate = dtStartDate->Value().date();
            s.endDate = DTEndDate->Value().date();
            s.lastNamePrefix = txtSearch->Text();
            s.numericHospNumOnly = gSiteCode != u"TYV"_s;
            s.caseNumbers = m_caseNumbers;
            s.today = appDb().serverDateTime().date();
            QList<QStringList> lines = searchRows(appDb(), s);
            if (lines.isEmpty()) {
                grdRequest->setRows(2);
                for (int c = 0; c < grdRequest->Cols(); ++c) {
                    grdRequest->setTextMatrix(1, c, QString());
                }
                cmdPrint->setEnabled(false);
                CmdTime->setEnabled(false);
                mnuDateandTime->setEnabled(false);
                grdRequest->setEnabled(false);
            } else {
                fillGrid(std::move(lines));
                grdRequest->setEnabled(true);
            }
            grdRequest->show();
            setColumnWidths();
        },
        plainBox());
    if (!ok) {
        grdRequest->hide();
    }
    Command1->setEnabled(true);
}

void frmRequestStatus::fillGrid(QList<QStringList> lines)
{
    const int cols = m_caseNumbers ? kCaseColumnCount : kColumnCount;
    const bool redraw = grdRequest->Redraw();
    grdRequest->setRedraw(false);
    QAbstractItemModel *model = grdRequest->model();
    {
        // The views learn of the whole list at once, not cell by cell; the
        // selection set while filling is not the user's.
        const QSignalBlocker quietGrid(grdRequest);
        // Every row of the list comes new, with the grid's own colour: only the
        // rows of a status with a colour of its own are painted.
        grdRequest->setRows(1);
        grdRequest->setCols(cols);
        grdRequest->setRows(1 + int(lines.size()));
        grdRequest->setRowTexts(0, headings(m_caseNumbers));
        Q_EMIT model->layoutAboutToBeChanged();
        {
            const QSignalBlocker quiet(model);
            for (int r = 0; r < int(lines.size()); ++r) {
                const auto color = statusColor(lines[r].at(kStatus).trimmed());
                grdRequest->setRowTexts(r + 1, std::move(lines[r]));
                if (color) {
                    grdRequest->setRowForeColor(r + 1, 1, *color);
                }
            }
        }
        Q_EMIT model->layoutChanged();
        grdRequest->setRow(1);
        grdRequest->setRowSel(1);
    }
    grdRequest->setRedraw(redraw);
}

// A row that has the colour already is left as it is: a pending row stays
// without a style of its own.
void frmRequestStatus::paintRow(int row, const QColor &color)
{
    for (int c = 1; c < grdRequest->Cols(); ++c) {
        if (grdRequest->CellForeColor(row, c) != color) {
            grdRequest->setRowForeColor(row, c, color);
            return;
        }
    }
}

void frmRequestStatus::paintRows()
{
    for (int r = 1; r < grdRequest->Rows(); ++r) {
        paintRow(r, statusColor(grdRequest->TextMatrix(r, kStatus).trimmed()).value_or(QColor()));
    }
}

// Each column straight to its width (0 hides it): a column that keeps its
// width is not touched.
void frmRequestStatus::setColumnWidths()
{
    const int *widths = m_caseNumbers ? kCaseWidths : kWidths;
    const int known = m_caseNumbers ? int(std::size(kCaseWidths)) : int(std::size(kWidths));
    for (int c = 0; c < grdRequest->Cols(); ++c) {
        grdRequest->setColWidth(c, c < known ? widths[c] : 0);
    }
}

void frmRequestStatus::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SearchRequests();
    QApplication::restoreOverrideCursor();
}

void frmRequestStatus::setDay(int daysBack)
{
    const QDate day = appDb().serverDateTime().date().addDays(-daysBack);
    dtStartDate->setDate(day);
    DTEndDate->setDate(day);
    SearchRequests();
}

void frmRequestStatus::CmdToday_Click()
{
    setDay(0);
}

void frmRequestStatus::cmdYesterday_Click()
{
    setDay(1);
}

// The box keeps its state per user and, while ticked, rests the day buttons and
// the date range; the box itself, the name box and the search stay enabled, so
// the user can untick it and search again.
void frmRequestStatus::chkAllDates_Click()
{
    const bool all = chkAllDates->Value() == forms::vbChecked;
    store::SaveSetting(kSettingsApp, kSettingsSection, kSearchAll, all ? u"1"_s : u"0"_s);
    cmdYesterday->setEnabled(!all);
    CmdToday->setEnabled(!all);
    Frame3->setEnabled(!all);
}

void frmRequestStatus::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        SearchRequests();
    }
}

void frmRequestStatus::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyEscape) {
        unload();
    }
}

// The button's section becomes the program's current section, with its
// set-up, and stays so after the window closes; the list waits for a search.
void frmRequestStatus::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    setCaption(gSectionName + u" REQUESTS STATUS"_s);
    const QSignalBlocker quiet(grdRequest);
    grdRequest->setRows(2);
    for (int c = 0; c < grdRequest->Cols(); ++c) {
        grdRequest->setTextMatrix(1, c, QString());
    }
    clearHeader();
}

// The selected row

QString frmRequestStatus::cell(int col) const
{
    return cell(grdRequest->Row(), col);
}

QString frmRequestStatus::cell(int row, int col) const
{
    if (row < 1 || row >= grdRequest->Rows() || col >= grdRequest->Cols()) {
        return {};
    }
    return grdRequest->TextMatrix(row, col);
}

void frmRequestStatus::clearHeader()
{
    for (QLabel *l : {lblPatientName,
                      lblAdmNo,
                      lblHospnum,
                      lblRoom,
                      lblProcedure,
                      lblAge,
                      lblGender,
                      lblRequestNum,
                      lblDoctor}) {
        l->clear();
    }
    txtBdate->setText(QString());
    SelectedRefNum.clear();
    SelectedItemID.clear();
}

void frmRequestStatus::fillHeader(int row)
{
    lblPatientName->setText(cell(row, kPatientName));
    lblAdmNo->setText(cell(row, kIdNum));
    lblHospnum->setText(cell(row, kHospNum));
    lblRoom->setText(cell(row, kRoom));
    lblProcedure->setText(cell(row, kDescription));
    txtBdate->setText(cell(row, kBirthdate));
    lblAge->setText(cell(row, kAge));
    lblGender->setText(cell(row, kSex));
    lblRequestNum->setText(cell(row, kRequestNum));
    lblDoctor->clear();
    QString code = cell(row, kDoctorCode);
    if (!code.isEmpty() && gCodeSearch && gCodeSearch->SearchListing(code, 1)) {
        const auto &d = gCodeSearch->DoctorRecord;
        lblDoctor->setText(u"DR. "_s + d.FirstName + u' ' + d.MiddleName + u' ' + d.LastName);
    }
    // One selection for every command and print: the request shown here.
    SelectedRefNum = cell(row, kRefNum);
    SelectedItemID = cell(row, kItemCode);
}

void frmRequestStatus::applyRowRules(int row)
{
    const QString status = cell(row, kStatus).trimmed();
    if (status != u"R"_s) {
        cmdPrint->setEnabled(true);
        CmdTime->setEnabled(true);
        mnuDateandTime->setEnabled(true);
    } else {
        cmdPrint->setEnabled(false);
    }
    const bool processed = status == u"X"_s;
    cmdEditWOResult->setEnabled(processed);
    MnuEditWOResult->setEnabled(processed);
    CmdTime->setEnabled(processed);
}

void frmRequestStatus::grdRequest_Click()
{
    clearHeader();
    const int row = grdRequest->Row();
    if (row < 1) {
        return;
    }
    fillHeader(row);
    applyRowRules(row);
}

// Arrow keys move the same selection as a click.
void frmRequestStatus::grdRequest_RowColChange()
{
    const int row = grdRequest->Row();
    if (row < 1 || !grdRequest->isEnabled()) {
        return;
    }
    fillHeader(row);
    applyRowRules(row);
}

void frmRequestStatus::grdRequest_MouseDown(int Button, int /*Shift*/, int /*x*/, int /*y*/)
{
    mnuChargeslipPrinting->setVisible(false);
    // The row under the mouse becomes the selection before the rules read it.
    const int mouseRow = grdRequest->MouseRow();
    if (mouseRow >= 1 && mouseRow != grdRequest->Row()) {
        grdRequest->setRow(mouseRow);
        grdRequest->setRowSel(mouseRow);
    }
    if (grdRequest->Row() < 1) {
        return;
    }
    if (cell(kStatus).trimmed() == u"R"_s) {
        cmdPrint->setEnabled(false);
        return;
    }
    const bool cash = database::isReceiptSlip(appDb(), cell(kRefNum));
    mnuChargeslipPrinting->setVisible(!cash || gPrintCashSlipOnRequest);
    cmdPrint->setEnabled(true);
    if (Button == 2) {
        forms::PopupMenu(*mnuFile);
    }
}

void frmRequestStatus::grdRequest_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    if (grdRequest->MouseRow() != 0 || grdRequest->MouseCol() < 1) {
        return;
    }
    ModFunc::SortGridByColumn(grdRequest->MouseCol(), *grdRequest);
    paintRows();
}
