/*
 * Lists the current section's procedures in a grid that is searched again on each change of the
 * search text, and opens the chosen row in frmSOPDetails. The grid is laid out before it is first
 * filled, because Load_SOP writes into columns that prepareList creates. Some of those columns
 * have no width and only carry text, so choosing a row copies from the grid without another query.
 * Double-click, Enter and the button meet in cmdSelect_Click, which waits for the details window
 * and then lets gCloseSOPList decide whether the list closes.
 */
#include "session/frmSOP.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "session/SopData.h"
#include "session/frmSOPDetails.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kColumns = 6;
// The list's columns: header, width in twips, alignment.
struct Column
{
    const char16_t *header;
    int width;
    int alignment;
};
constexpr int kAlignLeftCenter = forms::flexAlignLeftCenter;
constexpr int kAlignLeftBottom = forms::flexAlignLeftBottom;
// The position here is the grid's column number, and a width of 0 hides the column. A change of
// order must be matched in kFields and in the column numbers that cmdSelect_Click reads.
constexpr Column kColumnsOf[kColumns] = {
    {u"", 0, kAlignLeftCenter},
    {u"SOP Title", 6000, kAlignLeftCenter},
    {u"SOP Code", 1800, kAlignLeftBottom},
    {u"", 0, kAlignLeftCenter},
    {u"", 0, kAlignLeftCenter},
    {u"", 0, kAlignLeftCenter},
};
// Field f goes to column f + 1, leaving column 0 empty: SOPTitle (f = 0) lands in column 1 and
// Department (f = 4) in column 5, the last one.
const char16_t *const kFields[]
    = {u"SOPTitle", u"SOPCode", u"QPNumber", u"SOPDescription", u"Department"};

} // namespace

frmSOP::frmSOP(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSOP"_s);
    setCaption(u"Search Standard Operating Procedure"_s);
    txtSearch = new forms::TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    grid1 = new forms::FlexGrid(this);
    grid1->setObjectName(u"grid1"_s);
    grid1->setSelectionMode(forms::flexSelectionByRow);
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtSearch);
    layout->addWidget(grid1, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    on(txtSearch, &forms::TextBox::Change, &frmSOP::txtSearch_Change);
    on(txtSearch, &forms::TextBox::KeyDown, &frmSOP::txtSearch_KeyDown);
    on(grid1, &forms::FlexGrid::DblClick, &frmSOP::grid1_DblClick);
    on(grid1, &forms::FlexGrid::KeyDown, &frmSOP::grid1_KeyDown);
    on(cmdSelect, &QPushButton::clicked, &frmSOP::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmSOP::cmdClose_Click);
}

void frmSOP::Form_Load()
{
    prepareList();
    Load_SOP();
}

void frmSOP::prepareList()
{
    grid1->Clear();
    grid1->setRows(2);
    grid1->setCols(kColumns);
    grid1->setFixedRows(1);
    for (int c = 0; c < kColumns; ++c) {
        grid1->setTextMatrix(0, c, QString::fromUtf16(kColumnsOf[c].header));
        grid1->setColWidth(c, kColumnsOf[c].width);
        grid1->setColAlignment(c, kColumnsOf[c].alignment);
    }
}

// Each filled row becomes the current one in turn: the last row is current
// after a load. Nothing found leaves the header and one blank row.
void frmSOP::Load_SOP()
{
    const db::Rows rows = SopData::SearchSOP(appDb(), gSectionRevenueID, txtSearch->text());
    if (rows.isEmpty()) {
        // Cutting back to the header first drops the earlier results, so that the row then added
        // is blank.
        grid1->setRows(1);
        grid1->setRows(2);
        return;
    }
    // The extra row is the header: 3 procedures need 4 rows, with the data in rows 1 to 3.
    grid1->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int f = 0; f < int(std::size(kFields)); ++f) {
            grid1->setTextMatrix(r + 1, f + 1, rows[r][QString::fromUtf16(kFields[f])].toText());
        }
        grid1->setRow(r + 1);
    }
}

void frmSOP::txtSearch_Change()
{
    Load_SOP();
}

void frmSOP::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        grid1->setFocus();
        // Load_SOP leaves the last row current, so the first data row is chosen here. Row 1 exists
        // even after an empty search.
        grid1->setRow(1);
    }
}

void frmSOP::grid1_DblClick()
{
    cmdSelect_Click();
}

void frmSOP::grid1_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyReturn) {
        cmdSelect_Click();
    }
}

void frmSOP::cmdSelect_Click()
{
    // Cleared before each showing: a true left by an earlier Close would shut the list even after
    // Back.
    gCloseSOPList = false;
    const int row = grid1->Row();
    frmSOPDetails details(this);
    details.txtSOPCode->setText(grid1->TextMatrix(row, 2));
    details.txtSOPNo->setText(grid1->TextMatrix(row, 3));
    details.txtTitle->setText(grid1->TextMatrix(row, 1));
    details.txtDescription->setPlainText(grid1->TextMatrix(row, 4));
    forms::showModal(details);
    if (gCloseSOPList) {
        unload();
    }
}

void frmSOP::cmdClose_Click()
{
    unload();
}
