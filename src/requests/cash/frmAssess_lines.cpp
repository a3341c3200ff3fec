// frmAssess's lines: the cell editor over the grid with its keys and the stock
// check, the films button, the code entry by column (department, code,
// reader), the supply, exam and fee look-ups, the move to the next cell, and
// the line amount and gross.
#include "data/PatientLookups.h"
#include "data/RateLookups.h"
#include "data/RequestLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "pricing/MarkUpController.h"
#include "requests/cash/AssessData.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ExamRates.h"
#include "requests/chargeentry/FilmEntry.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

// The grid gives its cell measures in twips, the widget needs pixels. At 96 dpi a pixel is 15
// twips, so a cell of 1200 by 300 becomes 80 by 20; with square set, the control is 20 by 20 at
// the left edge of the cell.
void assessPlaceOverCell(forms::FlexGrid *grid, QWidget *control, bool square)
{
    const int left = forms::twipsToPixels(grid->CellLeft(), grid);
    const int top = forms::twipsToPixels(grid->CellTop(), grid);
    const int height = forms::twipsToPixels(grid->CellHeight(), grid);
    const int width = square ? height : forms::twipsToPixels(grid->CellWidth(), grid);
    control->setGeometry(left, top, width, height);
}

} // namespace

// The cell editor

void frmAssess::grdTable_Click()
{
    grdTable_EnterCell();
}

void frmAssess::grdTable_EnterCell()
{
    const int row = grdTable->Row();
    const int column = grdTable->Col();
    // Row 0 is the heading and a negative row means no line, so neither gets an editor.
    if (row < 1) {
        return;
    }
    // The films of a class A exam are entered through the button, not typed, so the text editor
    // stays closed for this cell. With the film stock card on, films become lines of their own
    // through AddDefaultFilm and the button is not used.
    if (gFilm && !gFilmStockCard && column == acol::Film
        && m_grid.cell(row, acol::Classification) == u"A") {
        assessPlaceOverCell(grdTable, cmdFilm, true);
        cmdFilm->show();
        cmdFilm->setFocus();
        return;
    }
    // A line without a department belongs to the current section. It is filled in before the
    // editor loads its text, so the clerk sees it.
    if (m_grid.cell(row, col::Department).trimmed().isEmpty()) {
        m_grid.setCell(row, col::Department, gRevenueID);
    }
    const bool fixRate = gLoadExam().ISExamFixRate(gRevenueID, m_grid.cell(row, col::Code));
    // Locks hold for a whole column, while the fixed rate belongs to this line's exam. A locked
    // price can therefore still be opened when the exam has no fixed rate.
    if (!m_grid.ColLocked[column] || (column == col::Price && !fixRate)) {
        // Keys count as a newly typed department only from the moment the cell is opened.
        m_departmentTyped = false;
        txtEntry->setText(m_grid.cell(row, column));
        txtEntry->selectAll(); // the clerk's typing replaces what the cell shows
        assessPlaceOverCell(grdTable, txtEntry, false);
        txtEntry->show();
        // The focus handler is called by hand, as wireEvents joins no focus event for the editor.
        // It may pass the cell over by calling nextCell, which comes back into this method for the
        // next cell. An editor that is not on the screen skips this, and no cell is passed over.
        if (txtEntry->isVisible() && txtEntry->isEnabled()) {
            txtEntry->setFocus();
            txtEntry_GotFocus();
        }
    }
}

