/*
 * Shows the quantitative measurements in a grid and lets the user type over them through one text
 * box that moves from cell to cell. Entering a cell copies its text into the box and lays the box
 * over it, each change of the box goes back into the grid's current cell, and leaving the cell
 * hides the box. Whether the box is hidden also tells txtEntry_Change if its text belongs to a
 * cell.
 */
#include "buildfiles/frmResultTables.h"

#include "buildfiles/ResultTables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

frmResultTables::frmResultTables(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmResultTables"_s);
    setCaption(QString());
    setFixedSize(forms::twipsToPixels(11640, this), forms::twipsToPixels(8280, this));
    grdTable = new forms::FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setFixedCols(0);
    grdTable->setGeometry(forms::twipsToPixels(150, this),
                          forms::twipsToPixels(210, this),
                          forms::twipsToPixels(11265, this),
                          forms::twipsToPixels(7035, this));
    txtEntry = new forms::TextBox(this);
    txtEntry->setObjectName(u"txtEntry"_s);
    txtEntry->setText(u"Entry"_s);
    QPalette palette = txtEntry->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    txtEntry->setPalette(palette);
    txtEntry->setAutoFillBackground(true);
    txtEntry->hide();
    on(grdTable, &forms::FlexGrid::EnterCell, &frmResultTables::grdTable_EnterCell);
    on(grdTable, &forms::FlexGrid::LeaveCell, &frmResultTables::grdTable_LeaveCell);
    on(txtEntry, &forms::TextBox::Change, &frmResultTables::txtEntry_Change);
}

void frmResultTables::Form_Load()
{
    const db::Rows rows = ResultTables::quantitativeMeasurements(appDb());
    // With no measurements the grid still gets its single heading row, so the columns can be seen.
    if (rows.isEmpty()) {
        const QStringList headings = ResultTables::quantitativeHeadings();
        grdTable->setRows(1);
        grdTable->setCols(int(headings.size()));
        grdTable->setRowTexts(0, headings);
    } else {
        grdTable->bind(rows);
    }
    txtEntry->hide();
}

// The box lies exactly over the current cell and holds its text.
void frmResultTables::grdTable_EnterCell()
{
    QCoreApplication::processEvents();
    txtEntry->setText(grdTable->TextMatrix(grdTable->Row(), grdTable->Col()));
    // The cell's position counts from the grid's corner and is in twips, while the box is placed
    // in the form's pixels. At 96 dpi, 15 twips make a pixel: a grid at x 10 and a cell at 1500
    // twips put the box at 10 + 100 = 110.
    const QPoint origin = grdTable->pos();
    const int width = grdTable->CellWidth();
    txtEntry->setGeometry(origin.x() + forms::twipsToPixels(grdTable->CellLeft(), this),
                          origin.y() + forms::twipsToPixels(grdTable->CellTop(), this),
                          width < 0 ? txtEntry->width() : forms::twipsToPixels(width, this),
                          forms::twipsToPixels(grdTable->CellHeight(), this));
    txtEntry->show();
    txtEntry->raise();
    if (txtEntry->isVisible() && txtEntry->isEnabled()) {
        txtEntry->setFocus();
    }
}

void frmResultTables::grdTable_LeaveCell()
{
    txtEntry->hide();
}

void frmResultTables::txtEntry_Change()
{
    // Text set while the box is hidden, such as the constructor's, must not land in the grid.
    if (txtEntry->isHidden()) {
        return;
    }
    grdTable->setTextMatrix(grdTable->Row(), grdTable->Col(), txtEntry->text());
}
