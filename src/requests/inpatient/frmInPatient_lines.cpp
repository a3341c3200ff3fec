// frmInPatient's request grid: its layout, the in-cell editor, the type box and
// the film button over the current cell, the code entry that turns what the
// clerk types into a line, and the line completion that moves the cursor on.
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ExamRates.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/inpatient/InPatientData.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

// Layout

void frmInPatient::LayoutRequestGrid()
{
    m_grid.init({gFilm, gFilmStockCard, gItemReader, gItemPF});
}

// Lays a floating control over the current cell, width in pixels (-1: the
// cell's width).
void frmInPatient::placeOverCell(QWidget *control, int width)
{
    // The grid reports its cells in twips while Qt places widgets in pixels, so all four figures
    // are converted before use.
    const int left = forms::twipsToPixels(grdTable->CellLeft(), grdTable);
    const int top = forms::twipsToPixels(grdTable->CellTop(), grdTable);
    const int height = forms::twipsToPixels(grdTable->CellHeight(), grdTable);
    const int cellWidth = forms::twipsToPixels(grdTable->CellWidth(), grdTable);
    // A width of 0 or more wins, then the cell's width, then the control's present width. Passing
    // -1 over a cell 80 pixels wide gives 80; if the cell's width comes out negative, the control
    // keeps the width it has.
    const int w = width >= 0 ? width : (cellWidth >= 0 ? cellWidth : control->width());
    control->setGeometry(left, top, w, height);
}

// Entering and leaving a cell

void frmInPatient::grdTable_Click()
{
    grdTable_EnterCell();
}

// Opens the current cell for entry. An empty cell first gets its column's default, so the editor
// shows it, and then the film button, the type box or the text box is laid over the cell. Locked
// columns other than the routine one get no editor.
void frmInPatient::grdTable_EnterCell()
{
    ColumnLocked(col::Department) = false;
    ColumnCodeEntry(col::Department) = true;
    if (gFilm && !gFilmStockCard && grdTable->Col() == col::Film) {
        if (m_grid.current(col::Classification) == u"A") {
            // The cell's height is passed as the width, which makes the button square. The return
            // keeps the text box from opening over the same cell.
            placeOverCell(cmdFilm, forms::twipsToPixels(grdTable->CellHeight(), grdTable));
            cmdFilm->show();
            cmdFilm->setFocus();
            return;
        }
        if (!NursingRequest) {
            // A line not classed A has no film to pick, so the cursor passes on. MoveToNextCell is
            // called rather than moveOn because the rest of this method opens whichever cell the
            // cursor reaches; moveOn would open it a second time.
            MoveToNextCell();
        }
    }
    // The column is read after the possible move above, so the defaults and the editor belong to
    // the new cell.
    const int c = grdTable->Col();
    if (c == col::Department && m_grid.current(c).trimmed().isEmpty()) {
        m_grid.setCurrent(c, gRevenueID);
    } else if (c == col::Quantity && m_grid.current(c).isEmpty()) {
        m_grid.setCurrent(c, u"1"_s);
    } else if (c == col::Reader && gSiteCode != u"WIBO" && m_grid.current(c).isEmpty()) {
        // The 0 stands for no reader, and txtEntry_GotFocus passes over the reader's fee when it
        // finds it. At site WIBO the cell stays empty here.
        m_grid.setCurrent(c, u"0"_s);
    } else if (c == col::PF && m_grid.current(c).isEmpty()) {
        m_grid.setCurrent(c, u"0"_s);
    }
    if (c == col::Routine) {
        placeOverCell(cmbType, -1);
        cmbType->show();
        // The cell may hold a mark-up text in place of the word, because enterType can write
        // priorityText over it. That is why "* .25" counts as Stat beside the word in any case.
        // Other texts, and an empty cell, open the box on Routine.
        const QString type = m_grid.current(col::Routine);
        cmbType->setText(type.compare(u"STAT", Qt::CaseInsensitive) == 0 || type == u"* .25"
                             ? u"Stat"_s
                             : u"Routine"_s);
        m_cells->typeOpened();
        cmbType->setFocus();
    } else if (c > 0 && c < m_grid.columns().count && !ColumnLocked(c)) {
        txtEntry->setText(m_grid.current(c));
        placeOverCell(txtEntry, -1);
        txtEntry->show();
        if (txtEntry->isEnabled()) {
            // Focus comes last because txtEntry_GotFocus may call moveOn, which enters this method
            // again for the next cell. A step placed after it could act on a cell the cursor has
            // already left.
            txtEntry->setFocus();
        }
    }
}