// Also called directly by code about to change the current cell, so that the editor does not keep
// showing the old text.
void frmAssess::grdTable_LeaveCell()
{
    txtEntry->hide();
    cmdFilm->hide();
    if (grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

// Not to be confused with NextCell: that one moves the grid and may add a film line, while this
// one also closes the editor before the move and opens it after.
void frmAssess::nextCell()
{
    grdTable_LeaveCell();
    NextCell();
    grdTable_EnterCell();
}

// Gives the opened cell its default and passes over cells that need no typing. Each pass goes
// through nextCell, so several cells may be skipped, one inside the other, before the editor comes
// to rest.
void frmAssess::txtEntry_GotFocus()
{
    const int row = grdTable->Row();
    const QString department = m_grid.cell(row, col::Department);
    switch (grdTable->Col()) {
    case col::Department:
        if (department.trimmed().isEmpty()) {
            m_grid.setCell(row, col::Department, gRevenueID);
        }
        txtEntry->setText(m_grid.cell(row, col::Department));
        // Without appointments the department is not asked for: the default stands and the editor
        // moves on.
        if (!gAppointmentsOn) {
            nextCell();
        }
        break;
    case col::Quantity:
        if (m_grid.cell(row, col::Quantity).isEmpty()) {
            m_grid.setCell(row, col::Quantity, u"1"_s);
            txtEntry->setText(u"1"_s);
            txtEntry->selectAll();
        }
        break;
    case col::Amount:
        // The amount is a stop only for lines marked Y in FixedPrice, such as a doctor's fee; on
        // other lines it follows from price and quantity.
        if (m_grid.cell(row, acol::FixedPrice) != u"Y") {
            nextCell();
        }
        break;
    // The reader keeps what the cell shows, so Enter without typing keeps the
    // doctor.
    case acol::Reader:
        if (m_grid.cell(row, acol::Reader).isEmpty()) {
            m_grid.setCell(row, acol::Reader, u"0"_s);
            txtEntry->setText(u"0"_s);
            txtEntry->selectAll();
        }
        // Readers apply to the section's own exams. For a line of another department the zero is
        // still written, and then the cell is passed over.
        if (department != gRevenueID) {
            nextCell();
        }
        break;
    case acol::ReaderFee:
        // Reader 0 means no reader, so there is no fee to type.
        if (department != gRevenueID || m_grid.cell(row, acol::Reader) == u"0") {
            nextCell();
        }
        break;
    default:
        break;
    }
}

// A quantity typed beyond the stock is warned of at once; the cell takes it
// only when Enter settles it.
void frmAssess::txtEntry_Change()
{
    // grdTable_EnterCell sets the text before it shows the editor, so loading a cell into the
    // closed editor gives no warning. isHidden asks about the editor itself, whether or not the
    // window is on the screen.
    if (!txtEntry->isHidden() && stockShort(txtEntry->text())) {
        forms::MsgBox(u"No stock available for this code!"_s, forms::vbOKOnly, QString());
    }
}

void frmAssess::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Keys that lineKey takes for itself go no further and do not mark the department as typed.
    if (chargeentry::lineKey(*this, KeyCode)) {
        return;
    }
    // Enter is left out, so confirming an unchanged department does not make enterCell wipe the
    // line's item.
    if (grdTable->Col() == col::Department && KeyCode != forms::vbKeyReturn) {
        m_departmentTyped = true;
    }
}

void frmAssess::txtEntry_KeyPress(int &KeyAscii)
{
    m_cells->keyPress(KeyAscii);
}

// The order matters: first a new department clears the old item, then the stock is checked, then
// the figures are tested and the amounts worked out, and last comes the look-up or the move. A
// refusal returns before the move, so the editor does not go on to the next cell.
void frmAssess::enterCell()
{
    const int line = grdTable->Row();
    if (grdTable->Col() == col::Department && m_departmentTyped) {
        m_departmentTyped = false;
        // A department typed anew discards the line's item.
        for (const int c : {col::Code,
                            col::Exam,
                            col::Price,
                            col::Quantity,
                            col::Amount,
                            acol::Regular,
                            acol::Portable,
                            acol::Classification,
                            acol::Location}) {
            m_grid.setCell(line, c, QString());
        }
    }
    // A refused quantity has made the code column current: the Enter goes on
    // there, with the emptied code.
    if (grdTable->Col() == col::Quantity) {
        stockCheckBlocks();
    }
    const int column = grdTable->Col();
    const int row = grdTable->Row();
    if (refuseFigure(column)) {
        return;
    }
    if (column == col::Quantity) {
        ComputeLineAmount();
        ComputeTotal();
    } else if (column == col::Amount) {
        // The amount is worked out again and not taken as typed: quantity 2 at 350.00 gives 700.00
        // whatever the cell held.
        m_grid.setCell(row,
                       col::Amount,
                       pricing::amountText(m_grid.number(row, col::Quantity)
                                           * m_grid.number(row, col::Price)));
        ComputeTotal();
    } else if (column == acol::ReaderFee) {
        ComputeTotal();
    }
    // A second test, now on the product: quantity and price may each be acceptable while the
    // amount they make is not.
    if ((column == col::Quantity || column == col::Amount) && refuseFigure(col::Amount)) {
        return;
    }
    // Copies are passed because a look-up may change the text it is given. ValidateCode moves on
    // by itself when the code is accepted, so there is no nextCell here.
    if (m_grid.ColLookup[column]) {
        QString text = m_grid.cell(row, column);
        QString department = m_grid.cell(row, col::Department);
        ValidateCode(text, department);
        return;
    }
    if (column == col::Price) {
        // The price closes and the amount opens for the column as a whole, so the next lines are
        // affected too until another step sets the locks again.
        m_grid.ColLocked[col::Price] = true;
        m_grid.ColLocked[col::Amount] = false;
        m_grid.setCell(row, col::Quantity, u"1"_s);
        // A confirmed price is a charge at once: the line's amount follows it,
        // whether or not the clerk confirms the quantity too.
        ComputeLineAmount();
        if (refuseFigure(col::Amount)) {
            return;
        }
    }
    nextCell();
}

// True means that the figure was refused and the caller must stop without moving on.
bool frmAssess::refuseFigure(int column)
{
    return chargeentry::refuseEnteredFigure(
        appDb(), m_grid, grdTable->Row(), column, kTitle);
}

void frmAssess::txtEntry_Validate(bool &Cancel)
{
    // The check answers true when the quantity may stand. On false it has already emptied the item
    // and told the clerk, so all that is left is to hold the focus.
    if (!stockCheckBlocks()) {
        Cancel = true;
    }
}

// The quantity is above the stock on hand of the line's supply (or there is
// none). Only a supply of a department with a stock location is checked.
bool frmAssess::stockShort(const QString &quantityText)
{
    // Tests the given text, not the cell, so the same rule serves both the typing and the settled
    // quantity. It applies only in the quantity column and while gAllowZeroOnHand is set.
    const int row = grdTable->Row();
    if (!gAllowZeroOnHand || grdTable->Col() != col::Quantity
        || m_grid.number(row, acol::Location) <= 0) {
        return false;
    }
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(m_grid.cell(row, col::Code), m_grid.cell(row, acol::Location))) {
        return false;
    }
    // Text that is not a number, such as an empty box in the middle of typing, is not called
    // short.
    bool numeric = false;
    const double quantity = quantityText.trimmed().toDouble(&numeric);
    if (!numeric) {
        return false;
    }
    // With 5 on hand, 6 is short and 5 is not. With nothing on hand even a quantity of 0 is short,
    // by the second test.
    return drug.StockOnHand() < quantity || drug.StockOnHand() <= 0;
}

