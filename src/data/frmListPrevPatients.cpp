// frmListPrevPatients: the previous-patient picker.
#include "data/frmListPrevPatients.h"

#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's columns: a blank fixed column, then the hospital number, the visit
// number, the full name and the admission date, widths in twips.
constexpr int kColIdNum = 2;
// Headings and widths run in parallel, one entry per grid column. Form_Load walks both with a
// literal 6, so a column added or removed here must also change the widths, the setCols call and
// that loop, and kColIdNum if it shifts the visit number.
const char16_t *const kHeadings[] = {u"", u"HospNum", u"Idnum", u"FullName", u"AdmDate", u""};
constexpr int kWidths[] = {200, 1100, 1300, 4300, 2000, 0};

} // namespace

frmListPrevPatients::frmListPrevPatients(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmListPrevPatients"_s);
    setCaption(u"List of Patients"_s);
    // The controls are null until buildLayout has made them, so it has to run before the
    // connections below use them.
    buildLayout();
    on(tlbbtnSearch, &QToolButton::clicked, &frmListPrevPatients::tlbbtnSearch_Click);
    on(txtTextSearch, &forms::TextBox::KeyPress, &frmListPrevPatients::txtTextSearch_KeyPress);
    on(txtTextSearch, &forms::TextBox::KeyDown, &frmListPrevPatients::txtTextSearch_KeyDown);
    on(gridList, &forms::FlexGrid::DblClick, &frmListPrevPatients::gridList_DblClick);
    on(cmdSelect, &QPushButton::clicked, &frmListPrevPatients::cmdSelect_Click);
    on(cmdCancel, &QPushButton::clicked, &frmListPrevPatients::cmdCancel_Click);
    setCancelButton(cmdCancel);
    resize(720, 420);
}

void frmListPrevPatients::buildLayout()
{
    lblSearch = new QLabel(u"Search List : "_s);
    lblSearch->setObjectName(u"lblSearch"_s);
    txtTextSearch = new forms::TextBox(this);
    txtTextSearch->setObjectName(u"txtTextSearch"_s);
    tlbbtnSearch = new QToolButton(this);
    tlbbtnSearch->setObjectName(u"tlbbtnSearch"_s);
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tlbbtnSearch->setToolTip(u"Search"_s);
    gridList = new forms::FlexGrid(this);
    gridList->setObjectName(u"gridList"_s);
    gridList->setSelectionMode(forms::flexSelectionByRow);
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdCancel = new QPushButton(u"&Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);

    // The search row sits on the window's band; the user's colour scheme paints
    // the band and the label on it.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    forms::colorscheme::markBand(Shape1);
    forms::colorscheme::markBandText(lblSearch);
    // The layout belongs to Shape1, so adding the label, the box and the button makes them
    // children of the band. That is how lblSearch, created without a parent, gets its owner.
    auto *searchRow = new QHBoxLayout(Shape1);
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtTextSearch, 1);
    searchRow->addWidget(tlbbtnSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape1);
    layout->addWidget(gridList, 1);
    layout->addLayout(buttons);
}

void frmListPrevPatients::Form_Load()
{
    gridList->setCols(6);
    gridList->setFixedCols(1);
    for (int c = 0; c < 6; ++c) {
        gridList->setTextMatrix(0, c, QString::fromUtf16(kHeadings[c]));
        gridList->setColWidth(c, kWidths[c]);
    }
    // Cleared on each load, so an earlier pick cannot pass for a new one when the window closes
    // without Select.
    Idnumber.clear();
    setCaption(Patient_Type == u"I"_s ? u"Inpatient List"_s : u"OutPatient/CashPatient List"_s);
    // search() reads the text box and not SearchString, so the caller's text has to be in the box
    // before the first search runs.
    txtTextSearch->setText(SearchString);
    search();
}

void frmListPrevPatients::search()
{
    // Section, patient type and option are read afresh on each search; the user can change only
    // the text, which goes to the procedure as typed.
    const auto rows = appDb().call(u"Radiology.dbo.Radio_SearchPreviousPatient"_s,
                                   {gRevenueID, Patient_Type, POption, txtTextSearch->Text()});
    // A search that finds nobody leaves the list as it was.
    if (!rows.isEmpty()) {
        gridList->bind(rows);
    }
}

void frmListPrevPatients::tlbbtnSearch_Click()
{
    search();
}

void frmListPrevPatients::txtTextSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // The key is passed by reference; zeroing it marks Enter as used up by the search, so the
        // box does not handle it as well.
        KeyAscii = 0;
        search();
    }
}

void frmListPrevPatients::txtTextSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Only the Down arrow moves from the box to the list; other keys go on to the box unchanged.
    if (KeyCode != forms::vbKeyDown) {
        return;
    }
    gridList->setFocus();
    // Selects from column 1 to the last, so with six columns 1 to 5 are marked and the fixed
    // column 0 stays out. The row itself is not changed, only scrolled to the top of the list.
    gridList->setCol(1);
    gridList->setColSel(gridList->Cols() - 1);
    gridList->setTopRow(gridList->Row());
}

void frmListPrevPatients::gridList_DblClick()
{
    cmdSelect_Click();
}

void frmListPrevPatients::cmdSelect_Click()
{
    // The row must lie below the headings and the visit-number column must exist: three columns
    // pass (3 > 2), two do not. When the check fails the window still closes and Idnumber stays
    // empty, which the caller reads as no pick.
    if (gridList->Row() >= gridList->FixedRows() && gridList->Cols() > kColIdNum) {
        Idnumber = gridList->TextMatrix(gridList->Row(), kColIdNum).trimmed();
    }
    unload();
}

void frmListPrevPatients::cmdCancel_Click()
{
    // Emptied before unload(), so the value is already in place when the modal caller goes on.
    Idnumber.clear();
    unload();
}
