// frmSupplyEntry: the item grid, its entry box, and the Save, Cancel and Delete
// commands.
#include "requests/ward/frmSupplyEntry.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/NurseChecks.h"
#include "data/RateLookups.h"
#include "data/ServerClock.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/ward/SupplyRequestData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using SupplyRequestData::leadingNumber;
using SupplyRequestData::plainNumber;
using namespace supplygrid;

namespace {

// The grid's design width, from which the column widths follow.
constexpr int kGridWidthTwips = 10500;

// An empty result means the column has no prompt of its own; txtEntry_Change then leaves the last
// message standing.
QString promptOf(int col)
{
    switch (col) {
    case kCode:
        return u"Type Item Code or first 4 letters of Item Name then Press <Enter>...."_s;
    case kFreq:
        return u"Type Dosage Code or first letters of Dosage Name then Press <Enter>...."_s;
    case kQuantity:
        return u"Type Quantity to request then Press <Enter>...."_s;
    case kRemarks:
        return u"Type Addition Remarks and then Press <Enter>...."_s;
    default:
        return {};
    }
}

// An inactive item may not be requested: true after the message.
bool refusedAsInactive(const components::clsDrugRecord &drug)
{
    // Status() is true for an inactive item, so false is the case that lets the item through.
    if (!drug.Status()) {
        return false;
    }
    forms::MsgBox(u"Record is inactive...please reenter..."_s, forms::vbExclamation, u"Message"_s);
    return true;
}

} // namespace

// The grid's set-up

void frmSupplyEntry::setUpGrid()
{
    // One limit per column from 0 to 7, in the order of the headings below: 5 characters for a
    // code, 3 for a quantity, 30 for remarks. The grid has a ninth column, so every lookup in this
    // table clamps or checks the column first.
    const int maxLength[8] = {0, 5, 35, 8, 3, 3, 30, 0};
    std::copy(std::begin(maxLength), std::end(maxLength), m_colMaxLength);
    // Unused slots hold 0, which makes the row-number column count as exempt as well. Only Amount
    // is skipped at first; codeStep adds Description, and for central supply Freq., once an item
    // code is tried.
    std::fill(std::begin(m_exemptCols), std::end(m_exemptCols), 0);
    m_exemptCols[2] = kAmount;
    std::fill(std::begin(m_numericCols), std::end(m_numericCols), false);
    m_numericCols[kQuantity] = m_numericCols[kAmount] = true;
    // RowCounter is the number written in column 0 of the newest row. AddRow raises it and both
    // ways of deleting a row lower it, so the next row continues the count.
    RowCounter = 1;

    forms::FlexGrid &g = *mshflexEntry;
    g.Clear();
    g.setCols(kColumns);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowTexts(0,
                  {u"#"_s,
                   u"Code"_s,
                   u"Item Description"_s,
                   u"Freq."_s,
                   u"Quantity"_s,
                   u"Amount"_s,
                   u"Remarks"_s,
                   QString(),
                   QString()});
    g.setTextMatrix(1, 0, u"1"_s);
    // m_rows runs parallel to the grid's rows, with index 0 standing for the heading row. Whatever
    // removes a grid row must remove the entry with the same index, or confirmed quantities and
    // prices would move to other items.
    m_rows = QList<RowState>(2);

    // Integer division throughout: quantity is 10500 / 11 = 954, number is 233 + 50 = 283 and code
    // is 783. Description is then 3132, or 4132 for central supply, which hides Freq. and uses the
    // room for longer names.
    const int quantity = kGridWidthTwips / 11;
    const int number = 700 / 3 + 50;
    const int code = number + 500;
    g.setColWidth(kQuantity, quantity);
    g.setColWidth(0, number);
    g.setColWidth(kCode, code);
    g.setColWidth(supplygrid::kDescription, code * 4 + (m_policy.centralSupply ? 1000 : 0));
    g.setColWidth(kFreq, m_policy.centralSupply ? 0 : number + 500);
    g.setColWidth(kAmount, m_policy.centralSupply ? 0 : 1);
    g.setColWidth(kRemarks, quantity * 2 + 500);
    g.setColWidth(kItemFlag, 1);
    g.setColWidth(kUnitPrice, 1);

    // The current cell is set before the box is placed, because placeOverCell is given only the
    // grid and takes the position from it.
    g.setRow(1);
    g.setCol(kCode);
    lblMessage->setText(promptOf(kCode));
    txtEntry->setMaxLength(m_colMaxLength[kCode]);
    PutTextBox(g.Col(), g.Row());
}

