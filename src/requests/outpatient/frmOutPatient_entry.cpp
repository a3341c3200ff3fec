// The charge grid of frmOutPatient: the floating entry box, type box and films
// button over the current cell, the routing of a typed code to an exam, a
// doctor's fee or a stock line, the cursor's advance and the totals.
#include "data/RateLookups.h"
#include "database/procedures/ReceiptOwners.h"
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/outpatient/OutPatientData.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

using chargeentry::properCase;
using chargeentry::readsAsNumber;

// Carries a charge line from typing to totals. Entering a cell puts the entry box or the type box
// over it; Enter leads to enterCell or enterType, which check figures, work the line out again or
// hand a code to ProcessEntry. The column under the cursor, and for a code the line's department
// too, decides whether an exam, a doctor's fee, a stock line or a doctor is looked up. The line's
// data stays in m_grid's cells, from which the total boxes are refilled. Most handlers read the
// grid's current row and column, so they must finish with the line before advance() moves the
// cursor.
void frmOutPatient::InitChargeGrid()
{
    m_grid.init({gFilm, gFilmStockCard, gItemReader, gItemPF});
}

void frmOutPatient::PrepareLoadedRows()
{
    m_grid.prepareLoadedRows();
}

// The department is compared first, so the database is asked about the receipt number only for
// lines of this section.
bool frmOutPatient::servesReceipt(int row) const
{
    return lineOfSection(row) && database::isReceiptSlip(appDb(), txtORNo->text());
}

// Depends on PriceDiscount to work out the figures again now that a receipt number stands in
// txtORNo. The test on a non-zero discount comes before servesReceipt, which keeps the receipt
// look-up to lines that still show one. Row 0 is left out, and rows without a code are passed
// over.
bool frmOutPatient::receiptLinesShowNoDiscount()
{
    bool asShown = true;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (!m_grid.cell(row, col::Code).trimmed().isEmpty()
            && m_grid.number(row, col::Discount) != 0 && servesReceipt(row)) {
            PriceDiscount(row, m_grid.number(row, col::Quantity));
            asShown = false;
        }
    }
    if (!asShown) {
        // Done once after the loop, as several lines may have changed.
        ComputeTotal();
    }
    return asShown;
}

bool frmOutPatient::lineOfSection(int row) const
{
    // The cell is compared as it stands, untrimmed; a supply or doctor's fee under another
    // department is not a line of the section.
    return m_grid.cell(row, col::Department) == gRevenueID;
}

// Runs in steps that each read the cursor's column afresh. Defaults are written to the cell before
// a box opens over it, so the box starts from a filled cell.
void frmOutPatient::grdTable_EnterCell()
{
    const auto step = [this](const std::function<void()> &body) { runHandler(body); };
    bool stop = false;
    // Film cells are handled first and may move the cursor themselves. When stop comes back true
    // the entry ends here, with no default written and no box opened.
    step(
        [&] { stop = chargeentry::enterFilmCell(m_grid, *m_entry, [this] { MoveToNextCell(); }); });
    if (stop) {
        return;
    }
    step([&] {
        if (grdTable->Col() == col::Department && m_grid.current(col::Department).trimmed().isEmpty()) {
            // A blank department becomes the section's own revenue code, so a code typed next is
            // routed as one of its exams.
            m_grid.setCurrent(col::Department, gRevenueID);
        }
    });
    step([&] {
        if (grdTable->Col() == col::Reader && gSiteCode != u"WIBO"
            && m_grid.current(col::Reader).isEmpty()) {
            // "0" stands for no reader: txtEntry_GotFocus passes over the reader's fee when it
            // finds it. Site WIBO keeps the cell blank instead.
            m_grid.setCurrent(col::Reader, u"0"_s);
        }
    });
    step([&] {
        if (grdTable->Col() == col::PF && m_grid.current(col::PF).isEmpty()) {
            // The same mark for no professional-fee doctor, at every site.
            m_grid.setCurrent(col::PF, u"0"_s);
        }
    });
    step([&] {
        if (!grdTable->isEnabled()) {
            return;
        }
        const int c = grdTable->Col();
        if (c == col::Routine) {
            chargeentry::placeOverCell(*grdTable, cmbType, chargeentry::CellFit::Width);
            // placeOverCell is asked to fit the width only, so the height comes from the box's own
            // size hint.
            cmbType->resize(cmbType->width(), cmbType->sizeHint().height());
            cmbType->show();
            // The line's own type: leaving the box unconfirmed changes nothing.
            cmbType->setListIndex(m_grid.current(col::LineStat) == u"Y" ? 0 : 1);
            m_cells->typeOpened();
            cmbType->setFocus();
        } else if (c > 0 && c < col::Count && !m_grid.ColLocked[c]) {
            // A locked column gets no box. ColLocked is kept by column and not by line, so the
            // locks an exam sets hold for whichever row the cursor is on until they are set again.
            m_entry->open();
        }
    });
}