// Returns true when the quantity may stand, and false after a refusal.
bool frmAssess::stockCheckBlocks()
{
    if (!stockShort(m_grid.cell(grdTable->Row(), col::Quantity))) {
        return true;
    }
    forms::MsgBox(u"No stock available for this code!"_s, forms::vbOKOnly, QString());
    // The department and the location are kept, so another supply can be entered on the same line
    // at once. Making the code column current is what enterCell relies on after a refusal.
    const int row = grdTable->Row();
    for (const int c : {col::Code, col::Exam, col::Quantity}) {
        m_grid.setCell(row, c, QString());
    }
    grdTable->setCol(col::Code);
    return false;
}

void frmAssess::cmdFilm_Click()
{
    chargeentry::EnterFilmCounts(*grdTable, grdTable->Row(), acol::FirstFilm);
    nextCell();
}

// Code entry

void frmAssess::ValidateCode(QString &text, QString &department)
{
    switch (grdTable->Col()) {
    case col::Department:
        validateDepartmentCode(text);
        break;
    case col::Code:
        validateItemCode(text, department);
        break;
    case acol::Reader:
        if (ValidateReader(text)) {
            nextCell();
        } else {
            // setFeeDoctor works on the grid itself, so the editor is loaded again from the cell.
            // The total is brought up to date before the message stops the clerk.
            txtEntry->setText(m_grid.cell(grdTable->Row(), acol::Reader));
            ComputeTotal();
            forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation, QString());
        }
        break;
    default:
        break;
    }
}