// Hides whichever floating control is open. Nothing is written to the cell here, so a value has to
// be stored before the cell is left.
void frmInPatient::grdTable_LeaveCell()
{
    txtEntry->hide();
    cmdFilm->hide();
    cmbType->hide();
}

// The old editor has to be hidden before the cursor moves and the next one opened after it. When
// MoveToNextCell refuses because the department is cleared, the cursor hasn't moved and the same
// cell opens again.
void frmInPatient::moveOn()
{
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

// A ward request's line is refused at the ward's request: the item is revoked
// and the window closes without saving the other lines.
void frmInPatient::grdTable_DblClick()
{
    if (!NursingRequest) {
        return;
    }
    if (forms::MsgBox(
            u"Do you want to cancel request?"_s, forms::vbYesNo | forms::vbQuestion, u"Warning"_s)
        != forms::vbYes) {
        return;
    }
    OutPatientData::revokeWardLine(
        appDb(), gRevenueID, m_grid.current(col::Code).trimmed(), txtAdmNo->text().trimmed());
    unload();
}

// The in-cell editor

void frmInPatient::txtEntry_GotFocus()
{
    ColumnLocked(col::Department) = false;
    ColumnCodeEntry(col::Department) = true;
    const int row = grdTable->Row();
    // True for a line charged to another department than gRevenueID, including a line whose
    // department is still empty. The reader, PF and fee cells are passed over on such lines.
    const bool otherDepartment = m_grid.cell(row, col::Department) != gRevenueID;
    switch (grdTable->Col()) {
    case col::Department:
        if (m_grid.current(col::Department).isEmpty()) {
            m_grid.setCurrent(col::Department, gRevenueID);
        }
        txtEntry->setText(m_grid.current(col::Department));
        break;
    case col::Quantity:
        // A quantity already on the line (a ward's 2) stays; only an empty
        // cell starts at 1.
        if (m_grid.current(col::Quantity).isEmpty()) {
            txtEntry->setText(u"1"_s);
        }
        break;
    case col::Amount:
        // The amount can be reached on lines marked Y in CanEdit; on others the cursor moves
        // straight on.
        if (m_grid.current(col::CanEdit) != u"Y") {
            moveOn();
        }
        break;
    case col::Reader:
    case col::PF: {
        const int c = grdTable->Col();
        // The 0 is stored before the department is tested, so a line of another department gets it
        // too, even though its cell is then passed over.
        if (m_grid.current(c).isEmpty()) {
            m_grid.setCurrent(c, u"0"_s);
        }
        if (otherDepartment) {
            moveOn();
        }
        break;
    }
    case col::ReaderFee:
        // A fee needs a reader: with Reader at 0 the cursor skips the fee cell. The PF fee below
        // follows the same rule with PF.
        if (otherDepartment || m_grid.current(col::Reader) == u"0") {
            moveOn();
        }
        break;
    case col::PFFee:
        if (otherDepartment || m_grid.current(col::PF) == u"0") {
            moveOn();
        }
        break;
    default:
        break;
    }
    // What the box shows is selected: the clerk's typing replaces it.
    if (txtEntry->isVisible()) {
        txtEntry->selectAll();
    }
}

void frmInPatient::txtEntry_LostFocus() {}

// Up and Down leave the line settled; the stock warning on Enter in the
// quantity: the quantity stays as typed.
void frmInPatient::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    // A key that lineKey has dealt with ends here, so the stock check below doesn't run for it.
    if (chargeentry::lineKey(*this, KeyCode)) {
        return;
    }
    if (!gAllowZeroOnHand || KeyCode != forms::vbKeyReturn || grdTable->Col() != col::Quantity
        || !gDrugInfo) {
        return;
    }
    auto &drug = gDrugInfo->Drug();
    const QString location = m_grid.current(col::LocationID);
    // gDrugInfo holds one current drug that other code shares. The search makes it this line's
    // item, and StockOnHand means nothing for the line until the search succeeds.
    if (!drug.SearchDrug(m_grid.current(col::Code), location)) {
        return;
    }
    // A location that doesn't begin with a number above zero has no stock check.
    if (pricing::leadingNumber(location) <= 0) {
        return;
    }
    // The quantity typed, which the cell takes only once Enter settles it.
    const double stock = drug.StockOnHand();
    // With 3 in stock, a typed 5 warns and a typed 3 doesn't. The second test warns on empty stock
    // even when the quantity typed is 0. KeyCode is left as it is, so Enter still goes on to
    // settle the cell.
    if (stock < pricing::leadingNumber(txtEntry->text()) || stock <= 0) {
        forms::MsgBox(u"Available stockOnhand for this item is : ("_s + QString::number(stock)
                          + u") "_s + u"\r\n"_s
                          + u" Please enter quantity not greater than the stock onhand"_s,
                      forms::vbOKOnly,
                      QString());
    }
}

