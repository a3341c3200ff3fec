/*
 * Builds the controls that pick windows have in common and reads text out of their list. The two
 * add functions create the controls under fixed object names and hand back pointers; connecting
 * the signals is left to the window, apart from making Close the cancel button. Nothing is kept
 * between calls.
 */
#include "lookups/PickButtons.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lookups {

SearchList addSearchList(QWidget *window, QBoxLayout *layout, const QString &searchCaption)
{
    SearchList parts;
    auto *search = new QGroupBox(u"Search"_s, window);
    auto *searchRow = new QHBoxLayout(search);
    parts.txtSearch = new forms::TextBox(search);
    parts.txtSearch->setObjectName(u"txtSearch"_s);
    parts.cmdSearch = new QPushButton(searchCaption, search);
    parts.cmdSearch->setObjectName(u"cmdSearch"_s);
    searchRow->addWidget(parts.txtSearch, 1);
    searchRow->addWidget(parts.cmdSearch);
    layout->addWidget(search);

    auto *list = new QGroupBox(u"Records List"_s, window);
    auto *listColumn = new QVBoxLayout(list);
    parts.grdSelect = new forms::FlexGrid(list);
    parts.grdSelect->setObjectName(u"grdSelect"_s);
    listColumn->addWidget(parts.grdSelect, 1);
    parts.lblTotal = new QLabel(totalListed(0), list);
    parts.lblTotal->setObjectName(u"lblTotal"_s);
    listColumn->addWidget(parts.lblTotal);
    layout->addWidget(list, 1);
    return parts;
}

QString totalListed(qsizetype rows)
{
    return u"Total Records Listed :  "_s + QString::number(rows);
}

// Fills the caller's own pointers, so call it before connecting either button. The returned row
// still has to be added to a layout.
QHBoxLayout *addPickButtons(forms::Form *window, QPushButton *&select, QPushButton *&close)
{
    select = new QPushButton(u"&Select"_s, window);
    select->setObjectName(u"cmdSelect"_s);
    close = new QPushButton(u"&Close"_s, window);
    close->setObjectName(u"cmdClose"_s);
    window->setCancelButton(close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(close);
    return buttons;
}

bool enterSelects(int &KeyAscii, const QPushButton &select)
{
    // Other keys, and Enter while Select is disabled, are left unchanged for the grid.
    if (KeyAscii != forms::vbKeyReturn || !select.isEnabled()) {
        return false;
    }
    KeyAscii = 0;
    return true;
}

QString cellText(const forms::FlexGrid &grid, int row, int col)
{
    // The range is tested before the cell is read. With Rows() at 3, rows 1 and 2 are read, while
    // row 0 (the heading) and row 3 give empty text.
    return row >= 1 && row < grid.Rows() && col >= 0 && col < grid.Cols()
               ? grid.TextMatrix(row, col)
               : QString();
}

QString recordName(const forms::FlexGrid &grid, int row)
{
    QString name
        = cellText(grid, row, 2) + u", "_s + cellText(grid, row, 3) + u' ' + cellText(grid, row, 4);
    // A missing middle name leaves the separating blank at the end: "Cruz", "Ana" and "" give
    // "Cruz, Ana " before this loop. If all three cells are empty, a single comma remains.
    while (name.endsWith(u' ')) {
        name.chop(1);
    }
    return name;
}

} // namespace lookups