// Makes entries up to the row when the list is shorter, so it can be assigned to at once. The
// reference holds only until m_rows next grows or shrinks.
frmSupplyEntry::RowState &frmSupplyEntry::state(int row)
{
    while (m_rows.size() <= row) {
        m_rows.append(RowState{});
    }
    return m_rows[row];
}

// The reading counterpart of state(): a row beyond the list gives a default RowState and the list
// does not grow, which lets const methods such as CompleteRow use it.
frmSupplyEntry::RowState frmSupplyEntry::stateOf(int row) const
{
    return row < m_rows.size() ? m_rows.at(row) : RowState{};
}

// Placing the entry box

bool frmSupplyEntry::ExcemptCol(int col) const
{
    return std::find(m_exemptCols, m_exemptCols + 6, col) != m_exemptCols + 6;
}

// Shows the box over the grid's current cell and fills it from the cell named by the arguments, so
// callers must pass the current column and row. When it returns early the box keeps the visibility
// and text it had.
void frmSupplyEntry::PutTextBox(int col, int row)
{
    // The two hidden columns take no entry, however they became current.
    if (ExcemptCol(col) || col > kLastEntryCol || row < 1) {
        return;
    }
    chargeentry::placeOverCell(*mshflexEntry, txtEntry, chargeentry::CellFit::Width);
    txtEntry->setVisible(true);
    txtEntry->setText(mshflexEntry->TextMatrix(row, col));
}

void frmSupplyEntry::placeAgain()
{
    // The limit is set before the text is loaded, so the cell's text meets its own column's limit
    // and not that of the column just left. The clamp to 7 covers the last hidden column, which
    // has no entry in the table.
    txtEntry->setMaxLength(m_colMaxLength[std::min(mshflexEntry->Col(), 7)]);
    PutTextBox(mshflexEntry->Col(), mshflexEntry->Row());
}

// Text still in the box is dropped here without reaching the grid; a cell takes its value only
// through Enter and enterStep. Leaving a complete row also makes sure that a blank row follows it,
// and AddRow does nothing when one is already there.
void frmSupplyEntry::mshflexEntry_LeaveCell()
{
    txtEntry->setVisible(false);
    txtEntry->setText(QString());
    const int row = mshflexEntry->Row();
    if (CompleteRow(row) && mshflexEntry->Col() < kItemFlag) {
        AddRow(row);
    }
}

void frmSupplyEntry::mshflexEntry_EnterCell()
{
    placeAgain();
    // The box may still be hidden after placeAgain, since PutTextBox skips exempt and hidden
    // columns, and then it must not take the focus.
    if (txtEntry->isVisible() && txtEntry->isEnabled()) {
        txtEntry->setFocus();
    }
}

void frmSupplyEntry::txtEntry_GotFocus()
{
    txtEntry->setMaxLength(m_colMaxLength[std::min(mshflexEntry->Col(), 7)]);
}

void frmSupplyEntry::txtEntry_Change()
{
    const QString prompt = promptOf(mshflexEntry->Col());
    if (!prompt.isEmpty()) {
        lblMessage->setText(prompt);
    }
}

void frmSupplyEntry::txtEntry_KeyPress(int &KeyAscii)
{
    const int col = mshflexEntry->Col();
    if (col >= 0 && col < 8 && m_numericCols[col]) {
        // Lets through 0, backspace (8) and codes 46 to 57, which run from the full stop up to the
        // digit 9. A minus sign is 45 and is dropped. Setting the code to 0 cancels the key.
        if (!(KeyAscii == 0 || KeyAscii == 8 || (KeyAscii >= 46 && KeyAscii <= 57))) {
            KeyAscii = 0;
        }
        return;
    }
    // Free text keeps its stored form: an apostrophe becomes a back-tick.
    chargeentry::backtickApostrophe(KeyAscii);
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
}

