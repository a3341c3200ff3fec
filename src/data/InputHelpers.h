// Small input, grid and window helpers that many windows share: key filters and
// text tests for key-press handlers, sorting a list grid by a column with a
// marker in its header, keeping a window's placement in the settings store, and
// the focus colours of text boxes, and the text boxes that take at most what
// their column holds.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

namespace db {
class Connection;
}
namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

// The last grid sort: its column (-1 none yet) and order (1 ascending,
// 2 descending). The result worklist sets gSortColumn back to -1 when it loads.
#define RIS_INPUT_HELPER_VALUES(X)                                                                 \
    X(int, gSortColumn, -1)                                                                        \
    X(int, gSortOrder, 0)
RIS_DECLARE_PROGRAM_VALUES(RIS_INPUT_HELPER_VALUES)

namespace ModFunc {

// Key helpers: a key code is the character code of a key press; 0 cancels it.
int UpperKeyAscii(int KeyAscii);
QString Digits();  // "1234567890"
QString Letters(); // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
// Turns a to z into capitals (in KeyAscii too) and accepts the key when it is one
// of the allowed characters or Backspace, Tab, Enter or Esc.
int FilterKey(const QString &allowed, int &KeyAscii);
// Accepts the key when its character, ignoring case, is in the list; Backspace
// only when allowBackspace.
int FilterKeyInList(int KeyAscii, const QString &list, bool allowBackspace);
// Name boxes: no leading comma or blank, at most one comma.
int FilterNameKey(const QString &currentText, int KeyAscii);
// Cuts a non-empty text to its first character (in text too) and tells whether
// it is a letter A to Z in either case.
bool IsAlpha(QString &text);
QString UpperTrim(const QString &text);

// Down arrow in a list window's search box moves into its list. Returns false,
// changing nothing, for any other key. For Down arrow the key is dropped and an
// enabled grid takes the focus; with toFirstRow its first data row becomes
// current first, and a grid without data rows keeps the focus where it is.
bool DownArrowIntoGrid(int &KeyCode, forms::FlexGrid &grid, bool toFirstRow);

// Sorts the grid's rows by the column: ascending, or the other way when the same
// column of this grid was sorted last; the header of the column gets "> " or
// "< " in front and the column sorted before loses its marker. Each grid keeps
// its own sort state; gSortColumn and gSortOrder tell the last sort. A failure
// shows "There was a problem sorting the list. " with its text.
void SortGridByColumn(int col, forms::FlexGrid &grid);
// The same, for the result worklist's grid.
void SortMonitoringListByColumn(int col, forms::FlexGrid &grid);

// Window placement under the application "RIS", one section per window, keys
// "Width", "Height", "Left", "Top" (twips) and "WinState" (0 normal, 1
// minimised, 2 maximised). A fixed-size window keeps its size. Values that are
// missing, unreadable or not above 0 change nothing; errors are ignored value by
// value.
void RestoreFormPlacement(QWidget &window, const QString &section);
void SaveFormPlacement(const QWidget &window, const QString &section);

// Focus helpers of text boxes.
void SelectAllText(QLineEdit &box);
void HighlightField(QLineEdit &box);   // background &HC0FFFF
void UnhighlightField(QLineEdit &box); // background white

// The text boxes that feed a sized column take at most the characters the
// column holds (its size as the database declares it), so what a user types
// always fits; the saves check the same sizes (database/Schema.h).

// A text box and the column of the table its text is saved to.
struct BoxColumn
{
    forms::TextBox *box;
    QString column;
};

// Sets each box's MaxLength to its column's size in database.table; a column
// without a size leaves its box without a limit.
void LimitToColumns(db::Connection &c,
                    const QString &database,
                    const QString &table,
                    const QList<BoxColumn> &boxes);

} // namespace ModFunc