void frmInPatient::txtEntry_KeyPress(int &KeyAscii)
{
    m_cells->keyPress(KeyAscii);
}

// Settles the current cell on Enter. The switch checks the column's figure and refigures what
// depends on it, and a return there leaves the cursor on the refused cell. Otherwise a code-entry
// column goes on to ValidateEntry, which decides about moving, and the others move on directly.
void frmInPatient::enterCell()
{
    const int c = grdTable->Col();
    const int row = grdTable->Row();
    switch (c) {
    case col::Code:
        if (refuseDuplicateCode(row)) {
            return;
        }
        break;
    case col::Quantity:
        // A plain 0 becomes 1, while a zero written with a point, such as 0.0, is kept and left
        // for refuseFigure to judge.
        if (m_grid.number(row, col::Quantity) == 0
            && !m_grid.current(col::Quantity).contains(u'.')) {
            m_grid.setCell(row, col::Quantity, u"1"_s);
        }
        if (refuseFigure(col::Quantity)) {
            return;
        }
        // The amount is worked out after the quantity has passed, and is then checked itself,
        // because two acceptable factors can still give a product that isn't.
        ComputeAmount();
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    case col::Price:
        if (refuseFigure(col::Price)) {
            return;
        }
        ComputeAmount();
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    case col::Amount:
        m_grid.setCell(row,
                       col::Amount,
                       pricing::amountText(m_grid.number(row, col::Price)
                                           * m_grid.number(row, col::Quantity)));
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    case col::ReaderFee:
    case col::PFFee:
        if (refuseFigure(c)) {
            return;
        }
        // A fee isn't part of price times quantity, so the line's amount stands and the total
        // alone is refigured.
        ComputeTotal();
        break;
    case col::Routine:
        ComputeTotal();
        break;
    default:
        break;
    }
    if (ColumnCodeEntry(c)) {
        // ValidateEntry takes both strings by reference and changes them in some cases, so it gets
        // copies and the grid's cells stay untouched.
        QString criteria = m_grid.current(c);
        QString department = m_grid.current(col::Department);
        ValidateEntry(criteria, department);
    } else {
        moveOn();
    }
}

// True means the figure was refused, and the caller must return without moving on. It judges the
// row the cursor is on, so call it before any move.
bool frmInPatient::refuseFigure(int column)
{
    return chargeentry::refuseEnteredFigure(
        appDb(), m_grid, grdTable->Row(), column, kTitle);
}

// The type box over the routine/STAT column

void frmInPatient::cmbType_KeyPress(int &KeyAscii)
{
    m_cells->typeKeyPress(KeyAscii);
}