// Keys of the entry box

void frmSupplyEntry::txtEntry_KeyDown(int &KeyCode, int Shift)
{
    forms::FlexGrid &g = *mshflexEntry;
    switch (KeyCode) {
    case forms::vbKeyReturn: {
        KeyCode = 0;
        const int col = g.Col();
        // On a refused step the key ends here without placeAgain, which would overwrite what the
        // step left in the box with the cell's stored text.
        if (!enterStep(col)) {
            return;
        }
        afterStep(col);
        break;
    }
    case forms::vbKeyHome: {
        KeyCode = 0;
        int c = g.Col();
        // Home goes back one enterable column, not to the start of the row. With Description
        // exempt, Home on Freq. passes over column 2 and lands on Code; column 1 ends the search
        // in any case.
        do {
            if (c > 1) {
                --c;
            }
        } while (ExcemptCol(c) && c > 1);
        g.setCol(c);
        break;
    }
    case forms::vbKeyEnd: {
        KeyCode = 0;
        int c = g.Col();
        // End is the mirror of Home: from Quantity it passes over the exempt Amount and stops at
        // Remarks, and it never goes beyond the last entry column.
        if (c < kLastEntryCol) {
            ++c;
        }
        while (ExcemptCol(c) && c < kLastEntryCol) {
            ++c;
        }
        g.setCol(c);
        break;
    }
    case forms::vbKeyUp:
        KeyCode = 0;
        // Row 0 holds the headings, so row 1 is the highest the entry can go.
        if (g.Row() > 1) {
            g.setRow(g.Row() - 1);
        }
        break;
    case forms::vbKeyDown:
        KeyCode = 0;
        if (g.Row() < g.Rows() - 1) {
            g.setRow(g.Row() + 1);
        }
        break;
    // Both keys are swallowed and the cell stays the same. Like the other handled keys they end in
    // placeAgain, which puts the cell's stored text back in the box.
    case forms::vbKeyLeft:
    case forms::vbKeyRight:
        KeyCode = 0;
        break;
    default:
        // Other keys return without placeAgain; otherwise each typed character would be replaced
        // by the cell's stored text.
        Form_KeyDown(KeyCode, Shift);
        return;
    }
    placeAgain();
}

// The step of the column on which Enter was pressed; false stops the key.
bool frmSupplyEntry::enterStep(int col)
{
    const int row = mshflexEntry->Row();
    switch (col) {
    case kCode:
        return codeStep();
    case supplygrid::kDescription:
        mshflexEntry->setTextMatrix(row, supplygrid::kDescription, txtEntry->text());
        return true;
    case kFreq:
        return dosageStep();
    case kQuantity:
        return quantityStep();
    case kRemarks:
        // The apostrophe is replaced again here because text can reach the box without passing
        // through txtEntry_KeyPress key by key.
        mshflexEntry->setTextMatrix(row, kRemarks, txtEntry->text().replace(u'\'', u'`'));
        return true;
    default:
        return true;
    }
}