void frmOutPatient::grdTable_LeaveCell()
{
    // Both boxes are put away whichever was open, so callers need not know which column is being
    // left.
    m_entry->close();
    cmbType->hide();
}

// A cursor advance: leave the cell, move on, enter the next.
void frmOutPatient::advance()
{
    // The order matters: grdTable_EnterCell opens a box for the new cell, and leaving after it
    // would close that box again.
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

void frmOutPatient::grdTable_DblClick()
{
    // Only a ward request can be cancelled this way. The clerk's Yes and then an administrator's
    // approval are both needed; a refusal at either point leaves line and window as they were.
    if (!NursingRequest) {
        return;
    }
    if (forms::MsgBox(u"Do you want to cancel request?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      u"Warning"_s)
        != forms::vbYes) {
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    OutPatientData::revokeWardLine(appDb(),
                                   gRevenueID,
                                   m_grid.current(col::Code).trimmed(),
                                   txtOPDNo->text().trimmed());
    // The window is unloaded rather than the row taken out of the grid.
    unload();
}

void frmOutPatient::txtEntry_GotFocus()
{
    // Focus alone counts as new work: saved() gives false from here on, even when nothing is
    // typed.
    m_saved = false;
    // Kept from before the switch, because advance() inside it moves the cursor. The test at the
    // end compares with it, so text is selected only while the box still stands over the same
    // column.
    const int c = grdTable->Col();
    const bool ownSection = lineOfSection(grdTable->Row());
    switch (c) {
    case col::Quantity:
        // An empty quantity becomes 1 in both box and cell, so Enter without typing charges one.
        if (txtEntry->text().isEmpty()) {
            txtEntry->setText(u"1"_s);
            m_grid.setCurrent(col::Quantity, u"1"_s);
        }
        break;
    case col::Department:
        if (m_grid.current(col::Department).isEmpty()) {
            m_grid.setCurrent(col::Department, gRevenueID);
        }
        txtEntry->setText(m_grid.current(col::Department));
        break;
    case col::Amount: {
        const QString canEdit = m_grid.current(col::CanEdit);
        // CanEdit works in opposite ways. An exam marked N is passed over at Amount in most
        // section forms but stops there under CTSCAN; a doctor's fee, marked Y by SelectDoctorFee,
        // stops there in the others and is passed over under CTSCAN.
        if (gSectionForm == u"CTSCAN" ? canEdit == u"Y" : canEdit == u"N") {
            advance();
        }
        break;
    }
    // The reader's and the professional-fee doctor keep what the cell shows, so
    // Enter without typing keeps the doctor.
    case col::Reader:
    case col::PF:
        // Readers and professional-fee doctors belong to the section's own exams; on a supply or
        // doctor's fee line the cursor moves straight on.
        if (!ownSection) {
            advance();
        }
        break;
    case col::ReaderFee:
        if (!ownSection || m_grid.current(col::Reader) == u"0") {
            advance();
        }
        break;
    case col::PFFee:
        if (!ownSection || m_grid.current(col::PF) == u"0") {
            advance();
        }
        break;
    default:
        break;
    }
    // What the box shows is selected: the clerk's typing replaces it.
    if (txtEntry->isVisible() && grdTable->Col() == c) {
        txtEntry->selectAll();
    }
}

// Up and Down leave the line settled.
void frmOutPatient::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    chargeentry::lineKey(*this, KeyCode);
}

void frmOutPatient::txtEntry_KeyPress(int &KeyAscii)
{
    m_cells->keyPress(KeyAscii);
}

// A figure that is refused returns before advance(), so the cursor stays on the cell for another
// try.
void frmOutPatient::enterCell()
{
    const int c = grdTable->Col();
    const int row = grdTable->Row();
    switch (c) {
    case col::Code:
        if (Check_Code(txtEntry->text())) {
            // Refused: the line keeps what it had.
            forms::MsgBox(u"Exam already selected."_s, forms::vbOKOnly, QString());
            return;
        }
        ProcessEntry(m_grid.current(c), m_grid.current(col::Department));
        return;
    case col::Price: {
        if (refuseFigure(col::Price)) {
            return;
        }
        // On a line of another department an empty quantity counts as one: price 250 gives amount
        // 250, and with quantity 3 it gives 750.
        const double quantity
            = m_grid.current(col::Quantity).isEmpty() ? 1.0 : m_grid.number(row, col::Quantity);
        m_grid.setCell(
            row, col::Amount, pricing::amountText(m_grid.number(row, col::Price) * quantity));
        // Lines of the section also need their discount and mark-ups worked out again; for other
        // lines the amount and the totals are enough.
        if (lineOfSection(row)) {
            RecomputeRowAmount();
        }
        ComputeTotal();
        // The product is checked as well as the price, since a price and a quantity that each pass
        // can still multiply to an amount that does not.
        if (refuseFigure(col::Amount)) {
            return;
        }
        advance();
        return;
    }
    case col::Quantity: {
        if (refuseFigure(col::Quantity)) {
            return;
        }
        const QString location = m_grid.current(col::LocationID).trimmed();
        if (!m_grid.current(col::Quantity).trimmed().isEmpty() && !location.isEmpty()
            && gAllowZeroOnHand && gDrugInfo) {
            const double stockOnHand = gDrugInfo->Drug().StockOnHand();
            gLastDrugName = gDrugInfo->Drug().DrugName();
            // The typed quantity is held against gOnHand: with 5 there, 5 passes and 6 is refused.
            // A location that does not read as a number above zero is not held to it.
            StoredProcs::LoadOnHand(m_grid.current(col::Code), location);
            if (pricing::leadingNumber(txtEntry->text()) > gOnHand
                && pricing::leadingNumber(location) > 0) {
                forms::MsgBox(u"Available stockOnhand for this item is : ("_s
                                  + QString::number(stockOnHand) + u") "_s + u"\n"_s
                                  + u" Please enter quantity not greater than the stock onhand"_s,
                              forms::vbInformation,
                              QString());
                txtEntry->setText(QString());
                return;
            }
        }
        RecomputeRowAmount();
        ComputeTotal();
        if (refuseFigure(col::Amount)) {
            return;
        }
        advance();
        return;
    }
    case col::Amount:
        m_grid.setCell(row,
                       col::Amount,
                       pricing::amountText(m_grid.number(row, col::Price)
                                           * m_grid.number(row, col::Quantity)));
        if (refuseFigure(col::Amount)) {
            return;
        }
        advance();
        return;
    case col::ReaderFee:
    case col::PFFee:
        ComputeTotal();
        if (refuseFigure(c)) {
            return;
        }
        advance();
        return;
    default:
        // Look-up columns go through the routing, which moves the cursor only when the value is
        // accepted. The remaining columns have nothing to check and simply move on.
        if (m_grid.ColLookup[c]) {
            ProcessEntry(m_grid.current(c), m_grid.current(col::Department));
        } else {
            advance();
        }
        return;
    }
}

void frmOutPatient::cmbType_KeyPress(int &KeyAscii)
{
    m_cells->typeKeyPress(KeyAscii);
}

void frmOutPatient::enterType()
{
    const int row = grdTable->Row();
    const QString type = cmbType->Text();
    // The text in this column is for show and may be replaced below by priorityText. LineStat
    // holds the line's priority, and grdTable_EnterCell sets the type box from that flag.
    m_grid.setCell(row, col::Routine, type);
    const pricing::MarkUp &stat = m_markUps->settings().stat;
    if (type == u"Stat") {
        m_grid.setCell(row, col::LineStat, u"Y"_s);
        if (stat.value != 0) {
            InitMarkUps();
            m_grid.setCell(row, col::Routine, pricing::priorityText(stat));
        }
        ComputeGrossTotal();
    } else if (m_grid.cell(row, col::LineStat) == u"Y") {
        // Back to Routine: the line is no longer charged as STAT.
        m_grid.setCell(row, col::LineStat, QString());
        // Reached only when the flag was Y, so confirming Routine on a line that already was
        // Routine works nothing out again.
        InitMarkUps();
        ComputeGrossTotal();
    }
    advance();
}

// The totals follow every code, department and doctor that Enter settles.
void frmOutPatient::ProcessEntry(const QString &value, const QString &department)
{
    // The totals are worked out however the routing ended, a refused code included.
    routeEntry(value, department);
    ComputeTotal();
}

// The current column chooses the look-up. For a code the department then chooses between an exam
// of the section, a doctor's fee and a stock line. A value that is not accepted leaves the cursor
// on its cell.
void frmOutPatient::routeEntry(const QString &value, const QString &department)
{
    const int row = grdTable->Row();
    switch (grdTable->Col()) {
    case col::Department: {
        if (gAcceptRevenueCodes) {
            // With gAcceptRevenueCodes on, the first row may take any section's code. On later
            // rows a code that belongs to another section is turned away, while one that belongs
            // to no section goes on to ValidateDepartment.
            const QString section = OutPatientData::sectionOfCode(appDb(), value);
            if (!section.isEmpty() && row != 1 && section != gRevenueID) {
                return;
            }
        }
        if (ValidateDepartment(value)) {
            advance();
        }
        return;
    }
    case col::Code: {
        // Called before gRevenueID is used, both for the set-up row and for the comparison with
        // the line's department below.
        StoredProcs::SetCurrentSection(department);
        if (!OutPatientData::hasSetupRow(appDb(), gRevenueID)) {
            sayNoSetup();
            return;
        }
        // Puts the three column locks back after the move, so that what SelectExam has just set
        // for price and quantity still holds at the next cell.
        const auto keepingLocks = [this](const std::function<void()> &move) {
            const bool price = m_grid.ColLocked[col::Price];
            const bool quantity = m_grid.ColLocked[col::Quantity];
            const bool amount = m_grid.ColLocked[col::Amount];
            move();
            m_grid.ColLocked[col::Price] = price;
            m_grid.ColLocked[col::Quantity] = quantity;
            m_grid.ColLocked[col::Amount] = amount;
        };
        if (gRevenueID != department) {
            if (!chargeentry::isDoctorFeeDepartment(department)) {
                const QString location = m_grid.cell(row, col::LocationID);
                // A stock item is looked up within the location held on its row, so a row without
                // a location is left as it is.
                if (!location.isEmpty() && SelectSupply(value, location)) {
                    advance();
                }
            } else if (SelectDoctorFee(value)) {
                keepingLocks([this] { advance(); });
            } else {
                forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation, QString());
            }
            return;
        }
        ExamDeptCode = department;
        gRowDeptCode = m_grid.cell(row, col::Department);
        // A copy, because SelectExam takes the code by reference and its search may change it.
        QString code = value;
        if (SelectExam(code)) {
            keepingLocks([this] { advance(); });
        }
        // Read back from the grid, as the exam found need not be the text typed. The row number
        // was taken before the cursor moved, so this is still the line just entered.
        const QString lineCode = m_grid.cell(row, col::Code);
        if (StoredProcs::IsFreeItem(department, lineCode)) {
            lblChargeCount->setText(u" Exam (code : "_s + lineCode + u") Charge Counter : "_s
                                    + QString::number(StoredProcs::GetChargeCount(department, lineCode)));
            lblChargeCount->show();
        }
        return;
    }
    case col::Reader:
        if (SetReader(value)) {
            advance();
        } else {
            // The box goes back to what the cell holds after the refusal.
            txtEntry->setText(m_grid.current(col::Reader));
        }
        return;
    case col::PF:
        // The cell still holds what was typed; "0", no doctor, replaces it before the look-up.
        m_grid.setCurrent(col::PF, u"0"_s);
        if (SetPFDoctor(value)) {
            advance();
        } else {
            txtEntry->setText(m_grid.current(col::PF));
        }
        return;
    default:
        return;
    }
}

bool frmOutPatient::ValidateDepartment(const QString &code)
{
    return chargeentry::takeRevenueCode(m_grid, code);
}

bool frmOutPatient::SelectSupply(const QString &text, const QString &location)
{
    gListDrugs->ListTitle = properCase(m_grid.current(col::Exam));
    gListDrugs->DrugsORCSR = false;
    // A number is taken as the item itself, while other text is handed to the drug list to choose
    // from.
    const QString item = readsAsNumber(text) ? text.trimmed()
                                             : gListDrugs->ShowList(text, true, location);
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        forms::MsgBox(u"Supply not found on file."_s, forms::vbInformation, QString());
        return false;
    }
    // Stock is looked at only while gAllowZeroOnHand is on. An item with 0 on hand is then
    // refused, unless the row's location does not read above zero.
    if (gAllowZeroOnHand) {
        const double stock = drug.StockOnHand();
        gLastDrugName = drug.DrugName();
        if (stock <= 0 && pricing::leadingNumber(m_grid.current(col::LocationID)) > 0) {
            forms::MsgBox(drug.DrugName()
                              + u" has no stocks left. The system can't process the specified item."_s,
                          forms::vbOKOnly,
                          QString());
            return false;
        }
    }
    // The row is written only after the checks above, so a refused supply leaves it unchanged.
    m_grid.setCurrent(col::Code, item);
    m_grid.setCurrent(col::Exam, drug.DrugName());
    const double price = gInPatientDrugPrice ? drug.SellingPriceIn() : drug.SellingPriceOut();
    m_grid.setCurrent(col::Price, pricing::amountText(gZeroSupply ? 0.0 : price));
    m_grid.setCurrent(col::LocationID, location);
    // The quantity starts at 1 and the discount is priced for that same 1; Enter on the quantity
    // works both out again.
    m_grid.setCurrent(col::Quantity, u"1"_s);
    if (gOPDDiscountEnabled) {
        PriceDiscount(grdTable->Row(), 1);
    }
    return true;
}

