// frmNursingRequest: the pending ward-requests board.
#include "requests/ward/frmNursingRequest.h"

#include "data/ActivityLog.h"
#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "lookups/BusyPointer.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/WardHandOff.h"
#include "requests/ward/NursingRequestData.h"
#include "requests/ward/WardBand.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kBoardTitle = forms::systemTitle();
// The board's failures show under the program's title.
const forms::ErrorBox kDefaultTitle{{}, {}, forms::vbOKOnly | forms::vbCritical, QString()};

const QColor kStatColour(255, 192, 192);
const QColor kPrintedColour(192, 255, 192);
const QColor kSearchFocusColour(255, 255, 192);

// A function and not a constant like the colours above, since the tooltip palette belongs to the
// running application.
QColor confinedColour()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

// Tells confined patients by their admission number: 1234 gives true, 1234B and an empty text give
// false. The text is tested as it stands, so a trailing space also gives false.
bool endsInDigit(const QString &text)
{
    return !text.isEmpty() && text.back().isDigit();
}

// Sets both palette roles on both widgets, as a text box paints its inside with Base and a plain
// widget its background with Window. Without setAutoFillBackground a plain widget would not paint
// that background at all.
void paintSearchBox(QWidget *box, QWidget *frame, const QColor &colour)
{
    for (auto *w : {box, frame}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, colour);
        palette.setColor(QPalette::Window, colour);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
}

} // namespace

frmNursingRequest::frmNursingRequest(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmNursingRequest"_s);
    setCaption(u"Pending Requests"_s);
    // The controls must exist before connectEvents() attaches handlers to them.
    buildLayout();
    connectEvents();
    resize(1000, 700);
}

void frmNursingRequest::connectEvents()
{
    on(optDepartment, &forms::OptionButton::Click, &frmNursingRequest::optDepartment_Click);
    on(cmdFind, &QPushButton::clicked, &frmNursingRequest::cmdFind_Click);
    on(txtName, &forms::TextBox::KeyPress, &frmNursingRequest::txtName_KeyPress);
    on(txtName, &forms::TextBox::GotFocus, &frmNursingRequest::txtName_GotFocus);
    on(txtName, &forms::TextBox::LostFocus, &frmNursingRequest::txtName_LostFocus);
    on(grdRequest, &forms::FlexGrid::Click, &frmNursingRequest::grdRequest_Click);
    on(grdRequest, &forms::FlexGrid::DblClick, &frmNursingRequest::grdRequest_DblClick);
    on(grdRequest, &forms::FlexGrid::KeyDown, &frmNursingRequest::grdRequest_KeyDown);
    on(grdRequest, &forms::FlexGrid::MouseUp, &frmNursingRequest::grdRequest_MouseUp);
    on(cmdPrintPending, &QPushButton::clicked, &frmNursingRequest::cmdPrintPending_Click);
    on(cmdClose, &QPushButton::clicked, &frmNursingRequest::cmdClose_Click);
    on(cmdProcess, &QPushButton::clicked, &frmNursingRequest::cmdProcess_Click);
    on(cmdOK, &QPushButton::clicked, &frmNursingRequest::cmdOK_Click);
    on(lblUpdateWoResult, &QPushButton::clicked, &frmNursingRequest::lblUpdateWoResult_Click);
    on(cmdCancelRequest, &QPushButton::clicked, &frmNursingRequest::cmdCancelRequest_Click);
    on(CmdAccept, &QPushButton::clicked, &frmNursingRequest::CmdAccept_Click);
    on(cmdPrint, &QPushButton::clicked, &frmNursingRequest::cmdPrint_Click);
}

// Opening and closing

void frmNursingRequest::Form_Load()
{
    openBoard(true);
}