bool frmSupplyEntry::codeStep()
{
    forms::FlexGrid &g = *mshflexEntry;
    const int row = g.Row();
    // "00" passes the code column without choosing an item, and the row's cells stay as they are.
    // It returns before Description is made exempt, so in a fresh grid Enter then moves to
    // Description, where free text can be stored.
    if (txtEntry->text().trimmed() == u"00"_s) {
        txtEntry->setText(QString());
        return true;
    }
    // From here on Enter skips Description, which is filled from the drug record. For central
    // supply slot 2 changes from Amount to Freq., so Amount has to be entered again in slot 3.
    m_exemptCols[1] = supplygrid::kDescription;
    if (m_policy.centralSupply) {
        m_exemptCols[2] = kFreq;
        m_exemptCols[3] = kAmount;
    }
    if (!gListDrugs || !gDrugInfo) {
        throw std::runtime_error("The drug pick list or drug information is not available.");
    }
    gListDrugs->ListTitle = m_policy.listTitle;
    // This is a reference to the record shared through gDrugInfo. SearchDrug fills it, and the
    // code, name and prices read further down are those of the last successful search.
    components::clsDrugRecord &drug = gDrugInfo->Drug();
    // Text that starts with a number above zero is looked up directly as a code; other text goes
    // to the pick list as its search text. A typed code meets its stock limit later, in
    // quantityStep.
    if (leadingNumber(txtEntry->text()) > 0) {
        if (!drug.SearchDrug(txtEntry->text(), m_policy.location)) {
            forms::MsgBox(u"Code Not Exists!"_s);
            return false;
        }
        if (refusedAsInactive(drug)) {
            return false;
        }
    } else {
        const QString chosen = gListDrugs->ShowList(txtEntry->text(),
                                                    !m_policy.centralSupply,
                                                    m_policy.location);
        // The choice goes into the box even when it is empty, so closing the list without a choice
        // also clears what was typed.
        txtEntry->setText(chosen);
        if (chosen.isEmpty()) {
            return false;
        }
        if (!drug.SearchDrug(chosen, m_policy.location)) {
            forms::MsgBox(u"Code Not Exists!"_s);
            return false;
        }
        if (!m_policy.centralSupply) {
            // LoadOnHand leaves its result in gOnHand, so the call has to come directly before the
            // test.
            StoredProcs::LoadOnHand(chosen, m_policy.location);
            if (gOnHand <= 0) {
                forms::MsgBox(u"No stock available for this code!"_s);
                txtEntry->setText(QString());
                return false;
            }
            if (refusedAsInactive(drug)) {
                return false;
            }
        } else {
            StoredProcs::LoadRadioSetup(gRevenueID);
            if (gAllowZeroOnHand && drug.StockOnHand() <= 0) {
                forms::MsgBox(drug.DrugName()
                                  + u" has no stocks left. The system can't process the specified"
                                    u" item."_s,
                              forms::vbCritical,
                              u"Notification"_s);
                txtEntry->setText(QString());
                return false;
            }
        }
    }
    // The code is taken from the record and not from the box, so the duplicate check, the nurse
    // checks and the grid all use the stored form.
    const QString code = drug.DrugCode();
    txtEntry->setText(code);
    if (Check_Code(code)) {
        forms::MsgBox(m_policy.duplicateMessage);
        txtEntry->setText(QString());
        return false;
    }
    const QString idNum = txtIdNum->text().trimmed();
    // The second check runs only when the first finds nothing. A hit also blanks the row's code
    // cell, so a row that held an earlier item can no longer count as complete or be saved.
    if (ModFunc::CheckNurseExamRequested(idNum, code, m_policy.requestKind)
        || ModFunc::CheckNurseExamPosted(idNum, code, m_policy.requestKind)) {
        txtEntry->setText(QString());
        g.setTextMatrix(row, kCode, QString());
        return false;
    }
    g.setTextMatrix(row, kCode, code);
    g.setTextMatrix(row, supplygrid::kDescription, drug.DrugName());
    g.setTextMatrix(row, kAmount, plainNumber(drug.SellingPriceIn()));
    // For central supply two prices are kept, the outgoing one in this hidden column and the
    // incoming one in the row's state, and quantityStep chooses between them. Elsewhere both hold
    // the incoming price.
    g.setTextMatrix(row,
                    kUnitPrice,
                    plainNumber(m_policy.centralSupply ? drug.SellingPriceOut()
                                                       : drug.SellingPriceIn()));
    g.setTextMatrix(row, kItemFlag, u"0"_s);
    // A new item's amount is its unit price until its quantity is confirmed.
    state(row) = {false, drug.SellingPriceIn()};
    return true;
}

