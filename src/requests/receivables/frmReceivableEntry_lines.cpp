// frmReceivableEntry's charge grid: the floating entry box over the current
// cell, its keys, the move to the next open cell, the routing of a typed code
// by column and department, doctor-fee lines, amounts and the total.
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/FilmEntry.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/outpatient/OutPatientData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

void frmReceivableEntry::InitChargeGrid()
{
    m_grid.init({gFilm, gFilmStockCard, false, false});
    // An amount takes the price's keys: no minus sign, since a late charge
    // never credits (a credit is the credit memo's).
    m_grid.ColKeyFilter[col::Amount] = chargeentry::Number;
}

bool frmReceivableEntry::lineOfSection(int row) const
{
    // The match is exact, with case and spaces counting; enterCell refigures an amount after a
    // price entry only for such lines.
    return m_grid.cell(row, col::Department) == gRevenueID;
}

// Entering and leaving a cell

void frmReceivableEntry::grdTable_Click()
{
    grdTable_EnterCell();
}

void frmReceivableEntry::grdTable_EnterCell()
{
    // Each step runs even when the one before failed.
    const auto step = [this](const std::function<void()> &body) { runHandler(body); };
    // Stays false if the film step fails, so the remaining steps still run; only a film step that
    // reports true ends the entry.
    bool stop = false;
    step(
        [&] { stop = chargeentry::enterFilmCell(m_grid, *m_entry, [this] { MoveToNextCell(); }); });
    if (stop) {
        return;
    }
    step([&] {
        // SelectExam marks a fixed-rate line with "Y", and its Price cell is passed over. The
        // steps below read the current cell afresh, so they work on the cell moved to.
        if (grdTable->Col() == col::Price && m_grid.current(col::CanEdit) == u"Y") {
            MoveToNextCell();
        }
    });
    step([&] {
        // An empty department defaults to the current section, so the clerk need not type it for
        // an exam of that section.
        if (grdTable->Col() == col::Department
            && m_grid.current(col::Department).trimmed().isEmpty()) {
            m_grid.setCurrent(col::Department, gRevenueID);
        }
    });
    step([&] {
        const int c = grdTable->Col();
        // Column 0, columns past the last one and locked columns get no entry box, nor does a
        // disabled grid.
        if (!grdTable->isEnabled() || c < 1 || c >= m_grid.columns().count || ColumnLocked(c)) {
            return;
        }
        if (!gImagingReason) {
            m_entry->open();
            return;
        }
        m_entry->open(false);
        // The focus goes to the reason until something is written there, so the reason comes
        // before the charge.
        if (txtReason->text().isEmpty()) {
            txtReason->setFocus();
        }
    });
}

