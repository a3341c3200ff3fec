// frmSearchRadTech: the radiographer pick list.
#include "films/frmSearchRadTech.h"

#include "lookups/PickButtons.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "state/AppDb.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Looks radiographers up through a stored procedure and hands one chosen row back to the caller.
// Form_Load clears the previous result and searches at once with the text the caller set; Search
// refills the grid, and SelectRow copies the current row into Code and Name, sets Selected and
// closes the window. The Select button, a double-click and Enter on the list all end in SelectRow,
// so its checks cover each of them. Closing with cmdClose leaves Selected false, which is how a
// caller tells a cancel from a choice.
frmSearchRadTech::frmSearchRadTech(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearchRadTech"_s);
    setCaption(u"Search Radiographer"_s);
    buildLayout();
    on(cmdSearch, &QPushButton::clicked, &frmSearchRadTech::Search);
    on(cmdSelect, &QPushButton::clicked, &frmSearchRadTech::SelectRow);
    on(cmdClose, &QPushButton::clicked, &frmSearchRadTech::cmdClose_Click);
    on(grdSelect, &forms::FlexGrid::DblClick, &frmSearchRadTech::SelectRow);
    on(grdSelect, &forms::FlexGrid::KeyPress, &frmSearchRadTech::grdSelect_KeyPress);
    on(txtSearch, &forms::TextBox::KeyDown, &frmSearchRadTech::txtSearch_KeyDown);
    on(txtSearch, &forms::TextBox::KeyPress, &frmSearchRadTech::txtSearch_KeyPress);
}

// Has to run before the on() calls of the constructor, since it creates the controls they connect.
void frmSearchRadTech::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    QLabel *title = nullptr;
    QFrame *band = forms::headingBand(
        this, title, u"Search Radiographer (Rad.Tech.)  "_s, false, u"Shape2"_s, QString());
    lblIndicator = new QLabel(band);
    lblIndicator->setObjectName(u"lblIndicator"_s);
    // Hidden because the label only stores text: what is put here is what Indicator() returns.
    lblIndicator->hide();
    band->layout()->addWidget(lblIndicator);
    layout->addWidget(band);

    const lookups::SearchList list = lookups::addSearchList(this, layout, QString());
    txtSearch = list.txtSearch;
    cmdSearch = list.cmdSearch;
    grdSelect = list.grdSelect;
    lblTotal = list.lblTotal;
    grdSelect->setCols(3);
    grdSelect->setRows(2);
    grdSelect->setFixedCols(1);
    grdSelect->setRowTexts(0, {QString(), u"Code"_s, u"Name"_s});
    layout->addLayout(lookups::addPickButtons(this, cmdSelect, cmdClose));
}

// Form_Load copies the member into the box again, so the text survives until the load. Typing in
// the box does not change the member.
void frmSearchRadTech::setSearchText(const QString &text)
{
    m_searchText = text;
    txtSearch->setText(text);
}

QString frmSearchRadTech::Indicator() const
{
    return lblIndicator->text();
}

void frmSearchRadTech::Form_Load()
{
    Selected = false;
    Code.clear();
    Name.clear();
    txtSearch->setText(m_searchText);
    Search();
}

// A search that finds nothing keeps the list and total it showed.
void frmSearchRadTech::Search()
{
    const db::Rows rows
        = appDb().call(u"Radiology..spRadio_SelectRadTech"_s, {txtSearch->text().trimmed()});
    if (rows.isEmpty()) {
        return;
    }
    grdSelect->Clear();
    grdSelect->setFixedRows(1);
    grdSelect->setFixedCols(1);
    grdSelect->setCols(3);
    // One row more than the records, for the heading: 5 records make 6 rows, and record r goes to
    // grid row r + 1.
    grdSelect->setRows(int(rows.size()) + 1);
    grdSelect->setRowTexts(0, {QString(), u"Code"_s, u"Name"_s});
    for (int r = 0; r < rows.size(); ++r) {
        grdSelect->setTextMatrix(r + 1, 1, rows.at(r)[u"Code"_s].toText());
        grdSelect->setTextMatrix(r + 1, 2, rows.at(r)[u"Name"_s].toText());
    }
    grdSelect->setColWidth(0, 100);
    grdSelect->setColWidth(1, 1000);
    grdSelect->setColWidth(2, 3000);
    // Makes the first record the current row, so Select or Enter can take it without moving first.
    grdSelect->setRow(1);
    grdSelect->setCol(1);
    lblTotal->setText(lookups::totalListed(rows.size()));
}

// With no radiographer listed there is nothing to choose: the picker stays
// open and hands nothing back.
void frmSearchRadTech::SelectRow()
{
    const int row = grdSelect->Row();
    // Row 0 is the heading. An empty code is the blank row that buildLayout leaves until a search
    // finds something.
    if (row < 1 || grdSelect->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    Code = grdSelect->TextMatrix(row, 1);
    Name = grdSelect->TextMatrix(row, 2);
    Selected = true;
    unload();
}

void frmSearchRadTech::cmdClose_Click()
{
    unload();
}

void frmSearchRadTech::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        grdSelect->setFocus();
    }
}

void frmSearchRadTech::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Drops the Enter key, so that the box does not act on it as well.
        KeyAscii = 0;
        Search();
    }
}

void frmSearchRadTech::grdSelect_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        SelectRow();
    }
}