bool frmSupplyEntry::dosageStep()
{
    if (!gCodeSearch) {
        throw std::runtime_error("The dosage search is not available.");
    }
    QString criteria = txtEntry->text();
    // The grid gets the code of the record that was found, not the text that was typed. On failure
    // the box keeps the text so that it can be corrected.
    if (!gCodeSearch->SearchListing(criteria, 16)) {
        forms::MsgBox(u"Dosage Code Does not Exist !"_s);
        return false;
    }
    const int row = mshflexEntry->Row();
    mshflexEntry->setTextMatrix(row, kFreq, gCodeSearch->DosageRecord.ResultCode);
    // The frequency is only a first value: the line waits for the quantity.
    mshflexEntry->setTextMatrix(row, kQuantity, plainNumber(gCodeSearch->DosageRecord.Frequency));
    // This also reopens a row confirmed earlier: its quantity has just been overwritten while
    // Amount still belongs to the old one. The row is incomplete until Enter is pressed on
    // Quantity.
    state(row).quantityConfirmed = false;
    return true;
}

bool frmSupplyEntry::quantityStep()
{
    forms::FlexGrid &g = *mshflexEntry;
    const int row = g.Row();
    // The stock is read afresh for this row's code, because gOnHand may still hold the figure of
    // another item.
    StoredProcs::LoadOnHand(g.TextMatrix(row, kCode), m_policy.location);
    const double quantity = leadingNumber(txtEntry->text());
    // The upper limit is tested first. With 5 on hand, 6 is refused here, 5 passes, and 0 falls
    // through to the next test.
    if (quantity > gOnHand) {
        forms::MsgBox(u"Available stockOnhand for this item is : ("_s + plainNumber(gOnHand)
                          + u") \n Please enter quantity not greater than the stock onhand"_s,
                      forms::vbInformation);
        txtEntry->setText(QString());
        return false;
    }
    if (quantity <= 0) {
        forms::MsgBox(u"Quantity should be greater than zero!"_s);
        if (!m_policy.centralSupply) {
            txtEntry->setText(QString());
        }
        return false;
    }
    g.setTextMatrix(row, kQuantity, txtEntry->text());
    // The hidden unit price column applies unless this is central supply with option 1 not
    // selected, which uses the incoming price. With 10 incoming, 12 outgoing and a quantity of 3,
    // Amount becomes 30 without option 1 and 36 with it.
    const double unitPrice = m_policy.centralSupply && !optType(1).Value()
                                 ? stateOf(row).priceIn
                                 : leadingNumber(g.TextMatrix(row, kUnitPrice));
    g.setTextMatrix(row, kAmount, plainNumber(unitPrice * quantity));
    // Only this line marks a row as confirmed. It comes after the quantity and the amount are
    // stored, so a confirmed row has figures that belong together.
    state(row).quantityConfirmed = true;
    return true;
}

void frmSupplyEntry::afterStep(int col)
{
    forms::FlexGrid &g = *mshflexEntry;
    // The row is added before the cursor moves, so that after Remarks on the last row there is a
    // next row to go to.
    if (col < kItemFlag && CompleteRow(g.Row())) {
        AddRow(g.Row());
    }
    if (col == kRemarks) {
        g.setCol(kCode);
        if (g.Row() < g.Rows() - 1) {
            g.setRow(g.Row() + 1);
        }
        return;
    }
    // Moves to the next column that is not exempt. Once a code is entered, central supply goes
    // from Code to Quantity to Remarks, and other requests go from Code to Freq. to Quantity to
    // Remarks.
    int c = col;
    do {
        ++c;
    } while (c < g.Cols() - 1 && ExcemptCol(c));
    g.setCol(c);
}

// Rows

bool frmSupplyEntry::CompleteRow(int row) const
{
    const forms::FlexGrid &g = *mshflexEntry;
    // Filled cells alone are not enough, because dosageStep writes a first quantity and codeStep a
    // first amount. Without the flag such a row would be saved with figures nobody confirmed.
    if (row < 1 || row >= g.Rows() || !stateOf(row).quantityConfirmed) {
        return false;
    }
    QList<int> needed = {kCode, kQuantity, kAmount};
    // Central supply skips the Freq. column, so requiring it there would keep its rows from ever
    // being complete.
    if (!m_policy.centralSupply) {
        needed.append(kFreq);
    }
    return std::all_of(needed.cbegin(), needed.cend(), [&](int col) {
        return !g.TextMatrix(row, col).isEmpty();
    });
}