void frmReceivableEntry::grdTable_LeaveCell()
{
    m_entry->close();
    if (grdTable->isEnabled() && grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

// The order is fixed: the box closes on the old cell, the current cell changes, and the box opens
// on the new one.
void frmReceivableEntry::moveOn()
{
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

void frmReceivableEntry::MoveToNextCell()
{
    m_grid.moveToNextCell(gRevenueID);
}

// The entry box

void frmReceivableEntry::txtEntry_GotFocus()
{
    if (grdTable->Col() != col::Quantity) {
        return;
    }
    // The default goes into both the box and the cell, because quantityAccepted reads the box
    // while ComputeAmount reads the cell.
    if (txtEntry->text().isEmpty()) {
        txtEntry->setText(u"1"_s);
        m_grid.setCurrent(col::Quantity, u"1"_s);
        txtEntry->selectAll();
    }
    // On an "A" line the quantity is confirmed at once, as if Return had been pressed. The key
    // sits in a variable because the handler takes it by reference and may change it.
    if (m_grid.current(col::Classification) == u"A") {
        int enter = forms::vbKeyReturn;
        txtEntry_KeyPress(enter);
    }
}

bool frmReceivableEntry::quantityAccepted()
{
    if (chargeentry::wholeQuantity(txtEntry->text())) {
        return true;
    }
    forms::MsgBox(chargeentry::quantityRefusal(), forms::vbExclamation, kTitle);
    return false;
}

// Up and Down leave the line settled.
void frmReceivableEntry::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    chargeentry::lineKey(*this, KeyCode);
}

void frmReceivableEntry::txtEntry_KeyPress(int &KeyAscii)
{
    m_cells->keyPress(KeyAscii);
}

// Handles a confirmed entry: checks the figure, refigures what depends on it, then validates a
// look-up code or moves on. A refused figure returns early, so the cursor stays on the cell for
// correction.
void frmReceivableEntry::enterCell()
{
    const int c = grdTable->Col();
    const int row = grdTable->Row();
    switch (c) {
    case col::Price:
        if (refuseFigure(col::Price)) {
            return;
        }
        // On a line of another department, such as a doctor's fee, a new price leaves the Amount
        // alone and only the total is refreshed.
        if (lineOfSection(row)) {
            ComputeAmount();
        }
        ComputeTotal();
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    case col::Quantity:
        if (!quantityAccepted() || refuseFigure(col::Quantity)) {
            return;
        }
        ComputeAmount();
        // The product is checked as well as the quantity, since an acceptable price and quantity
        // can still give an amount that is not.
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    case col::Amount: {
        if (refuseFigure(col::Amount)) {
            return;
        }
        QString amount = pricing::amountText(m_grid.number(row, col::Amount));
        // A zero amount is replaced by price times quantity: with 250.00 and 2, typing 0 gives
        // 500.00, while typing 450 keeps 450.00.
        if (amount == u"0.00") {
            amount = pricing::amountText(m_grid.number(row, col::Price)
                                         * m_grid.number(row, col::Quantity));
        }
        m_grid.setCell(row, col::Amount, amount);
        ComputeTotal();
        if (refuseFigure(col::Amount)) {
            return;
        }
        break;
    }
    default:
        break;
    }
    // A look-up column moves on from within its validation, and only if the code is accepted;
    // calling moveOn here too would skip a cell.
    if (ColumnIsLookup(c)) {
        ValidateLineCode(m_grid.current(c), m_grid.current(col::Department));
    } else {
        moveOn();
    }
}

bool frmReceivableEntry::refuseFigure(int column)
{
    return chargeentry::refuseEnteredFigure(
        appDb(), m_grid, grdTable->Row(), column, kTitle);
}

// Code routing

void frmReceivableEntry::ValidateLineCode(const QString &code, const QString &department)
{
    switch (grdTable->Col()) {
    case col::Department:
        if (ValidateRevenueCode(code)) {
            moveOn();
        }
        return;
    case col::Code:
        routeCode(code, department);
        return;
    default:
        return;
    }
}

// Takes a code one of three ways: an exam when the department is the current section, a doctor's
// fee for a fee department, otherwise a supply of the line's location. The exam test comes first.
// Each way moves on only after its line is accepted.
void frmReceivableEntry::routeCode(const QString &code, const QString &department)
{
    StoredProcs::SetCurrentSection(department);
    StoredProcs::LoadRadioSetup(gRevenueID);
    if (!OutPatientData::hasSetupRow(appDb(), gRevenueID)) {
        forms::MsgBox(u"Please contact IT Department for revenue settings.\n*Revenue Markups\n"
                      u"*Request Settings\n*Result security preferences"_s,
                      forms::vbInformation,
                      kTitle);
        return;
    }
    // Runs a move and then puts the Price and Quantity locks back as they were before it. Locks
    // changed inside the move therefore guide only the choice of the next cell; the Amount lock is
    // not saved, so a change to it lasts.
    const auto keepingLocks = [this](const std::function<void()> &move) {
        const bool price = ColumnLocked(col::Price);
        const bool quantity = ColumnLocked(col::Quantity);
        move();
        ColumnLocked(col::Price) = price;
        ColumnLocked(col::Quantity) = quantity;
    };
    const int row = grdTable->Row();
    if (department == gRevenueID) {
        gRowDeptCode = department;
        QString typed = code;
        if (!SelectExam(typed)) {
            return;
        }
        // A new exam line starts at one, so its amount equals its price: 1 x 350.00 gives 350.00.
        // Both cells must be set before the mark-ups are applied.
        m_grid.setCell(row, col::Quantity, u"1"_s);
        m_grid.setCell(row,
                       col::Amount,
                       pricing::amountText(m_grid.number(row, col::Quantity)
                                           * m_grid.number(row, col::Price)));
        // The completed line carries the mark-ups of the boxes ticked now;
        // the lines before keep their amounts, typed ones included.
        m_markUps->InitMarkUps(row);
        keepingLocks([this] { moveOn(); });
        return;
    }
    if (chargeentry::isDoctorFeeDepartment(department)) {
        if (!AddDoctorFeeLine(code)) {
            forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation, QString());
            return;
        }
        keepingLocks([this] {
            // For a fee the next cell is sought with Price open and Quantity closed, as a fee is
            // entered as a price without a count.
            ColumnLocked(col::Price) = false;
            ColumnLocked(col::Quantity) = true;
            ColumnLocked(col::Amount) = false;
            moveOn();
        });
        return;
    }
    const QString location = m_grid.cell(row, col::LocationID);
    // Without a location no supply is looked up, and the cursor stays on the code.
    if (!location.isEmpty() && SelectSupply(code, location)) {
        moveOn();
    }
}

bool frmReceivableEntry::ValidateRevenueCode(const QString &code)
{
    return chargeentry::takeRevenueCode(m_grid, code);
}

bool frmReceivableEntry::AddDoctorFeeLine(const QString &code)
{
    return chargeentry::takeFeeDoctorLine(m_grid, code);
}

bool frmReceivableEntry::IsExamSelected(int row,
                                        const QString &code,
                                        const QString & /*department*/)
{
    // Redrawing is off during the search and must come back on before the result is returned, so
    // no early return belongs in between.
    grdTable->setRedraw(false);
    const bool found = m_grid.isExamSelected(row, code, gRevenueID);
    grdTable->setRedraw(true);
    return found;
}

// Amounts

void frmReceivableEntry::ComputeAmount()
{
    // The amount is figured afresh from quantity and price, not from its old value, so 3 x 120.50
    // always starts at 361.50 before mark-ups, however often the line is confirmed.
    const int row = grdTable->Row();
    m_grid.setCell(
        row,
        col::Amount,
        pricing::amountText(m_grid.number(row, col::Quantity) * m_grid.number(row, col::Price)));
    // The completed line carries the mark-ups of the boxes ticked now, and
    // only it: an amount typed on another line stays. The pass ends with the
    // total.
    m_markUps->InitMarkUps(row);
}

void frmReceivableEntry::ComputeTotal()
{
    // This box is for display; the save charges the Amount cell of each line.
    txtTotal->setText(pricing::amountText(m_grid.totals().total));
}

// Films

void frmReceivableEntry::cmdFilm_Click()
{
    // The counts start at the first film column, from which postLines reads seven cells for an
    // X-ray charge.
    chargeentry::EnterFilmCounts(*grdTable, grdTable->Row(), col::FirstFilm);
    moveOn();
}
