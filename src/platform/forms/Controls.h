// The standard controls of the windows, with the members and events the windows
// use under their original names. Each control raises its events as Qt signals;
// a window joins them to its handlers with Form::on, which runs every handler
// under the error guard. As on the original platform, a value set from code
// raises the same event as the user's change: setting a check box's Value raises
// Click, setting a combo box's ListIndex raises Click, setting a text box's text
// raises Change.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/ControlArray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace forms {

// Check box values.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Whether moving the focus into the control runs the Validate event of the
// control that loses it (the original's CausesValidation; on by default). A
// Cancel button is usually set off so that it can be pressed while a box holds
// a value its Validate refuses.
bool causesValidation(const QWidget *control);
void setCausesValidation(QWidget *control, bool on);

class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption = {}, QWidget *parent = nullptr);

    // vbUnchecked, vbChecked or vbGrayed (grayed is set only from code; a click
    // of the user ticks a grayed box).
    int Value() const;
    // A value other than the present one raises Click, as a click does. Throws
    // std::invalid_argument for a value outside 0 to 2.
    void setValue(int value);

signals:
    void Click();

protected:
    void nextCheckState() override;
};

class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption = {}, QWidget *parent = nullptr);

    bool Value() const { return isChecked(); }
    // True selects the button (the others of its container are cleared) and
    // raises Click when it was not selected; false clears it without an event.
    void setValue(bool value);

signals:
    void Click();
};

// Combo box styles.
inline constexpr int vbComboDropdown = 0;     // the user may type a text
inline constexpr int vbComboDropdownList = 2; // the user can only choose

class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr, int style = vbComboDropdownList);

    int Style() const { return m_style; }

    // Adds an item at the end or before index; NewIndex tells where it went. The
    // chosen item (ListIndex) stays the same item. Throws std::out_of_range for an
    // index beyond the end.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    // Removes every item; ListIndex becomes -1 and an editable box's text empties.
    void Clear();
    // Fills the list from rows: the text of textField, and the number in
    // dataField (when given) as the item's ItemData. Null text shows empty.
    void fill(const db::Rows &rows, const QString &textField, const QString &dataField = {});

    int ListCount() const { return count(); }
    // Text of an item. Throws std::out_of_range for an index outside the list.
    QString List(int index) const;
    // The number kept with an item (0 until set). Throws std::out_of_range.
    qint64 ItemData(int index) const;
    void setItemData(int index, qint64 value);
    // The chosen item; -1 for none. Choosing another one raises Click. Throws
    // std::out_of_range below -1 or past the end.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    // Where the last AddItem put its item; -1 before any.
    int NewIndex() const { return m_newIndex; }
    // The chosen item's text, or the typed text of an editable box.
    QString Text() const { return currentText(); }
    // An editable box shows the text; a list box chooses the item with that text
    // (ignoring case) and throws std::invalid_argument when there is none.
    void setText(const QString &text);

signals:
    // The chosen item changed, by the user or from code.
    void Click();
    // The user typed in an editable box, or code set its text.
    void Change();

private:
    void checkIndex(int index) const;
    int m_style = vbComboDropdownList;
    int m_newIndex = -1;
};

// What a control of the kit keeps to raise GotFocus, Validate and LostFocus the
// original's way: Validate runs when the focus moves to a control that causes
// validation, and a cancel gives the focus back (dropping the click that moved
// it); leaving or entering the window raises nothing.
class FocusEvents
{
public:
    // At the control's FocusIn: true when GotFocus is due (not for the focus given
    // back by a refused Validate, nor for the window becoming active).
    bool enter(const QFocusEvent &e);
    // At the control's FocusOut: runs Validate through emitValidate when it is
    // due; true when the focus may go and LostFocus is due.
    bool leave(QWidget *control,
               const QFocusEvent &e,
               const std::function<void(bool &Cancel)> &emitValidate);

private:
    bool m_focused = false; // only a control that had the focus raises leave events
    bool m_validating = false;
};

// A one-line text box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Raises Change when the text differs, as typing does.
    void setText(const QString &text) { QLineEdit::setText(text); }

    // The caret's place (characters before it) and the selected text after it.
    int SelStart() const;
    // Moves the caret there (clamped to the text) and selects nothing.
    void setSelStart(int start);
    int SelLength() const;
    // Selects that many characters from SelStart (clamped to the text).
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    // Replaces the selection (or inserts at the caret) with text.
    void setSelText(const QString &text);

    // A locked box shows and selects its text but the user cannot change it;
    // code still can.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    // The most characters the user may type; 0 for no limit. Text set from code
    // is cut to the limit as well.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);

signals:
    // The text changed, typed or set from code.
    void Change();
    // Before the box sees the key: set KeyCode or KeyAscii to 0 to drop it, or
    // change KeyAscii to type another character.
    void KeyDown(int &KeyCode, int Shift);
    void KeyPress(int &KeyAscii);
    void GotFocus();
    void LostFocus();
    // The focus is about to move to a control that causes validation; set Cancel
    // to keep the focus here (no LostFocus then, and a click that moved the focus
    // is dropped).
    void Validate(bool &Cancel);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_maxLength = 0;
    FocusEvents m_focus;
};

} // namespace forms
