// What the pick windows share around their list: the search box over the
// records list with its total, the Select and Close buttons, Enter on the list
// acting as Select, and the patient's name of a list row.
#pragma once

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class FlexGrid;
class Form;
class TextBox;
} // namespace forms

namespace lookups {

// The "Search" frame (txtSearch and cmdSearch) over the "Records List" frame
// (grdSelect and lblTotal), added to the window's layout; the list stretches.
struct SearchList
{
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdSelect = nullptr;
    QLabel *lblTotal = nullptr;
};
SearchList addSearchList(QWidget *window, QBoxLayout *layout, const QString &searchCaption);
// lblTotal's text for a list of that many rows.
QString totalListed(qsizetype rows);

// "&Select" and "&Close" at the right of a new button row, named cmdSelect and
// cmdClose; Close is the window's cancel button (Escape).
QHBoxLayout *addPickButtons(forms::Form *window, QPushButton *&select, QPushButton *&close);

// Enter on the list while Select is enabled: drops the key and answers true,
// so the window selects.
bool enterSelects(int &KeyAscii, const QPushButton &select);

// The text of a data cell of the grid; empty outside the data rows and columns.
QString cellText(const forms::FlexGrid &grid, int row, int col);
// "Last, First Middle" from columns 2, 3 and 4 of the row, without trailing
// blanks.
QString recordName(const forms::FlexGrid &grid, int row);

} // namespace lookups
