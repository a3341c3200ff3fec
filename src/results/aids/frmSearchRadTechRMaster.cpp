// frmSearchRadTechRMaster: the radiologist pick list.
#include "results/aids/frmSearchRadTechRMaster.h"

#include "lookups/PickButtons.h"
#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "state/AppDb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSearchRadTechRMaster::frmSearchRadTechRMaster(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearchRadTechRMaster"_s);
    setCaption(u"Search Radiologist"_s);
    Label6 = new QLabel(u"Search Radiologist    "_s, this);
    Label6->setObjectName(u"Label6"_s);
    Label6->setAutoFillBackground(true);
    forms::colorscheme::markBand(Label6);
    forms::colorscheme::markBandText(Label6);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Label6);
    // The search list and the buttons must exist before the connections at the end, which use
    // their pointers.
    const lookups::SearchList list = lookups::addSearchList(this, outer, u"Search"_s);
    txtSearch = list.txtSearch;
    cmdSearch = list.cmdSearch;
    grdSelect = list.grdSelect;
    lblTotal = list.lblTotal;
    outer->addLayout(lookups::addPickButtons(this, cmdSelect, cmdClose));

    on(cmdSearch, &QPushButton::clicked, &frmSearchRadTechRMaster::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::Change, &frmSearchRadTechRMaster::txtSearch_Change);
    on(txtSearch, &forms::TextBox::KeyDown, &frmSearchRadTechRMaster::txtSearch_KeyDown);
    on(cmdSelect, &QPushButton::clicked, &frmSearchRadTechRMaster::cmdSelect_Click);
    on(grdSelect, &forms::FlexGrid::DblClick, &frmSearchRadTechRMaster::grdSelect_DblClick);
    on(cmdClose, &QPushButton::clicked, &frmSearchRadTechRMaster::cmdClose_Click);
}

void frmSearchRadTechRMaster::setSearchText(const QString &text)
{
    // Kept apart from the box so that Form_Load can put the caller's text back if the box has
    // since changed. Before loading, setting the box does not search; in a loaded window a changed
    // text searches at once.
    m_searchText = text;
    txtSearch->setText(text);
}

void frmSearchRadTechRMaster::Form_Load()
{
    // Clears the outcome of an earlier showing, so that closing without a choice cannot return the
    // previous radiologist.
    m_selected = false;
    m_radsName.clear();
    m_radsCode.clear();
    // Setting an equal text raises no Change, so that case must search directly. With no caller's
    // text, a box still holding "AB" is emptied and searches through its Change, while an empty
    // box takes the other branch.
    if (txtSearch->Text() != m_searchText) {
        txtSearch->setText(m_searchText); // its change runs the search
    } else {
        SearchList();
    }
}

// Empties the grid and leaves a heading and one blank row. The header holds three captions split
// at the bars, the first for the fixed column; a missing caption becomes an empty text.
void frmSearchRadTechRMaster::layOutGrid(const QString &header)
{
    grdSelect->Clear();
    grdSelect->setRows(2);
    grdSelect->setCols(3);
    grdSelect->setFixedRows(1);
    grdSelect->setFixedCols(1);
    const QStringList captions = header.split(u'|');
    for (int col = 0; col < 3; ++col) {
        grdSelect->setTextMatrix(0, col, captions.value(col));
    }
    grdSelect->setColWidth(0, 100);
    grdSelect->setColWidth(1, 3000);
    grdSelect->setColWidth(2, 1000);
}

void frmSearchRadTechRMaster::SearchList()
{
    const auto rows = appDb().call(u"Radiology..spRadio_SearchRadiologists"_s,
                                   {u"3"_s, txtSearch->Text().trimmed()});
    if (rows.empty()) {
        // An empty list keeps the last total, as it always did.
        layOutGrid(u" |Code | Name "_s);
        return;
    }
    layOutGrid(u" | Name | Code "_s);
    // One row more than the results, for the heading: 5 radiologists need 6 rows, with the data in
    // rows 1 to 5.
    grdSelect->setRows(int(rows.size()) + 1);
    int r = 1;
    for (const auto &row : rows) {
        // Fields are taken by position, so the procedure must return the name first and the code
        // second; cmdSelect_Click reads them back from the same grid columns.
        grdSelect->setTextMatrix(r, 1, row[0].toText());
        grdSelect->setTextMatrix(r, 2, row[1].toText());
        ++r;
    }
    // Puts the current row on the first result, so that Select pressed straight after a search
    // takes it.
    grdSelect->setRow(1);
    lblTotal->setText(lookups::totalListed(rows.size()));
}

void frmSearchRadTechRMaster::cmdSearch_Click()
{
    SearchList();
}

// The list follows the box as it reads after each key, the key included.
void frmSearchRadTechRMaster::txtSearch_Change()
{
    // The caller's SearchText reaches the box before the load, which searches.
    if (!isLoaded()) {
        return;
    }
    SearchList();
}

void frmSearchRadTechRMaster::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        // Zeroing the code uses up the key, so that the box does not act on it as well.
        KeyCode = 0;
        grdSelect->setFocus();
    }
}

void frmSearchRadTechRMaster::cmdSelect_Click()
{
    const int row = grdSelect->Row();
    m_radsName = grdSelect->TextMatrix(row, 1);
    m_radsCode = grdSelect->TextMatrix(row, 2);
    // Tells a choice from a plain close, for which the flag stays false as Form_Load set it. The
    // name and code are read from the grid before the window unloads.
    m_selected = true;
    unload();
}

void frmSearchRadTechRMaster::grdSelect_DblClick()
{
    cmdSelect_Click();
}

void frmSearchRadTechRMaster::cmdClose_Click()
{
    m_radsName.clear();
    m_radsCode.clear();
    unload();
}
