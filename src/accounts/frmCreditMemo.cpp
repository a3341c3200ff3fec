// frmCreditMemo: the load of the slip's lines, the issue of a credit memo on
// one line and the print of its credit memo or refund slip.

#include "accounts/frmCreditMemo.h"

#include "accounts/AccountsData.h"
#include "data/PatientLookups.h"
#include "data/ReportRunner.h"
#include "database/procedures/ReceiptOwners.h"
#include "lookups/clsPatientInfo.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Hands out a reference to one function-local variable, so setFaultInjector can assign through it
// and cmdSave_Click can read it. The value is shared by all instances of the window and stays set
// until it is assigned again; it starts as an empty function.
std::function<void(const QString &)> &creditFaultInjector()
{
    static std::function<void(const QString &)> injector;
    return injector;
}

// The box is read-only for the user, and its text is put in later by Form_Load. The parent widget
// owns it, so the caller keeps a plain pointer and never deletes it.
forms::TextBox *creditMemoBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

frmCreditMemo::frmCreditMemo(QWidget *parent)
    : Form(parent)
{
    // The layout comes first because the connections below use the button pointers, which are null
    // until buildLayout creates them.
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &frmCreditMemo::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmCreditMemo::cmdPrint_Click);
    on(cmdClose, &QPushButton::clicked, &frmCreditMemo::cmdClose_Click);
}

void frmCreditMemo::setFaultInjector(std::function<void(const QString &)> injector)
{
    // Replaces the function for issues started from now on. Assigning an empty function brings
    // back the starting state, so a test should do that when it is done.
    creditFaultInjector() = std::move(injector);
}