bool frmOutPatient::SelectDoctorFee(const QString &text)
{
    if (!chargeentry::takeFeeDoctorLine(m_grid, text)) {
        return false;
    }
    // The fee is left for the clerk to type: the amount is emptied and the line marked as
    // editable.
    m_grid.setCurrent(col::Amount, QString());
    m_grid.setCurrent(col::CanEdit, u"Y"_s);
    return true;
}


bool frmOutPatient::SetReader(const QString &code)
{
    return chargeentry::setFeeDoctor(m_grid, code, col::Reader, col::ReaderName, col::ReaderFee);
}

bool frmOutPatient::SetPFDoctor(const QString &code)
{
    return chargeentry::setFeeDoctor(m_grid, code, col::PF, col::PFName, col::PFFee);
}

void frmOutPatient::MoveToNextCell()
{
    m_grid.moveToNextCell();
}

void frmOutPatient::RecomputeRowAmount()
{
    const int row = grdTable->Row();
    const double quantity = m_grid.number(row, col::Quantity);
    // Worked out from the price and not from the amount shown, so a change from 2 to 3 at price
    // 250 gives 750 whatever stood there before.
    m_grid.setCell(row, col::Amount, pricing::amountText(m_grid.number(row, col::Price) * quantity));
    if (gOPDDiscountEnabled && !m_grid.cell(row, col::Code).trimmed().isEmpty()) {
        // From the unit figures: the columns already hold the last quantity's.
        PriceDiscount(row, quantity);
    } else {
        m_grid.setCell(row,
                       col::NetAmount,
                       pricing::amountText(m_grid.number(row, col::NetAmount) * quantity));
        m_grid.setCell(
            row, col::Discount, pricing::amountText(m_grid.number(row, col::Discount) * quantity));
    }
    InitMarkUps();
    ComputeTotal();
}

void frmOutPatient::ComputeTotal()
{
    const chargeentry::Totals t = m_grid.totals();
    txtTotal->setText(pricing::amountText(t.total));
    txtNetAmount->setText(pricing::amountText(t.net));
    txtDiscount->setText(pricing::amountText(t.discount));
}

// Refills the total box alone; the net and discount boxes keep their figures until ComputeTotal
// runs.
void frmOutPatient::ComputeGrossTotal()
{
    txtTotal->setText(pricing::amountText(m_grid.grossTotal()));
}

bool frmOutPatient::refuseFigure(int column)
{
    // Checks the cursor's own row, so it has to be called before advance().
    return chargeentry::refuseEnteredFigure(
        appDb(), m_grid, grdTable->Row(), column, u"Outpatient Charges"_s);
}

bool frmOutPatient::Check_Code(const QString &code)
{
    return m_grid.checkCode(code);
}
