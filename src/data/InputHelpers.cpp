// Key filters, grid sorting, window placement and text-box focus helpers.
#include "data/InputHelpers.h"

#include "database/Schema.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <exception>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(inputHelpers, RIS_INPUT_HELPER_VALUES)

namespace {

// These two are dynamic properties on the grid itself, so each grid remembers its own marked
// column and direction, whatever other grids are sorted in between.
constexpr char kGridSortColumn[] = "risSortColumn";
constexpr char kGridSortOrder[] = "risSortOrder";
const QString kPlacementApp = u"RIS"_s;
// An OLE colour, with blue in the high byte: blue C0, green FF and red FF, a pale yellow.
constexpr qint64 kFocusColour = 0xC0FFFF;

QChar keyChar(int KeyAscii)
{
    // The range test keeps the cast to 16 bits from wrapping: 65601 would otherwise turn into "A".
    // Code 0 gives a null character as well, which callers treat as no character.
    return KeyAscii >= 0 && KeyAscii <= 0xFFFF ? QChar(char16_t(KeyAscii)) : QChar();
}

bool hasSortMarker(const QString &header)
{
    // The marker is two characters, a sign and a space, which is the length that sortByColumn cuts
    // off again.
    return header.startsWith(u"> "_s) || header.startsWith(u"< "_s);
}

void sortByColumn(int col, forms::FlexGrid &grid)
{
    // Repainting stops while the rows move, as the grid was hidden during a sort.
    grid.setRedraw(false);
    // An error is shown and not passed on, so control still reaches the final setRedraw; otherwise
    // the grid would stay frozen.
    try {
        // The grid sorts by its selected column, so the selection is narrowed to col before
        // setSort.
        grid.setCol(col);
        grid.setColSel(col);
        grid.setRow(0);
        grid.setRowSel(0);
        const QVariant stored = grid.property(kGridSortColumn);
        const int markedCol = stored.isValid() ? stored.toInt() : -1;
        // The worklist resets the program's sort state on load: the next sort of
        // any grid then starts ascending.
        const int lastCol = gSortColumn < 0 ? -1 : markedCol;
        const int lastOrder = grid.property(kGridSortOrder).toInt();
        // The same column again turns ascending (1) into descending (2) and a third time back into
        // 1; a different column starts at 1.
        const int order = col == lastCol && lastOrder == 1 ? 2 : 1;
        gSortOrder = order;
        grid.setProperty(kGridSortOrder, order);
        grid.setSort(order == 1 ? forms::flexSortGenericAscending
                                : forms::flexSortGenericDescending);
        // Only a marker that is there is removed: the header may have been
        // rewritten since this grid was last sorted.
        if (markedCol >= 0 && markedCol < grid.Cols()
            && hasSortMarker(grid.TextMatrix(0, markedCol))) {
            // "> Date" becomes "Date". This has to come before the new marker is set, as the old
            // and the new column may be the same.
            grid.setTextMatrix(0, markedCol, grid.TextMatrix(0, markedCol).mid(2));
        }
        // Only whether this is negative is read above; a column number here tells the next sort
        // that the grid's own memory counts again.
        gSortColumn = col;
        grid.setProperty(kGridSortColumn, col);
        grid.setTextMatrix(0, col, (order == 1 ? u"> "_s : u"< "_s) + grid.TextMatrix(0, col));
    } catch (...) {
        forms::MsgBox(u"There was a problem sorting the list. "_s
                          + forms::errorText(std::current_exception()),
                      forms::vbCritical,
                      forms::systemTitle());
    }
    grid.setRedraw(true);
}

// A stored placement value; 0 when missing or not a number.
double placementValue(const QString &section, const QString &key)
{
    try {
        return db::parseNumber(store::GetSetting(kPlacementApp, section, key)).value_or(0.0);
    } catch (const std::exception &e) {
        qWarning("A window's placement could not be read: %s", e.what());
        return 0.0;
    }
}

void savePlacementValue(const QString &section, const QString &key, int value)
{
    try {
        store::SaveSetting(kPlacementApp, section, key, QString::number(value));
    } catch (const std::exception &e) {
        // A placement that cannot be stored only costs the window its position.
        qWarning("A window's placement could not be stored: %s", e.what());
    }
}

void setBackground(QLineEdit &box, const QColor &colour)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, colour);
    box.setPalette(palette);
}

} // namespace