// A much weaker test than CompleteRow: one cell that is not blank is enough, hidden columns
// included. Deletion uses it so that half-entered rows can be removed too.
bool frmSupplyEntry::QualifiedRow(int row) const
{
    const forms::FlexGrid &g = *mshflexEntry;
    if (row < 1 || row >= g.Rows()) {
        return false;
    }
    for (int col = 1; col < g.Cols(); ++col) {
        if (!g.TextMatrix(row, col).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

void frmSupplyEntry::AddRow(int row)
{
    forms::FlexGrid &g = *mshflexEntry;
    // Keeps a single open row at the bottom. If row 1 is complete and row 2 is still blank,
    // nothing is added; if row 1 is the only row and complete, row 2 is added with the number 2.
    const int last = g.Rows() - 1;
    if (last > 1 && !CompleteRow(last)) {
        return;
    }
    if (!CompleteRow(row)) {
        return;
    }
    ++RowCounter;
    g.setRows(g.Rows() + 1);
    g.setTextMatrix(g.Rows() - 1, 0, QString::number(RowCounter));
    // Gives the new row a fresh state, so that nothing left in the list at this index can make it
    // look confirmed.
    state(g.Rows() - 1) = {};
}

bool frmSupplyEntry::Check_Code(const QString &code) const
{
    const forms::FlexGrid &g = *mshflexEntry;
    for (int row = 1; row < g.Rows() - 1; ++row) {
        // The current row is left out, so entering the same code again in its own row is not taken
        // for a duplicate.
        if (row != g.Row() && g.TextMatrix(row, kCode).trimmed() == code.trimmed()) {
            return true;
        }
    }
    return false;
}

void frmSupplyEntry::DeleteRow(int row)
{
    forms::FlexGrid &g = *mshflexEntry;
    // Row 1 is emptied and not removed, which keeps at least one entry row below the headings.
    // Other rows leave the grid and m_rows together.
    if (row == 1) {
        for (int col = kCode; col <= kRemarks; ++col) {
            g.setTextMatrix(1, col, QString());
        }
        state(1) = {};
    } else if (row > 1 && row < g.Rows()) {
        g.RemoveItem(row);
        if (row < m_rows.size()) {
            m_rows.removeAt(row);
        }
        --RowCounter;
    }
    g.setRow(g.Rows() - 1);
    g.setCol(kCode);
    placeAgain();
    if (txtEntry->isEnabled()) {
        txtEntry->setFocus();
    }
}

// Commands

void frmSupplyEntry::cmdMedOption_Click(int Index)
{
    switch (Index) {
    case 0:
        saveRequest();
        break;
    case 1:
        cancelRequest();
        break;
    case 2:
        deleteRequest();
        break;
    default:
        break;
    }
}

void frmSupplyEntry::saveRequest()
{
    // The checks run from cheap to costly: patient, then complete rows, then the administrator, so
    // nobody is asked to authorise a request that has nothing to save.
    if (!m_patientAccepted) {
        forms::MsgBox(u"Please select the patient first."_s, forms::vbInformation, u"Message"_s);
        return;
    }
    const QString patientType = patientTypeLetter();
    const forms::FlexGrid &g = *mshflexEntry;
    QList<int> rows;
    for (int row = 1; row < g.Rows(); ++row) {
        // Incomplete rows are left out without a message, among them the open row at the bottom.
        if (CompleteRow(row)) {
            rows.append(row);
        }
    }
    if (rows.isEmpty()) {
        forms::MsgBox(u"Nothing was requested: no item has its quantity entered yet."_s,
                      forms::vbInformation,
                      u"Message"_s);
        return;
    }
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    const forms::ErrorBox box{u"Error While Saving Pharmacy Requests  "_s,
                              {},
                              forms::vbOKOnly,
                              QString()}; // the program's title
    const bool saved = runHandler(
        [&] {
            const QString idNum = txtIdNum->text().trimmed();
            // Each line carries the attending doctor of this patient's admission.
            QString doctor;
            // The doctor stays empty when the admission is not found, and the request is saved all
            // the same.
            if (gPatientMasterLib && gPatientMasterLib->SearchAdmission(idNum)) {
                doctor = gPatientMasterLib->Admission.AttendingDoctor1.Code;
            }
            // The time is taken once, before the loop, so all lines of a request carry the same
            // one.
            const QDateTime now = StoredProcs::GetServerDateTime(appDb());
            const QString acting = ModFunc::ActingEmployeeCode();
            std::vector<SupplyRequestData::SupplyLine> lines;
            for (const int row : std::as_const(rows)) {
                // The values are matched to SupplyLine's fields by position, so their order must
                // follow that type. The amount passed is the total of the line, not its unit
                // price.
                lines.push_back({txtHospNum->text().trimmed(),
                                 idNum,
                                 patientType,
                                 g.TextMatrix(row, kCode),
                                 leadingNumber(g.TextMatrix(row, kAmount)),
                                 leadingNumber(g.TextMatrix(row, kQuantity)),
                                 g.TextMatrix(row, kFreq),
                                 m_policy.requestKind,
                                 now,
                                 doctor,
                                 acting,
                                 g.TextMatrix(row, kRemarks).replace(u'\'', u'`'),
                                 g.TextMatrix(row, supplygrid::kDescription),
                                 gRevenueID,
                                 g.TextMatrix(row, kItemFlag).trimmed()});
            }
            // For central supply the function stays empty and the trail entry is written after the
            // save. For other requests it is handed to saveLines together with the lines.
            std::function<void()> beforeCommit;
            if (!m_policy.centralSupply) {
                beforeCommit = [this] { trail(u"Click Save; "_s); };
            }
            SupplyRequestData::saveLines(appDb(), lines, beforeCommit);
        },
        box);
    // After a failure the form stays open with its rows, so the save can be tried again.
    if (!saved) {
        return;
    }
    if (m_policy.centralSupply) {
        trail(u"Click Save CSS Resquest of "_s + txtPname->text().trimmed() + u";"_s);
    }
    unload();
}

void frmSupplyEntry::deleteRequest()
{
    // Central supply asks for the administrator before anything else; other requests ask only
    // after the user has answered Yes.
    if (m_policy.centralSupply && gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    forms::FlexGrid &g = *mshflexEntry;
    if (!QualifiedRow(g.Row())) {
        forms::MsgBox(u"Row cannot be deleted because there are no entries yet."_s,
                      forms::vbInformation,
                      u"MESSAGE"_s);
        return;
    }
    bool removed = false;
    if (forms::MsgBox(u"Are you sure to delete the request?"_s,
                      forms::vbQuestion | forms::vbYesNo,
                      u"MESSAGE"_s)
        == forms::vbYes) {
        if (!m_policy.centralSupply && gLoginID && !ModFunc::VerifyAdministrator()) {
            return;
        }
        // Fewer than three rows means the headings and one entry row. That row is emptied in
        // place, hidden columns included, so that there is still a row to type in.
        if (g.Rows() < 3) {
            txtEntry->setText(QString());
            for (int col = 1; col < g.Cols(); ++col) {
                g.setTextMatrix(g.Row(), col, QString());
            }
            state(g.Row()) = {};
        } else {
            // The index is kept before the removal, because the grid's current row may differ
            // afterwards and m_rows must lose the same entry.
            const int row = g.Row();
            g.RemoveItem(row);
            if (row < m_rows.size()) {
                m_rows.removeAt(row);
            }
            txtEntry->setText(g.TextMatrix(g.Row(), g.Col()));
            removed = true;
        }
    }
    // Closes the gap in the numbers: after row 2 of 4 is removed, 1, 3, 4 become 1, 2, 3.
    // RowCounter drops to 3 below, so the next added row gets 4.
    for (int row = 1; row < g.Rows(); ++row) {
        g.setTextMatrix(row, 0, QString::number(row));
    }
    if (removed) {
        --RowCounter;
    }
    trail(m_policy.centralSupply
              ? u"Click Delete CSS Resquest of "_s + txtPname->text().trimmed() + u";"_s
              : u"Click Delete; "_s);
}

void frmSupplyEntry::cancelRequest()
{
    // The trail is written before the form is unloaded, and the entered rows are dropped without a
    // question.
    trail(u"Exit "_s + m_policy.trailName + u" Request Entry Form; "_s);
    unload();
}