// The opening steps; a credit memo runs them again with the chosen section's
// button left as it is.
void frmNursingRequest::openBoard(bool chooseSection)
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Open Pending Request Form; "_s);
    // Without a colour scheme the controls keep the colours they were built with.
    if (gColorScheme) {
        lookups::paintBackground(fraOptions, u"BandColor"_s);
        lookups::paintBackground(Frame2, u"BandColor"_s);
        // The department buttons are numbered from 1, so the loop runs from 1 up to and including
        // kDepartmentButtons.
        for (int i = 1; i <= ward::kDepartmentButtons; ++i) {
            lookups::paintBackground(&optDepartment(i), u"BandColor"_s);
        }
        lookups::paintForeground(Label6, u"OtherColor"_s);
    }
    // The click goes through optDepartment_Click, which makes the section current before the list
    // is loaded for it below.
    if (gUnifiedSections && chooseSection) {
        // Checks the current section's button, whose click runs its action.
        ward::fillDepartmentButtons(optDepartment);
    }
    // When automatic loading is off, the board opens with headings alone and the query waits until
    // the user asks for it with Find.
    if (gAutoLoadPendingRequests) {
        LoadPendingRequests();
    } else {
        showEmptyList();
    }
}

void frmNursingRequest::Form_Unload(int & /*Cancel*/)
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Close Pending Request Form; "_s);
}

void frmNursingRequest::cmdClose_Click()
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Close Pending Request Form; "_s);
    unload();
}

void frmNursingRequest::keyPressEvent(QKeyEvent *e)
{
    // Escape with a modifier key held is passed on to the base class like any other key.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        unload();
        return;
    }
    Form::keyPressEvent(e);
}

void frmNursingRequest::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    // The panels that open over the list stay centred on it.
    for (QWidget *panel :
         {static_cast<QWidget *>(fraMsg), static_cast<QWidget *>(fraBriefHistory)}) {
        // A panel larger than the window is held at 0 so that its top left corner stays in view.
        // In a window 1000 wide a panel of 400 goes to 300; in one 300 wide the sum gives -50 and
        // 0 is used.
        panel->move(std::max(0, (width() - panel->width()) / 2),
                    std::max(0, (height() - panel->height()) / 2));
    }
}

void frmNursingRequest::optDepartment_Click(int Index)
{
    // Must come before the list and the caption, which read the section's globals.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    if (gAutoLoadPendingRequests) {
        LoadPendingRequests();
    } else {
        showEmptyList();
    }
    setCaption(gSectionName + u" PENDING REQUESTS "_s);
    // In Qt a child is not visible until its window is shown, so a click raised during loading
    // skips the focus, while a click by the user puts the cursor back in the search box.
    if (txtName->isVisible()) {
        txtName->setFocus();
    }
}

// The list

void frmNursingRequest::LoadPendingRequests()
{
    const lookups::BusyPointer busy;
    gFromPendingRequest = u"1"_s;
    grdRequest->Clear();
    // The grid stays hidden while it is filled, which spares the user the half-built states, and
    // cmdStop is shown in its place until finish() swaps them back.
    grdRequest->hide();
    cmdStop->show();
    const auto finish = [this] {
        grdRequest->show();
        cmdStop->hide();
    };
    runHandler(
        [&] {
            // Lets the hidden grid and cmdStop be painted before the query blocks the event loop.
            QApplication::processEvents();
            const db::Rows rows
                = NursingRequestData::pendingRequests(appDb(), gRevenueID, txtName->text());
            // An empty answer shows the headings and disables the grid, so the blank row under
            // them cannot be picked. The selection and its details go too, since no request is
            // left that they could belong to. The return leaves just the lambda, so finish() still
            // runs.
            if (rows.isEmpty()) {
                showEmptyList();
                grdRequest->setEnabled(false);
                m_selected.reset();
                clearDetails();
                return;
            }
            QApplication::processEvents();
            grdRequest->bind(rows);
            // Widths are set after bind(), once the columns of the new result are known to the
            // grid.
            setListWidths();
            // Undoes the disabling of an earlier load that found nothing.
            grdRequest->setEnabled(true);
            ChangeColorPrintedStatus();
            // A selection the new list no longer holds is let go, so no action
            // works on a request that left the board.
            if (m_selected) {
                bool listed = false;
                // A request is recognised by admission, item and request number together, as a row
                // number means nothing after a reload. Row 0 holds the headings, so the search
                // starts at 1, and it stops at the first match.
                for (int r = 1; r < grdRequest->Rows() && !listed; ++r) {
                    listed = grdRequest->TextMatrix(r, colIdNum) == m_selected->at(colIdNum)
                             && grdRequest->TextMatrix(r, colItemID) == m_selected->at(colItemID)
                             && grdRequest->TextMatrix(r, colRequestNum)
                                    == m_selected->at(colRequestNum);
                }
                if (!listed) {
                    m_selected.reset();
                    clearDetails();
                }
            }
        },
        kDefaultTitle);
    // Placed after runHandler and not inside the lambda, so the early return above cannot leave
    // the grid hidden.
    finish();
}