void frmAssess::validateDepartmentCode(QString &code)
{
    // When revenue codes are accepted, a line after the first may not go to another section by its
    // code: the method returns without a message and the editor stays. The first line, and a code
    // that belongs to no section, go on to the normal check.
    if (gAcceptRevenueCodes) {
        const QString section = OutPatientData::sectionOfCode(appDb(), code);
        if (!section.isEmpty() && grdTable->Row() != 1 && section != gRevenueID) {
            return;
        }
    }
    if (ValidateDepartment(code)) {
        nextCell();
    }
}

void frmAssess::validateItemCode(QString &text, const QString &department)
{
    const int row = grdTable->Row();
    // The department's section is made current before the set-up is read. No row from the
    // procedure means the section has no settings, and then no item is looked up at all.
    StoredProcs::SetCurrentSection(department);
    if (appDb().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, gRevenueID}).empty()) {
        forms::MsgBox(u"Please contact IT Department for revenue settings.\r\n*Revenue Markups\r\n"
                      u"*Request Settings\r\n*Result security preferences"_s,
                      forms::vbInformation,
                      kTitle);
        return;
    }
    // Three kinds of item: a supply of another department, a doctor's fee, or an exam of the
    // current section. A supply needs the line's stock location; without it, or when it is not
    // found, nothing is said and the editor does not move.
    if (gRevenueID != department) {
        if (!chargeentry::isDoctorFeeDepartment(department)) {
            QString location = m_grid.cell(row, acol::Location);
            if (!location.isEmpty() && ValidateSupply(text, location, false)) {
                nextCell();
            }
        } else if (SelectDoctorFee(text)) {
            // The move can itself open the quantity column, when NextCell adds a film line through
            // ValidateSupply, so these two locks are put back afterwards. The price stays open on
            // purpose, until enterCell confirms the fee and locks it.
            const bool quantity = m_grid.ColLocked[col::Quantity];
            const bool amount = m_grid.ColLocked[col::Amount];
            m_grid.ColLocked[col::Price] = false;
            nextCell();
            m_grid.ColLocked[col::Quantity] = quantity;
            m_grid.ColLocked[col::Amount] = amount;
        } else {
            forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation, QString());
        }
    } else {
        // selectExam reads the department from this global, so it has to be set first.
        gRowDeptCode = m_grid.cell(row, col::Department);
        if (SelectExam(text)) {
            // Saved after SelectExam, which may have set the quantity lock, so that setting is the
            // one restored. During the move price and amount are closed, and the quantity too when
            // gOpenQuantity is 0, so the editor does not stop there.
            const bool price = m_grid.ColLocked[col::Price];
            const bool quantity = m_grid.ColLocked[col::Quantity];
            const bool amount = m_grid.ColLocked[col::Amount];
            m_grid.ColLocked[col::Price] = true;
            m_grid.ColLocked[col::Amount] = true;
            m_grid.ColLocked[col::Quantity] = gOpenQuantity == u"0";
            m_grid.setCell(row, col::Quantity, u"1"_s);
            // The line's amount before the move, so the gross is right at once.
            ComputeLineAmount();
            nextCell();
            m_grid.ColLocked[col::Price] = price;
            m_grid.ColLocked[col::Quantity] = quantity;
            m_grid.ColLocked[col::Amount] = amount;
        } else {
            // The look-up did not take, so the amount is worked out again from the price and
            // quantity the line still holds.
            ComputeLineAmount();
        }
    }
    // The row is read again because nextCell may have gone on to another line; the amount written
    // is that of the line now current.
    const int now = grdTable->Row();
    m_grid.setCell(
        now,
        col::Amount,
        pricing::amountText(m_grid.number(now, col::Quantity) * m_grid.number(now, col::Price)));
}