// Does for the type box what enterCell does for the text box: stores the choice, refigures the
// line when its STAT state calls for it, then moves on.
void frmInPatient::enterType()
{
    const int row = grdTable->Row();
    const int c = grdTable->Col();
    const int lineStat = m_grid.columns().lineStat;
    if (c == col::Routine) {
        m_grid.setCell(row, col::Routine, cmbType->Text());
        if (m_grid.cell(row, col::Routine) == u"Stat") {
            // The Y in the lineStat column is what marks the line as STAT. The routine cell can't
            // serve for that, because its word may be replaced by a mark-up text a few lines down.
            m_grid.setCell(row, lineStat, u"Y"_s);
            GetMarkUpOptions();
            const pricing::MarkUp &stat = m_markUps->settings().stat;
            // With no STAT mark-up set, the cell keeps the word Stat and the line's mark-ups
            // aren't worked out again; the flag still stands and the total is still refigured.
            if (stat.value != 0) {
                InitMarkUps(row);
                // Written after InitMarkUps, as Routine is in the other branch, so this text is
                // what the cell ends up with.
                m_grid.setCell(row, col::Routine, pricing::priorityText(stat));
            }
            ComputeStatTotal();
        } else if (m_grid.cell(row, lineStat) == u"Y") {
            // Back to Routine: the line is no longer charged as STAT.
            m_grid.setCell(row, lineStat, QString());
            // The flag has to be cleared before this call, so that the mark-ups are worked out for
            // a line no longer marked STAT. A line that wasn't STAT doesn't come here, and
            // choosing Routine on it refigures nothing.
            InitMarkUps(row);
            m_grid.setCell(row, col::Routine, u"Routine"_s);
            ComputeTotal();
        }
    }
    if (ColumnCodeEntry(c)) {
        QString criteria = m_grid.current(c);
        QString department = m_grid.current(col::Department);
        ValidateEntry(criteria, department);
    } else {
        moveOn();
    }
}

// Code entry

// The code in the editor on another line of the department: refused, and the
// line keeps no price or amount.
bool frmInPatient::refuseDuplicateCode(int /*row*/)
{
    // The check is on the text in the box, not the cell, and the row argument isn't used. Both
    // callers therefore have to run it while the box still holds the typed code.
    if (!Check_Code(txtEntry->text())) {
        return false;
    }
    // Refused: the line keeps what it had.
    forms::MsgBox(u"Exam already selected."_s, forms::vbOKOnly, QString());
    return true;
}