// Only the names, the procedure, the remarks and the quantity are shown (and
// the request date at two sites); the other columns stay for the actions.
void frmNursingRequest::setListWidths()
{
    // Everything is set to width 0 first and the shown columns are then opened again. A column of
    // width 0 is out of sight, but its text can still be read through TextMatrix, which is how the
    // actions get at it.
    for (int c = 0; c < grdRequest->Cols(); ++c) {
        grdRequest->setColWidth(c, 0);
    }
    // The narrow first column carries the colour that marks a printed request.
    grdRequest->setColWidth(0, 400);
    grdRequest->setColWidth(colLastName, 1800);
    grdRequest->setColWidth(colFirstName, 1800);
    grdRequest->setColWidth(colProcedure, 3000);
    grdRequest->setColWidth(colRemarks, 3000);
    grdRequest->setColWidth(colShown, 800);
    if (gSiteCode == u"GX"_s || gSiteCode == u"BAXU"_s) {
        grdRequest->setColWidth(colRequestDate, 1600);
    }
}

// A board without requests still names the columns it shows.
void frmNursingRequest::showEmptyList()
{
    grdRequest->Clear();
    // One row for the headings and one blank row below it.
    grdRequest->setRows(2);
    // Makes every column up to colPrinted exist, so the heading positions below are valid without
    // a query result.
    grdRequest->setCols(colPrinted + 1);
    const std::pair<int, QString> headings[] = {{colLastName, u"LastName"_s},
                                                {colFirstName, u"FirstName"_s},
                                                {colProcedure, u"Description"_s},
                                                {colRequestDate, u"RequestDate"_s},
                                                {colRemarks, u"Remarks"_s},
                                                {colShown, u"Qty"_s}};
    for (const auto &[col, text] : headings) {
        grdRequest->setTextMatrix(0, col, text);
    }
    setListWidths();
}

// Colours are laid on in a fixed order and the later one wins. A row with Y in colStat is painted
// across, a printed one then gets its own colour in column 0, and a confined patient's row is
// repainted from column 1 on. A confined stat request that is not printed thus shows the stat
// colour in column 0 alone.
void frmNursingRequest::ChangeColorPrintedStatus()
{
    const int cols = grdRequest->Cols();
    for (int r = 1; r < grdRequest->Rows(); ++r) {
        // Reads a cell beyond the last column as empty, so a result with fewer columns leaves its
        // rows uncoloured instead of reading outside the grid.
        const auto cell
            = [&](int c) { return c < cols ? grdRequest->TextMatrix(r, c) : QString(); };
        if (cell(colStat).trimmed() == u"Y"_s) {
            for (int c = 0; c < cols; ++c) {
                grdRequest->setCellBackColor(r, c, kStatColour);
            }
        }
        if (cell(colPrinted) == u"P"_s) {
            grdRequest->setCellBackColor(r, 0, kPrintedColour);
        }
        if (endsInDigit(cell(colIdNum))) {
            for (int c = 1; c < cols; ++c) {
                grdRequest->setCellBackColor(r, c, confinedColour());
            }
        }
    }
}

