// frmCashList: the cash list window.
#include "requests/cash/frmCashList.h"

#include "data/InputHelpers.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/NamedWidgets.h"
#include "requests/cash/frmCashPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A load or search that fails says why with the exclamation icon under the
// program's title, and leaves the list as it was.
const forms::ErrorBox kListFailure{{}, {}, forms::vbOKOnly | forms::vbExclamation, QString()};

} // namespace

// Sets up the grid with its captions and connects the events. No query runs here; Form_Load makes
// the first one.
frmCashList::frmCashList(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmCashList"_s);
    setCaption(u"List of Cash Patient"_s);
    txtSearch = forms::namedBox(this, u"txtSearch"_s);
    cmdSearch = forms::namedButton(this, u"cmdSearch"_s, u"..."_s);
    grdResult = new forms::FlexGrid(this);
    grdResult->setObjectName(u"grdResult"_s);
    grdResult->setSelectionMode(forms::flexSelectionByRow);
    // Column 0 stays without a caption and the five data columns follow it. Two rows give the
    // heading and one blank row, which is what shows until a result is bound.
    grdResult->setCols(6);
    grdResult->setRows(2);
    const QStringList captions
        = {u"O.R. Number"_s, u"Patient Name"_s, u"Item ID"_s, u"Item Description"_s, u"Amount"_s};
    for (int c = 0; c < int(captions.size()); ++c) {
        // The shift by one keeps column 0 free: O.R. Number lands in column 1 and Amount in column
        // 5. pick() reads the cells by these numbers, so a moved caption needs the same move there
        // and in the query's result.
        grdResult->setTextMatrix(0, c + 1, captions.at(c));
    }
    cmdClose = forms::namedButton(this, u"cmdClose"_s, u"&Close"_s);
    Label3 = forms::namedLabel(
        this, u"Label3"_s, u"Double-click on the patient you want to process."_s);

    auto *search = new QHBoxLayout;
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label3, 1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdResult, 1);
    layout->addLayout(bottom);
    resize(760, 460);

    on(cmdSearch, &QPushButton::clicked, &frmCashList::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::KeyPress, &frmCashList::txtSearch_KeyPress);
    on(txtSearch, &forms::TextBox::KeyDown, &frmCashList::txtSearch_KeyDown);
    on(grdResult, &forms::FlexGrid::DblClick, &frmCashList::grdResult_DblClick);
    on(grdResult, &forms::FlexGrid::KeyPress, &frmCashList::grdResult_KeyPress);
    on(cmdClose, &QPushButton::clicked, &frmCashList::cmdClose_Click);
    setCancelButton(cmdClose);
}

// Opening and closing

void frmCashList::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first query runs under the wait cursor, and the guard takes it off again even if the
    // load is left by an exception.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Cash List Form;"_s);
    runHandler(
        [this] {
            // The first list is asked for with an empty search text; cmdSearch_Click calls the
            // same procedure with what was typed.
            const db::Rows rows
                = appDb().call(u"RADIOLOGY..spRadio_CashList2"_s, {gGtype, QString()});
            // An empty first result is not bound, so the captions and the blank row from the
            // constructor stay. A search differs: it binds whatever comes back, even nothing.
            if (!rows.isEmpty()) {
                grdResult->bind(rows);
            }
        },
        kListFailure);
}

void frmCashList::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cash List Form;"_s);
}

void frmCashList::cmdClose_Click()
{
    // The exit line in the log is written by Form_Unload, so none is written here.
    unload();
}

// Search

void frmCashList::cmdSearch_Click()
{
    runHandler(
        [this] {
            // The query is finished before bind is entered, so one that fails leaves the rows
            // already listed.
            grdResult->bind(appDb().call(u"RADIOLOGY..spRadio_CashList2"_s,
                                         {gGtype, txtSearch->text().trimmed()}));
        },
        kListFailure);
}

void frmCashList::txtSearch_KeyPress(int &KeyAscii)
{
    // The test for Return looks at the converted key, so UpperKeyAscii has to pass Return through
    // unchanged.
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmCashList::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdResult, false);
}

// Pick

void frmCashList::grdResult_DblClick()
{
    pick();
}

// Return in the grid does the same as a double-click. The key is zeroed before pick(), which
// closes this window.
void frmCashList::grdResult_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        pick();
    }
}

// The current row's cell; empty when the list has no such cell.
QString frmCashList::cell(int col) const
{
    const int row = grdResult->Row();
    // Heading rows and rows past the end count as no cell. Only the upper bound of col is tested,
    // so callers must not pass a negative one. The empty text returned shows as a blank box, which
    // is why pick() can use each result unchecked.
    if (row < grdResult->FixedRows() || row >= grdResult->Rows() || col >= grdResult->Cols()) {
        return {};
    }
    return grdResult->TextMatrix(row, col);
}

// The listing takes the patient's name before it loads and the receipt's line
// after; this list closes before the listing shows.
void frmCashList::pick()
{
    // Created without a parent, so it is not tied to this window, which unloads before the listing
    // is shown.
    frmCashPatient listing;
    listing.setPatientName(cell(2));
    listing.load();
    // Columns 1, 3, 4 and 5 are the receipt number, item ID, description and amount; column 2, the
    // name, was used above. All are read before unload(), while the grid still has its current
    // row.
    listing.txtAssessNum->setText(cell(1));
    listing.txtItemID->setText(cell(3));
    listing.txtDescription->setText(cell(4));
    listing.txtAmount->setText(cell(5));
    unload();
    forms::showModal(listing);
}