// Checks the entry by its column and fills in the line. Success moves the cursor through moveOn,
// while a refusal returns with the cursor where it was. Columns without a case here do nothing, so
// making another column a code-entry one needs a case, or Enter won't leave it.
void frmInPatient::ValidateEntry(QString &criteria, QString &department)
{
    const int row = grdTable->Row();
    switch (grdTable->Col()) {
    case col::Department:
        if (!ValidateRevenueCode(criteria)) {
            return;
        }
        // The move comes before CheckCashBasis. At site BAXU, MoveToNextCell sets Save and Print
        // from the clearance alone, and CheckCashBasis then combines that with the cash-basis
        // flag; in the other order the move could enable them again after a refusal.
        moveOn();
        StoredProcs::SetCurrentSection(m_grid.current(col::Department));
        CheckCashBasis();
        return;
    case col::Code: {
        // The quantity is locked until the code is accepted. The exam and supply paths open it
        // again, and the doctor's fee path puts back the lock it found.
        ColumnLocked(col::Quantity) = true;
        department = m_grid.cell(row, col::Department);
        gRowDeptCode = department;
        StoredProcs::SetCurrentSection(department);
        // The setup asked for is that of gRevenueID, whatever department the line is charged to.
        if (!OutPatientData::hasSetupRow(appDb(), gRevenueID)) {
            forms::MsgBox(u"Please contact IT Department for revenue settings.\r\n*Revenue Markups"
                          u"\r\n*Request Settings\r\n*Result security preferences"_s,
                          forms::vbInformation,
                          kTitle);
            return;
        }
        if (refuseDuplicateCode(row)) {
            return;
        }
        // Runs a step under temporary locks, then puts the named columns back as they were. The
        // values are copied first because ColumnLocked hands out the live flag. The locks matter
        // during the step because its moveOn opens the next cell according to them.
        const auto keepingLocks
            = [this](std::initializer_list<int> columns, const std::function<void()> &step) {
                  QList<std::pair<int, bool>> kept;
                  for (const int c : columns) {
                      kept.append({c, ColumnLocked(c)});
                  }
                  step();
                  for (const auto &[c, locked] : kept) {
                      ColumnLocked(c) = locked;
                  }
              };
        // The line's department decides how the code is read: gRevenueID's own department means an
        // exam, a doctor's fee department means a doctor, and the rest are supplies looked up by
        // location.
        if (department == gRevenueID) {
            mRequestDept = department;
            if (!ValidateExams(criteria)) {
                return; // refused: the line keeps what it had
            }
            keepingLocks({col::Price, col::Amount}, [&] {
                // Locking the quantity when gOpenQuantity is 0 keeps its editor closed during the
                // move. Quantity isn't among the columns put back, so it is opened by hand after
                // the step.
                ColumnLocked(col::Quantity) = gOpenQuantity == u"0";
                m_grid.setCell(row, col::Quantity, u"1"_s);
                moveOn();
            });
            ColumnLocked(col::Quantity) = false;
            // The amount of the exam's own line, wherever the cursor went.
            computeAmount(row);
            return;
        }
        if (chargeentry::isDoctorFeeDepartment(department)) {
            if (!SelectDoctorFee(criteria)) {
                forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation, QString());
                return;
            }
            keepingLocks({col::Price, col::Quantity, col::Amount}, [&] {
                // For a doctor's fee the clerk enters money, not a count, so price and amount are
                // open and quantity is locked while the cursor moves.
                ColumnLocked(col::Price) = false;
                ColumnLocked(col::Quantity) = true;
                ColumnLocked(col::Amount) = false;
                moveOn();
            });
            return;
        }
        QString location = m_grid.cell(row, col::LocationID);
        // Supplies are searched within a location, so a line without one goes no further and the
        // cursor stays on the code.
        if (location.isEmpty()) {
            return;
        }
        if (ValidateSupply(criteria, location, false)) {
            moveOn();
            ColumnLocked(col::Quantity) = false;
        }
        return;
    }
    case col::Reader:
        if (gSiteCode == u"WIBO") {
            // At this site the typed reader is dropped and ValidateReader gets an empty string. It
            // clears the caller's copy, not the cell.
            criteria.clear();
        }
        if (ValidateReader(criteria)) {
            moveOn();
        } else {
            // On a refusal the box goes back to what the cell holds, so the rejected text doesn't
            // linger. The PF case does the same.
            txtEntry->setText(m_grid.current(col::Reader));
        }
        ComputeTotal();
        return;
    case col::PF:
        if (ValidatePFDoctor(criteria)) {
            moveOn();
        } else {
            txtEntry->setText(m_grid.current(col::PF));
        }
        ComputeTotal();
        return;
    default:
        return;
    }
}

bool frmInPatient::ValidateRevenueCode(const QString &code)
{
    const bool found = chargeentry::takeRevenueCode(m_grid, code);
    // The setup is loaded whether or not the code was found, and the result is kept aside so that
    // it can still be returned afterwards.
    StoredProcs::LoadRadioSetup(gRadioRevenueCode().RevenueID());
    return found;
}

void frmInPatient::CheckCashBasis()
{
    const QString flag = InPatientData::cashBasisFlag(appDb(), gGtype, txtAdmNo->text());
    const bool refused = InPatientData::isCashBasis(flag);
    if (refused) {
        forms::MsgBox(u"Patient has been placed under cash basis. "_s
                          + u"Please contact the credit and collections officer."_s + u"\r\n"_s
                          + u" Unable to continue."_s,
                      forms::vbExclamation,
                      kTitle);
    }
    // A department the clearance site found cleared stays unsaveable: the
    // cash-basis check that follows a department entry does not undo it.
    cmdSave->setEnabled(!refused && !m_departmentCleared);
    cmdPrint->setEnabled(!refused && !m_departmentCleared);
}