void frmNursingRequest::grdRequest_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    // Row 0 is the heading row, so releasing the mouse there sorts by that column; on any other
    // row nothing happens here.
    if (grdRequest->MouseRow() == 0) {
        SortByColumn(grdRequest->MouseCol());
    }
}

void frmNursingRequest::SortByColumn(int col)
{
    // Hidden during the sort so that the moving rows are not drawn. The selected request survives
    // the new order because m_selected holds the texts of its cells and not a row number.
    grdRequest->hide();
    ModFunc::SortGridByColumn(col, *grdRequest);
    grdRequest->show();
}

void frmNursingRequest::txtName_GotFocus()
{
    paintSearchBox(txtName, Shape1, kSearchFocusColour);
}

void frmNursingRequest::txtName_LostFocus()
{
    paintSearchBox(txtName, Shape1, Qt::white);
}

void frmNursingRequest::txtName_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // KeyAscii is passed by reference; setting it to 0 uses the key up, so the box does not
        // handle Enter again after the search.
        KeyAscii = 0;
        cmdFind_Click();
    }
}

void frmNursingRequest::cmdFind_Click()
{
    // The question comes up only for an empty name with automatic loading off, when the search
    // would fetch the whole section's list. With a name typed, or with automatic loading on, the
    // tests stop before the message box.
    if (txtName->text().isEmpty() && !gAutoLoadPendingRequests
        && forms::MsgBox(u"You want to load all pending requests?"_s,
                         forms::vbYesNo | forms::vbQuestion,
                         kBoardTitle)
               == forms::vbNo) {
        txtName->setFocus();
        return;
    }
    LoadPendingRequests();
}

void frmNursingRequest::cmdPrintPending_Click()
{
    // Run through runHandler so that a failing report is announced in the board's own error box.
    runHandler(
        [] {
            ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                                       ModFunc::ReportPath(u"PrintAllPending.rpt"_s),
                                       QString(),
                                       false,
                                       {u"0"_s, gRevenueID});
        },
        kDefaultTitle);
}

// The selected request and its details

QString frmNursingRequest::selected(int col) const
{
    // Gives an empty text when nothing is selected or the column lies beyond the stored cells, so
    // callers can ask without testing first.
    return m_selected && col < m_selected->size() ? m_selected->at(col) : QString();
}

void frmNursingRequest::grdRequest_Click()
{
    selectRow(grdRequest->Row());
}

void frmNursingRequest::grdRequest_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Every key handled here is set to 0 to mark it as used, so the grid does not act on it as
    // well.
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        unload();
        return;
    }
    if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        handOff();
        return;
    }
    if (KeyCode != forms::vbKeyUp && KeyCode != forms::vbKeyDown) {
        return;
    }
    // The key moves the selection here, then the panel follows it.
    const int row = grdRequest->Row() + (KeyCode == forms::vbKeyUp ? -1 : 1);
    KeyCode = 0;
    // At either end of the list the selection stays put: Up on row 1 gives 0, the heading row, and
    // is turned down. The key is used up all the same.
    if (row >= 1 && row < grdRequest->Rows()) {
        grdRequest->setRow(row);
        grdRequest->setRowSel(row);
        selectRow(row);
    }
}

void frmNursingRequest::selectRow(int row)
{
    // A click on the headings or outside the rows leaves the earlier selection and its details as
    // they are.
    if (row < 1 || row >= grdRequest->Rows()) {
        return;
    }
    QStringList cells;
    // The copy is padded with empty texts up to colPrinted when the grid has fewer columns, so the
    // at() calls in LoadPendingRequests stay within the list.
    for (int c = 0; c < std::max(grdRequest->Cols(), colPrinted + 1); ++c) {
        cells << (c < grdRequest->Cols() ? grdRequest->TextMatrix(row, c) : QString());
    }
    // Replaces the selection before the details are filled, because fillDetails() reads everything
    // through selected().
    m_selected = cells;
    runHandler([this] { fillDetails(); }, kDefaultTitle);
}