// Creates the widgets from top to bottom: heading, name and hospital boxes, line list with its
// print panel, buttons. No data is read here; the texts arrive in Form_Load.
void frmCreditMemo::buildLayout()
{
    setCaption(u"Credit Memo/ Refund Slip"_s);
    auto *outer = new QVBoxLayout(this);
    lblHeading = new QLabel(u"Credit Memo/ Refund Slip"_s, this);
    lblHeading->setObjectName(u"lblHeading"_s);
    outer->addWidget(lblHeading);

    auto *top = new QHBoxLayout;
    // Both group boxes carry the object name Frame1, so a search by name alone cannot tell them
    // apart. The array index does: 4 is the hospital box, 0 the name box.
    auto *hospital = Frame1.add(new QGroupBox(u"Hospital Information"_s, this), 4);
    hospital->setObjectName(u"Frame1"_s);
    auto *hospitalGrid = new QGridLayout(hospital);
    txtHospNo = creditMemoBox(hospital, u"txtHospNo"_s);
    txtAdmNo = creditMemoBox(hospital, u"txtAdmNo"_s);
    txtCSlip = creditMemoBox(hospital, u"txtCSlip"_s);
    txtTransDate = creditMemoBox(hospital, u"txtTransDate"_s);
    const QList<std::pair<QString, forms::TextBox *>> boxes = {{u"Hospital No."_s, txtHospNo},
                                                               {u"Admission No."_s, txtAdmNo},
                                                               {u"Charge Slip No."_s, txtCSlip},
                                                               {u"Trans. Date"_s, txtTransDate}};
    // The position in the list is the grid row, label in column 0 and box in column 1: the
    // hospital number lands in row 0 and the transaction date in row 3.
    for (int i = 0; i < boxes.size(); ++i) {
        auto *label = new QLabel(boxes[i].first, hospital);
        label->setBuddy(boxes[i].second);
        hospitalGrid->addWidget(label, i, 0);
        hospitalGrid->addWidget(boxes[i].second, i, 1);
    }
    auto *name = Frame1.add(new QGroupBox(u"Patient's Name"_s, this), 0);
    name->setObjectName(u"Frame1"_s);
    auto *nameRow = new QHBoxLayout(name);
    txtSname = creditMemoBox(name, u"txtSname"_s);
    txtFname = creditMemoBox(name, u"txtFname"_s);
    txtMname = creditMemoBox(name, u"txtMname"_s);
    nameRow->addWidget(txtSname);
    nameRow->addWidget(txtFname);
    nameRow->addWidget(txtMname);
    top->addWidget(name, 3);
    top->addWidget(hospital, 2);
    outer->addLayout(top);

    Frame2 = new QGroupBox(u"Requests"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto *requests = new QVBoxLayout(Frame2);
    Label3 = new QLabel(u"Click on the examination you want to cancel."_s, Frame2);
    Label3->setObjectName(u"Label3"_s);
    requests->addWidget(Label3);
    grdExams = new forms::FlexGrid(Frame2);
    grdExams->setObjectName(u"grdExams"_s);
    // The size must be set before the heading loop writes its cells. Two rows are the minimum, one
    // fixed heading row and one blank line, and loadLines keeps to the same minimum.
    grdExams->setCols(kColumns);
    grdExams->setRows(2);
    grdExams->setFixedRows(1);
    grdExams->setFixedCols(1);
    // A click on whichever column selects the line, and cell() then reads the other columns of
    // that same row.
    grdExams->setSelectionMode(forms::flexSelectionByRow);
    // The order must follow the column constants of the class: the text at position 4, Quantity,
    // heads kQuantity. A column moved here must move in the widths, the constants and loadLines
    // too.
    static const char16_t *const headings[kColumns] = {u"",
                                                       u"Request No.",
                                                       u"Code",
                                                       u"Description",
                                                       u"Quantity",
                                                       u"Amount",
                                                       u"Revenue",
                                                       u"Location",
                                                       u"Inventory",
                                                       u"Status"};
    // The line's keys stay in zero-wide columns, out of the clerk's sight; the
    // status column shows a line reversed already.
    static const int widths[kColumns] = {200, 0, 1500, 3750, 1500, 1500, 0, 0, 0, 1200};
    // A width of 0 hides a column but its text can still be read, which is how cmdSave_Click gets
    // the request number, revenue, location and inventory code of the line.
    for (int c = 0; c < kColumns; ++c) {
        grdExams->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
        grdExams->setColWidth(c, widths[c]);
    }
    requests->addWidget(grdExams, 1);

    FmeCM = new QGroupBox(Frame2);
    FmeCM->setObjectName(u"FmeCM"_s);
    auto *print = new QHBoxLayout(FmeCM);
    // Index 0 is the credit memo and index 1 the refund slip. cmdPrint_Click looks at index 0
    // alone and takes unchecked to mean a refund, so one option is checked from the start.
    auto *memo = optType.add(new forms::OptionButton(u"Credit Memo"_s, FmeCM), 0);
    memo->setObjectName(u"optType"_s);
    memo->setChecked(true);
    auto *refund = optType.add(new forms::OptionButton(u"Refund Slip"_s, FmeCM), 1);
    refund->setObjectName(u"optType"_s);
    auto *remarksLabel = new QLabel(u"REMARKS :"_s, FmeCM);
    txtRemarks = new forms::TextBox(FmeCM);
    txtRemarks->setObjectName(u"txtRemarks"_s);
    remarksLabel->setBuddy(txtRemarks);
    cmdPrint = new QPushButton(u"&Print"_s, FmeCM);
    cmdPrint->setObjectName(u"cmdPrint"_s);
    print->addWidget(memo);
    print->addWidget(refund);
    print->addWidget(remarksLabel);
    print->addWidget(txtRemarks, 1);
    print->addWidget(cmdPrint);
    // The print panel stays hidden until cmdSave_Click shows it, either after a completed reversal
    // or for a slip that is not reversed here. Nothing in this class hides it again.
    FmeCM->hide();
    requests->addWidget(FmeCM);
    outer->addWidget(Frame2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(u"Issue &Credit Memo"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"E&xit"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    setCancelButton(cmdClose);
}

// Load

void frmCreditMemo::Form_Load()
{
    // Copies the opener's inputs into the boxes. From here on the issue takes its numbers from the
    // boxes, while loadLines goes on using m_refNum, so a setter called after the load would leave
    // the two apart.
    txtHospNo->setText(m_hospNum);
    txtAdmNo->setText(m_idNum);
    txtCSlip->setText(m_refNum);
    txtTransDate->setText(m_transDate);
    clsPatientInfo patient;
    // The search is by hospital number alone; the three other criteria are passed empty.
    patient.Search(m_hospNum, QString(), QString(), QString());
    txtSname->setText(patient.LastName());
    txtFname->setText(patient.FirstName());
    txtMname->setText(patient.MiddleName());
    loadLines();
}

// One row per line of the slip, quantities as whole numbers and amounts with
// two decimals, as the reversal reads them back.
void frmCreditMemo::loadLines()
{
    const db::Rows lines = AccountsData::chargeSlipLines(appDb(), gRevenueID, m_refNum);
    // The current row is remembered before the row count changes, so that a reload after an issue
    // can put the user back on the same line.
    const int keep = grdExams->Row();
    // One row more than the lines, for the heading, but never under two: 3 lines give 4 rows, and
    // 0 lines give 2 instead of 1.
    grdExams->setRows(qMax(2, int(lines.size()) + 1));
    // Blanks the first line row. On a slip without lines it stays blank, and its empty request
    // number makes cmdSave_Click refuse it; otherwise the loop below overwrites it.
    for (int c = 0; c < kColumns; ++c) {
        grdExams->setTextMatrix(1, c, QString());
    }
    for (int i = 0; i < lines.size(); ++i) {
        const db::Row &line = lines[i];
        // A null field becomes an empty cell, not a zero. The fixed format keeps exponents out of
        // the text: an amount of 1500.5 becomes "1500.50" and a quantity of 2 becomes "2".
        const auto number = [&](const QString &field, int decimals) {
            const db::Value v = line[field];
            return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', decimals);
        };
        // Line i goes to grid row i + 1 because row 0 holds the headings. The texts are listed in
        // the order of the column constants, starting with the blank fixed column.
        grdExams->setRowTexts(i + 1,
                              {QString(),
                               line[u"RequestNum"_s].toText(),
                               line[u"ItemID"_s].toText(),
                               line[u"Description"_s].toText(),
                               number(u"Quantity"_s, 0),
                               number(u"Amount"_s, 2),
                               line[u"RevenueID"_s].toText(),
                               line[u"LocationID"_s].toText(),
                               line[u"InventoryCode"_s].toText(),
                               line[u"Status"_s].toText()});
    }
    // The row is restored only if it still exists and is not the heading: with 4 rows now in the
    // grid, a remembered row 3 is selected again and a row 5 is not.
    if (keep >= 1 && keep < grdExams->Rows()) {
        grdExams->setRow(keep);
    }
}

QString frmCreditMemo::cell(int col) const
{
    // Reads the current row as loadLines last filled it, so the text is the state at that load and
    // not a fresh look at the database.
    return grdExams->TextMatrix(grdExams->Row(), col);
}

bool frmCreditMemo::HasResult(const QString &requestNum)
{
    // The request is looked up within the current section, so the answer for the same number can
    // change when gRevenueID does.
    return AccountsData::HasResult(appDb(), requestNum, gRevenueID);
}

// Issue

void frmCreditMemo::cmdSave_Click()
{
    // This test precedes the receipt test below, so a line with a saved result ends here and does
    // not open the print panel either.
    if (HasResult(cell(kRequestNum))) {
        forms::MsgBox(u"Cannot issue credit memo on procedures with request."_s,
                      forms::vbInformation,
                      u"Message"_s);
        return;
    }
    // A cashier's O.R. or a cash slip is not reversed here: it is only printed.
    if (database::isReceiptSlip(appDb(), txtCSlip->text())
        || txtCSlip->text().trimmed().startsWith(u"CC"_s)) {
        // The slip number is trimmed before its prefix is tested, and the case counts: " CC15"
        // opens the print panel without a reversal, "cc15" does not match.
        FmeCM->show();
        return;
    }
    // An empty request number means the blank row of an empty slip, or a line that has none. The
    // refusal repeats the instruction already shown above the list.
    if (cell(kRequestNum).trimmed().isEmpty()) {
        forms::MsgBox(Label3->text(), forms::vbInformation, u"Message"_s);
        return;
    }
    // The seven values are taken from the same current row, as the texts loadLines wrote, so its
    // number formats are what the reversal receives.
    AccountsData::CreditLine line;
    line.requestNum = cell(kRequestNum);
    line.itemID = cell(kItemID);
    line.quantity = cell(kQuantity);
    line.amount = cell(kAmount);
    line.revenueID = cell(kRevenueID);
    line.locationID = cell(kLocationID);
    line.inventoryCode = cell(kInventoryCode);
    // Refused before anything runs: a line reversed already (the database
    // refuses it too, for a line another workstation reversed meanwhile), and
    // a line that is no exam of this section, no doctor's fee and no stock item.
    if (!cell(kStatus).isEmpty()) {
        forms::MsgBox(u"This line was reversed already. A line is reversed only once."_s,
                      forms::vbInformation,
                      u"Message"_s);
        return;
    }
    if (AccountsData::creditKind(line, gRevenueID) == AccountsData::CreditKind::NotReversible) {
        forms::MsgBox(u"This line cannot be reversed here: it is no examination of this section,"
                      u" no doctor's fee and no stock item."_s,
                      forms::vbInformation,
                      u"Message"_s);
        return;
    }
    AccountsData::CreditContext context;
    context.gtype = gGtype;
    context.revenueID = gRevenueID;
    context.hospNum = txtHospNo->text();
    context.idNum = txtAdmNo->text();
    context.slip = txtCSlip->text();
    context.employee = Session::currentEmployeeCode();
    // The account number is looked up only for a doctor's fee; for an exam or a stock item the
    // field keeps its default.
    if (AccountsData::creditKind(line, gRevenueID) == AccountsData::CreditKind::DoctorFee) {
        context.accountNum = StoredProcs::GetAccountNum(appDb(), txtAdmNo->text());
    }
    try {
        // A throw from the issue ends in the message below and returns before the reload, so the
        // list and the selected line stay as they were and the user can try again.
        AccountsData::issueCredit(appDb(), line, context, creditFaultInjector());
    } catch (const std::exception &e) {
        forms::MsgBox(QString::fromUtf8(e.what()), forms::vbCritical, u"Message"_s);
        return;
    }
    // The reload brings in the new status of the line, which makes a second click on it end at the
    // status test above. The row stays selected, so Print then acts on the line just reversed.
    loadLines();
    forms::MsgBox(u"Charge slip cancellation completed."_s, forms::vbInformation, QString());
    FmeCM->show();
}

// Print

// A credit memo is printed only for a line a credit memo reversed. A refund
// slip pays back what the patient paid on such a line: it is printed only for
// a line a credit memo reversed, for what went back to the patient, and once;
// each later print of the same line is marked a copy. The print is counted
// before the viewer opens, so a print that fails makes the next one a copy,
// never a second original.
void frmCreditMemo::cmdPrint_Click()
{
    // The body is a lambda, so each return in it ends the print, and a failure in a query or in
    // the report is left to runHandler.
    runHandler([this] {
        const QString requestNum = cell(kRequestNum).trimmed();
        const bool memo = optType(0).isChecked();
        // The report takes these values by position. A credit memo passes these seven; a refund
        // slip appends its copy mark as the eighth, so a new value must not be added behind them
        // without changing the template.
        QVariantList values = {requestNum,
                               gRevenueID,
                               txtRemarks->text(),
                               gCompanyName,
                               gCompanyAddress,
                               memo ? u"Credit Memo"_s : u"Refund Slip"_s,
                               Session::currentEmployeeName()};
        // Asks the database and not the status column, which may be older. An empty request number
        // is refused without a query.
        if (memo
            && (requestNum.isEmpty()
                || !AccountsData::isCredited(appDb(), gRevenueID, requestNum))) {
            forms::MsgBox(u"A credit memo is printed only for a line a credit memo reversed."_s,
                          forms::vbInformation,
                          u"Message"_s);
            return;
        }
        if (!memo) {
            // The call both counts this print and returns how many came before, so it must run
            // once per print. No value means the line was not reversed by a credit memo.
            const auto printedBefore
                = requestNum.isEmpty()
                      ? std::nullopt
                      : AccountsData::takeRefundSlip(appDb(), gRevenueID, requestNum);
            if (!printedBefore) {
                forms::MsgBox(u"A refund slip is printed only for a line reversed by a credit"
                              u" memo."_s,
                              forms::vbInformation,
                              u"Message"_s);
                return;
            }
            // A count of 0 gives "0", the original; a count of 1 or more gives "1", a copy.
            values.append(*printedBefore > 0 ? u"1"_s : u"0"_s);
        }
        ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                                   ModFunc::ReportPath(memo ? u"CreditMemo.rpt"_s
                                                            : u"RefundSlip.rpt"_s),
                                   u"Credit Memo"_s,
                                   false,
                                   values);
    });
}

void frmCreditMemo::cmdClose_Click()
{
    unload();
}