bool frmAssess::ValidateDepartment(QString &code)
{
    return chargeentry::takeRevenueCode(m_grid, code, acol::Location, -1);
}

bool frmAssess::ValidateSupply(QString &code, QString &location, bool showMessage)
{
    const int row = grdTable->Row();
    gListDrugs->ListTitle = chargeentry::properCase(m_grid.cell(row, col::Exam));
    gListDrugs->DrugsORCSR = false;
    // A code that reads as a number is used as typed; other text opens the supply list for a
    // choice.
    const QString item
        = chargeentry::readsAsNumber(code) ? code : gListDrugs->ShowList(code, true, location);
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        if (showMessage) {
            forms::MsgBox(u"Supply not found on file."_s, forms::vbInformation, QString());
        }
        return false;
    }
    // Nothing is written until the supply is found, so a failed search leaves the line as it was.
    m_grid.setCell(row, col::Code, item);
    m_grid.setCell(row, col::Exam, drug.DrugName());
    m_grid.setCell(row, acol::Location, location);
    const double price = optConfined->isChecked() ? drug.SellingPriceIn() : drug.SellingPriceOut();
    // With gZeroSupply set the supply is still listed, but at a price of zero. Otherwise the In
    // Patients option chooses between the two selling prices.
    m_grid.setCell(row, col::Price, pricing::amountText(gZeroSupply ? 0.0 : price));
    m_grid.ColLocked[col::Quantity] = false;
    return true;
}

bool frmAssess::ValidateReader(QString &code)
{
    // For this site code the typed reader is dropped and an empty code is passed on.
    const QString typed = gSiteCode == u"WIBO" ? QString() : code;
    return chargeentry::setFeeDoctor(
        m_grid, typed, acol::Reader, acol::ReaderName, acol::ReaderFee);
}

void frmAssess::NextCell()
{
    m_grid.moveToNextCell(gRevenueID);
    const int row = grdTable->Row();
    // A film line follows a line of the section's own, once the move has reached the department of
    // the next line. If row 2 is an exam of the section, arriving at row 3 adds its film there.
    // The test for row above 1 keeps row - 1 off the heading.
    if (gFilmStockCard && row > 1 && grdTable->Col() == col::Department
        && m_grid.cell(row - 1, col::Department) == gRevenueID) {
        AddDefaultFilm();
    }
}

chargeentry::DefaultFilmSteps frmAssess::defaultFilmSteps()
{
    chargeentry::DefaultFilmSteps steps;
    steps.validateDepartment = [this](const QString &department) {
        // A local copy, since ValidateDepartment takes a code it may change and the step gets a
        // constant one.
        QString code = department;
        ValidateDepartment(code);
    };
    steps.validateSupply
        = [this](QString &code, QString &location) { ValidateSupply(code, location, false); };
    // NextCell and not nextCell, so the editor does not open between the steps. NextCell may come
    // back to AddDefaultFilm; the department of the previous line decides whether it does.
    steps.moveToNextCell = [this] { NextCell(); };
    steps.locationColumn = acol::Location;
    return steps;
}

void frmAssess::AddDefaultFilm()
{
    m_films.add(appDb(), m_grid, gRevenueID, defaultFilmSteps());
}

void frmAssess::followSettledLine(int row)
{
    // Called through the editor's lineSettled hook. The total is taken again only when the film
    // lines report that they followed the change.
    if (m_films.follow(appDb(), m_grid, gRevenueID, row, defaultFilmSteps())) {
        ComputeTotal();
    }
}

bool frmAssess::IsDuplicateEntry(int row, const QString &code, const QString &department) const
{
    // Code and department must both match: code 101 of the section and a supply 101 of another
    // department are two different items. The line being entered is left out, as it may already
    // hold the code itself.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (r != row && m_grid.cell(r, col::Code) == code
            && m_grid.cell(r, col::Department) == department) {
            return true;
        }
    }
    return false;
}