namespace ModFunc {

int UpperKeyAscii(int KeyAscii)
{
    // Works beyond a to z, unlike FilterKey: 241 (ñ) becomes 209 (Ñ). A code that is no character
    // comes back unchanged.
    const QChar c = keyChar(KeyAscii);
    return c.isNull() ? KeyAscii : c.toUpper().unicode();
}

QString Digits()
{
    return u"1234567890"_s;
}

QString Letters()
{
    return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
}

int FilterKey(const QString &allowed, int &KeyAscii)
{
    // This changes the caller's variable too, even when the key is refused below: 97 (a) becomes
    // 65 (A). The allowed list therefore has to hold capitals.
    if (KeyAscii >= 97 && KeyAscii <= 122) {
        KeyAscii -= 32;
    }
    // Backspace, Tab, Enter and Escape pass whatever the list holds, so the user can still correct
    // and leave the box.
    const bool control = KeyAscii == 8 || KeyAscii == 9 || KeyAscii == 13 || KeyAscii == 27;
    const QChar c = keyChar(KeyAscii);
    return control || (!c.isNull() && allowed.contains(c)) ? KeyAscii : 0;
}

int FilterKeyInList(int KeyAscii, const QString &list, bool allowBackspace)
{
    QString accepted = list.toUpper();
    if (allowBackspace) {
        accepted.prepend(QChar(u'\b'));
    }
    const QChar c = keyChar(KeyAscii);
    // Only the comparison ignores case; the key keeps its own. With the list "ABC", 98 (b) comes
    // back as 98, not 66.
    return !c.isNull() && KeyAscii != 0 && accepted.contains(c.toUpper()) ? KeyAscii : 0;
}

int FilterNameKey(const QString &currentText, int KeyAscii)
{
    // A box holding only spaces counts as empty, so a name cannot begin with a comma or a space.
    // After that one comma is accepted: in "CRUZ, J" a second one is refused.
    const QString text = currentText.trimmed();
    if (!text.isEmpty()) {
        return KeyAscii == u',' && text.contains(u',') ? 0 : KeyAscii;
    }
    return KeyAscii == u',' || KeyAscii == u' ' ? 0 : KeyAscii;
}

// Cuts the caller's text down to its first character as well as testing it. Only A to Z in either
// case counts, so "Ñ" gives false.
bool IsAlpha(QString &text)
{
    if (text.isEmpty()) {
        return false;
    }
    text.truncate(1);
    const char16_t c = text.at(0).toUpper().unicode();
    return c >= u'A' && c <= u'Z';
}

QString UpperTrim(const QString &text)
{
    return text.trimmed().toUpper();
}

bool DownArrowIntoGrid(int &KeyCode, forms::FlexGrid &grid, bool toFirstRow)
{
    if (KeyCode != forms::vbKeyDown) {
        return false;
    }
    // Cleared before the grid is checked, so the box does not act on the arrow even if the grid
    // cannot take the focus. The result true says the key was dealt with, not that the focus
    // moved.
    KeyCode = 0;
    // Row 0 is the header, so going to the first row needs at least two rows.
    if (!grid.isEnabled() || (toFirstRow && grid.Rows() < 2)) {
        return true;
    }
    if (toFirstRow) {
        grid.setRow(1);
    }
    grid.setFocus();
    return true;
}

void SortGridByColumn(int col, forms::FlexGrid &grid)
{
    sortByColumn(col, grid);
}

void SortMonitoringListByColumn(int col, forms::FlexGrid &grid)
{
    sortByColumn(col, grid);
}

void RestoreFormPlacement(QWidget &window, const QString &section)
{
    // Equal minimum and maximum sizes mean the window cannot be resized; then only its place and
    // state are restored.
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    if (!fixedSize) {
        // Each value is applied alone, with the other dimension left as it is, so a missing one
        // leaves just its own side unchanged. placementValue gives 0 for missing, hence the tests
        // for more than 0.
        const double width = placementValue(section, u"Width"_s);
        if (width > 0) {
            window.resize(forms::twipsToPixels(int(width), &window), window.height());
        }
        const double height = placementValue(section, u"Height"_s);
        if (height > 0) {
            window.resize(window.width(), forms::twipsToPixels(int(height), &window));
        }
    }
    const double left = placementValue(section, u"Left"_s);
    if (left > 0) {
        window.move(forms::twipsToPixels(int(left), &window), window.y());
    }
    const double top = placementValue(section, u"Top"_s);
    if (top > 0) {
        window.move(window.x(), forms::twipsToPixels(int(top), &window));
    }
    const double state = placementValue(section, u"WinState"_s);
    if (state > 0) {
        // Both flags are cleared first, so the window is not marked minimized and maximized at
        // once; other state flags are kept.
        const Qt::WindowStates keep
            = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        window.setWindowState(keep | (int(state) == 1 ? Qt::WindowMinimized : Qt::WindowMaximized));
    }
}

void SaveFormPlacement(const QWidget &window, const QString &section)
{
    // Stored in twips under the names RestoreFormPlacement reads; unit and names must change on
    // both sides together.
    savePlacementValue(section, u"Width"_s, forms::pixelsToTwips(window.width(), &window));
    savePlacementValue(section, u"Height"_s, forms::pixelsToTwips(window.height(), &window));
    savePlacementValue(section, u"Left"_s, forms::pixelsToTwips(window.x(), &window));
    savePlacementValue(section, u"Top"_s, forms::pixelsToTwips(window.y(), &window));
    // The codes that RestoreFormPlacement reads back: 1 minimized, 2 maximized, 0 neither.
    // Minimized is tested first, so it wins if both apply.
    const int state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    savePlacementValue(section, u"WinState"_s, state);
}

void SelectAllText(QLineEdit &box)
{
    box.setSelection(0, int(box.text().size()));
}

void HighlightField(QLineEdit &box)
{
    setBackground(box, forms::fromOleColor(kFocusColour));
}

void UnhighlightField(QLineEdit &box)
{
    setBackground(box, Qt::white);
}


void LimitToColumns(db::Connection &c,
                    const QString &database,
                    const QString &table,
                    const QList<BoxColumn> &boxes)
{
    // Read once for the table, then used for all boxes. The lookup is by lower-case column name,
    // so a BoxColumn may spell its column in either case.
    const QMap<QString, int> sizes = database::columnSizes(c, database, table);
    for (const BoxColumn &b : boxes) {
        b.box->setMaxLength(sizes.value(b.column.toLower(), 0));
    }
}

} // namespace ModFunc