// A code that reads as a number is searched directly; other text opens the drug list, and the item
// chosen there is searched. The line is written after the checks have passed, so a code not found
// returns false with the line as it was.
bool frmInPatient::ValidateSupply(QString &code, QString &location, bool showNotFound)
{
    const int row = grdTable->Row();
    gListDrugs->ListTitle = chargeentry::properCase(m_grid.cell(row, col::Exam));
    gListDrugs->DrugsORCSR = false;
    const bool numeric = chargeentry::readsAsNumber(code);
    const QString item = numeric ? code : gListDrugs->ShowList(code, true, location);
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        if (showNotFound) {
            forms::MsgBox(u"Supply not found on file."_s, forms::vbInformation, QString());
        }
        return false;
    }
    // Refuses an item without stock when gAllowZeroOnHand is set and the line's location number is
    // above zero. The check in txtEntry_KeyDown has similar conditions but just warns.
    if (gAllowZeroOnHand && drug.StockOnHand() <= 0 && m_grid.number(row, col::LocationID) > 0) {
        forms::MsgBox(drug.DrugName()
                          + u" has no stocks left. The system can't process the specified item."_s,
                      forms::vbOKOnly,
                      QString());
        if (!numeric) {
            // The list again, so that another item can be chosen.
            QString lineLocation = m_grid.cell(row, col::LocationID);
            ValidateSupply(code, lineLocation, false);
        }
        return false;
    }
    m_grid.setCell(row, col::Code, item);
    m_grid.setCell(row, col::Exam, drug.DrugName());
    // With gZeroSupply set the supply is priced at zero, otherwise at the in-patient selling
    // price. The amount isn't filled in here; it follows when the quantity or price is entered.
    m_grid.setCell(row, col::Price, pricing::amountText(gZeroSupply ? 0.0 : drug.SellingPriceIn()));
    ColumnLocked(col::Quantity) = false;
    return true;
}

// Line completion

void frmInPatient::MoveToNextCell()
{
    const int row = grdTable->Row();
    // At this site each move asks whether the line's department is cleared for the admission. If
    // it is, Save and Print are disabled and the cursor stays. The result is kept in
    // m_departmentCleared so that CheckCashBasis can take it into account.
    if (gSiteCode == u"BAXU") {
        const QString department = m_grid.cell(row, col::Department);
        const bool cleared = IsDepartmentCleared(department);
        m_departmentCleared = cleared;
        cmdSave->setEnabled(!cleared);
        cmdPrint->setEnabled(!cleared);
        if (cleared) {
            forms::MsgBox(department + u" is already cleared!"_s, forms::vbOKOnly, QString());
            return;
        }
    }
    m_grid.moveToNextCell(gRevenueID);
}

bool frmInPatient::IsDepartmentCleared(const QString &department)
{
    return InPatientData::isDepartmentCleared(appDb(), txtAdmNo->text(), department);
}

// Looks for the same code under the same department on another line; the same code under a
// different department is no duplicate. Row 0 is passed over, and so is the given row, which would
// otherwise match itself. The comparison is exact, including case.
bool frmInPatient::IsDuplicateExam(int &row, const QString &code, const QString &department)
{
    grdTable->setRedraw(false);
    bool found = false;
    for (int i = 1; i < grdTable->Rows() && !found; ++i) {
        found = i != row && m_grid.cell(i, col::Code) == code
                && m_grid.cell(i, col::Department) == department;
    }
    // Drawing has to be switched on again on the way out, so the loop ends through its condition
    // rather than an early return, which would leave the grid frozen.
    grdTable->setRedraw(true);
    return found;
}

void frmInPatient::ComputeAmount()
{
    computeAmount(grdTable->Row());
}

// Takes the row as an argument because the cursor may already be on another line, as after an exam
// is accepted in ValidateEntry.
void frmInPatient::computeAmount(int row)
{
    // The product is rounded, not its factors: 12.50 times 3 gives 37.50.
    const double amount
        = chargeentry::toCents(m_grid.number(row, col::Price) * m_grid.number(row, col::Quantity));
    // With an empty quantity the amount stays as it was, but the total is still refigured.
    if (!m_grid.cell(row, col::Quantity).isEmpty()) {
        m_grid.setCell(row, col::Amount, pricing::amountText(amount));
    }
    ComputeTotal();
}
