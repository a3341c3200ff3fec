// frmCashCommunication: the paid assessment list.
#include "requests/cash/frmCashCommunication.h"

#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/NamedWidgets.h"
#include "requests/cash/CashHandOver.h"
#include "requests/cash/frmAssess.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Widths in twips of the listing's columns; -1 leaves a column as it is.
constexpr int kListingWidths[] = {80, 3000, -1, 2500, 500, 2000, 1000, 0, 0, 0, 2000, 1000};
// Zero-based positions in the result that LoadListing binds, so they must follow the column order
// of the stored procedure. kColItem is the highest of the three, which lets cmdProcess_Click test
// it alone to know that all three columns exist.
constexpr int kColName = 2;
constexpr int kColOrNumber = 3;
constexpr int kColItem = 4;

} // namespace

// Builds the controls, lays them out and connects their events; it reads no data. Form_Load
// prepares the empty grid, and rows arrive only with a search.
frmCashCommunication::frmCashCommunication(QWidget *parent)
    : Form(parent)
{
    using forms::namedButton;
    setObjectName(u"frmCashCommunication"_s);
    setCaption(u"Paid Assessment"_s);
    Shape2 = lookups::addBand(this, Label6, u"Paid Cash Assessment"_s);
    auto *searchFrame = forms::namedFrame(this, u"fraSearch"_s, u"Search Patient"_s);
    txtSearch = forms::namedBox(searchFrame, u"txtSearch"_s);
    cmdSearch = namedButton(searchFrame, u"cmdSearch"_s, u"..."_s);
    auto *search = new QHBoxLayout(searchFrame);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto *listFrame = forms::namedFrame(this, u"fraListing"_s, u"Listing"_s);
    grdListing = new forms::FlexGrid(listFrame);
    grdListing->setObjectName(u"grdListing"_s);
    // Whole rows are selected because cmdProcess_Click works on the current row, whichever cell
    // was clicked.
    grdListing->setSelectionMode(forms::flexSelectionByRow);
    auto *list = new QVBoxLayout(listFrame);
    list->addWidget(grdListing);
    cmdProcess = namedButton(this, u"cmdProcess"_s, u"&Process"_s);
    cmdClose = namedButton(this, u"cmdClose"_s, u"&Close"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    on(cmdSearch, &QPushButton::clicked, &frmCashCommunication::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::KeyPress, &frmCashCommunication::txtSearch_KeyPress);
    on(grdListing, &forms::FlexGrid::DblClick, &frmCashCommunication::grdListing_DblClick);
    on(cmdProcess, &QPushButton::clicked, &frmCashCommunication::cmdProcess_Click);
    on(cmdClose, &QPushButton::clicked, &frmCashCommunication::cmdClose_Click);
}

// Opening and closing

void frmCashCommunication::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Cash Communication Form;"_s);
    InitListingGrid();
}

void frmCashCommunication::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cash Communication Form;"_s);
}

void frmCashCommunication::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cash Communication Form;"_s);
    unload();
}

// Listing

void frmCashCommunication::InitListingGrid()
{
    grdListing->Clear();
    setListingWidths();
}

// Called before and after binding. It adds columns up to the twelve in the table but never removes
// any. Column 2, with -1, keeps the width it has, while columns 7 to 9 get width 0: they take no
// room, yet their text can still be read.
void frmCashCommunication::setListingWidths()
{
    // A width can only be given to a column that exists, so a grid with fewer columns is widened
    // first.
    if (grdListing->Cols() < int(std::size(kListingWidths))) {
        grdListing->setCols(int(std::size(kListingWidths)));
    }
    for (int c = 0; c < int(std::size(kListingWidths)); ++c) {
        if (kListingWidths[c] >= 0) {
            grdListing->setColWidth(c, kListingWidths[c]);
        }
    }
}

// Asks for the receipts of the current section that match the text. An empty result returns before
// the grid is touched, so the rows of the previous search stay listed.
void frmCashCommunication::LoadListing(const QString &searchText)
{
    const db::Rows rows
        = appDb().call(u"BILLING..spGlobal_CashCommunication"_s, {gRevenueID, searchText});
    if (rows.isEmpty()) {
        return;
    }
    InitListingGrid();
    grdListing->bind(rows);
    // Applied again so that the widths hold for the columns as they stand after the bind.
    setListingWidths();
}

void frmCashCommunication::cmdSearch_Click()
{
    LoadListing(txtSearch->text());
}

void frmCashCommunication::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zeroing the code uses up the Return key, so the box does not handle it as well.
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

// Process

void frmCashCommunication::grdListing_DblClick()
{
    cmdProcess_Click();
}

// Hands the current row's receipt to a new assessment window: its item codes
// and receipt number before the window loads, the patient's name after. This
// list stays open under it with its rows. Nothing happens while no row is listed.
void frmCashCommunication::cmdProcess_Click()
{
    const int row = grdListing->Row();
    // Turns away a heading row, a row past the end and a grid too narrow for the item column: with
    // kColItem at 4, at least five columns are needed.
    if (row < grdListing->FixedRows() || row >= grdListing->Rows()
        || grdListing->Cols() <= kColItem) {
        return;
    }
    const QString orNumber = grdListing->TextMatrix(row, kColOrNumber).trimmed();
    // A row without a receipt number is left before m_orNumber is overwritten, so OrNumber() keeps
    // the earlier receipt.
    if (orNumber.isEmpty()) {
        return;
    }
    m_orNumber = orNumber;
    if (!ModFunc::administratorApproves()) {
        return;
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Process; "_s);
    QList<std::pair<QString, QString>> receipts;
    // A receipt with several items takes several rows, so every listed row is handed over, not
    // just the current one. With rows 1001/A, 1001/B and 1002/C and receipt 1001 processed, all
    // three pairs go to receiptItemCodes together with 1001, and the choice is made there.
    for (int r = grdListing->FixedRows(); r < grdListing->Rows(); ++r) {
        receipts.append(
            {grdListing->TextMatrix(r, kColOrNumber), grdListing->TextMatrix(r, kColItem)});
    }
    // The window lives on the stack, so this method must not return while it is open; the modal
    // call at the end holds it here.
    frmAssess assess;
    assess.setItemID(cash::receiptItemCodes(receipts, m_orNumber));
    assess.setPaid(true);
    assess.setOrNumber(m_orNumber);
    assess.load();
    assess.txtSname->setText(grdListing->TextMatrix(row, kColName).trimmed());
    forms::showModal(assess);
}