// Empties the boxes but leaves m_selected alone; a caller that lets the request go must reset it
// as well, as LoadPendingRequests does.
void frmNursingRequest::clearDetails()
{
    for (auto *box : {lblPatientName,
                      lblAdmNo,
                      lblERNum,
                      lblHospnum,
                      lblRequestNum,
                      lblFileNum,
                      lblRoom,
                      txtBdate,
                      lblAge,
                      lblGender,
                      lblProcedure,
                      txtRequestDate,
                      lblRemarks,
                      lblReasonRequest,
                      lblChiefComplaint,
                      lblBriefHistory,
                      lblItemID}) {
        box->clear();
    }
}

void frmNursingRequest::fillDetails()
{
    // Cleared first, so that an error part of the way through cannot leave the previous patient's
    // text beside the new one's.
    clearDetails();
    // The blank row of an empty list ends up here too.
    if (selected(colIdNum).isEmpty()) {
        // Nothing of a row without an admission can be acted on.
        m_selected.reset();
        return;
    }
    lblPatientName->setText(selected(colLastName) + u", "_s + selected(colFirstName) + u' '
                            + selected(colMiddleName));
    lblAdmNo->setText(selected(colIdNum));
    // The separator belongs to the ER number and appears only with it: 567 is shown as a slash
    // followed by 567, and without a number the label stays empty.
    lblERNum->setText(selected(colERNum).isEmpty() ? QString() : u" / "_s + selected(colERNum));
    lblHospnum->setText(selected(colHospNum));
    lblRequestNum->setText(selected(colRequestNum));
    lblFileNum->setText(selected(colFileNum));
    lblRoom->setText(selected(colRoom) + u" / "_s + selected(colStation));
    txtBdate->setText(selected(colBirthDate));
    lblAge->setText(selected(colAge));
    lblGender->setText(selected(colSex));
    lblProcedure->setText(selected(colProcedure));
    txtRequestDate->setText(NursingRequestData::listDate(selected(colRequestDate)));
    lblRemarks->setText(selected(colRemarks));
    lblItemID->setText(selected(colItemID));

    // Item 00 stands for a credit memo, which is accepted and not processed: CmdAccept appears and
    // cmdProcess is disabled. For any other item both are set the other way round, so the state
    // always follows the row last filled in.
    const bool creditMemo = selected(colItemID) == u"00"_s;
    CmdAccept->setVisible(creditMemo);
    cmdProcess->setEnabled(!creditMemo);

    if (gSiteCode != u"BAXU"_s) {
        // An error here is caught on the spot and written to the log, so the classification and
        // the reason below are still filled in. Left to runHandler, it would end fillDetails() at
        // this point.
        try {
            if (const auto details
                = NursingRequestData::admissionDetails(appDb(), lblAdmNo->text())) {
                lblChiefComplaint->setText(details->chiefComplaint);
                lblBriefHistory->setText(details->briefHistory);
            }
        } catch (const std::exception &e) {
            // The admission details only complete the panel.
            qWarning("The admission details could not be read: %s", e.what());
        }
    }
    // Only class P is shown as PAY; every other answer, an empty one included, is shown as
    // SERVICE.
    txtPxClassification->setText(
        ModFunc::GetPatientClass(appDb(), lblAdmNo->text()) == u"P"_s ? u"PAY"_s : u"SERVICE"_s);
    if (const auto reason = NursingRequestData::wardReason(
            appDb(), gRevenueID, lblAdmNo->text(), lblItemID->text(), false)) {
        // replace() changes the string it is called on and reason is const, so a copy is taken
        // first. Apostrophes are shown as back-ticks here.
        lblReasonRequest->setText(QString(*reason).replace(u'\'', u'`'));
    }
}
