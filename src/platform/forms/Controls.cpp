// Check boxes, option buttons, combo boxes and text boxes.
#include "platform/forms/Controls.h"

#include "platform/forms/Keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

#include <string>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// Kept as a dynamic property, so it works on widgets of any class.
constexpr char kCausesValidation[] = "risCausesValidation";

// Swallows the mouse press and release that moved the focus into a control
// after the control losing it refused to let it go, so the refused button is
// not pressed. Removes itself at the release, or when no click follows.
class ClickSwallower : public QObject
{
public:
    // The target owns the filter, so the filter goes when the target is destroyed.
    explicit ClickSwallower(QWidget *target)
        : QObject(target)
    {
        target->installEventFilter(this);
    }

protected:
    // Waits for the press, then holds back moves until the release ends the filter. It is removed
    // with deleteLater() because it is still running when it decides to go.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressed = true;
            return true;
        case QEvent::MouseButtonRelease:
            deleteLater();
            return true;
        case QEvent::MouseMove:
            return m_pressed;
        default:
            // Focus events do not count as a sign that no click follows, since handing the focus
            // back sends some to this control itself.
            if (!m_pressed && event->type() != QEvent::FocusOut
                && event->type() != QEvent::FocusIn) {
                // Focus moved by the mouse without a press reaching this control.
                deleteLater();
            }
            return false;
        }
    }

private:
    bool m_pressed = false;
};

} // namespace

bool causesValidation(const QWidget *control)
{
    // A control that was never set has no property and counts as causing validation.
    const QVariant v = control->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

void setCausesValidation(QWidget *control, bool on)
{
    control->setProperty(kCausesValidation, on);
}

bool FocusEvents::enter(const QFocusEvent &e)
{
    // Recorded even when the answer is false, because leave() reports a loss only for a control
    // that was entered. The answer is false for a return from another window or a popup, and while
    // a refused focus is being handed back.
    m_focused = true;
    return !m_validating && e.reason() != Qt::ActiveWindowFocusReason
           && e.reason() != Qt::PopupFocusReason;
}

bool FocusEvents::leave(QWidget *control,
                        const QFocusEvent &e,
                        const std::function<void(bool &Cancel)> &emitValidate)
{
    // Leaving the window (another window, a menu, a box) is no change of control.
    if (m_validating || !m_focused || e.reason() == Qt::ActiveWindowFocusReason
        || e.reason() == Qt::PopupFocusReason) {
        return false;
    }
    // Qt has already moved its focus widget when the old control hears of the loss, so this is the
    // control taking over. Validation is asked for only if that one is in the same window and
    // causes validation; otherwise the focus is simply lost.
    QWidget *next = QApplication::focusWidget();
    if (next && next != control && next->window() == control->window() && causesValidation(next)) {
        bool cancel = false;
        // While this is set, enter() and leave() answer false, so focus changes made during
        // validation raise no events of their own.
        m_validating = true;
        emitValidate(cancel);
        if (cancel) {
            // With the mouse, the press has yet to reach the new control and would still operate
            // it.
            if (e.reason() == Qt::MouseFocusReason) {
                new ClickSwallower(next);
            }
            // Called before the flag is cleared, so that the control's return does not look like a
            // new GotFocus.
            control->setFocus(Qt::OtherFocusReason);
            m_validating = false;
            return false;
        }
        m_validating = false;
    }
    m_focused = false;
    return true;
}

// ---- check box and option button

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    // Also fires when code changes the state, so setValue() raises Click too, but not when the
    // value stays the same.
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    switch (value) {
    case vbUnchecked:
        setCheckState(Qt::Unchecked);
        break;
    case vbChecked:
        setCheckState(Qt::Checked);
        break;
    case vbGrayed:
        setCheckState(Qt::PartiallyChecked);
        break;
    default:
        throw std::invalid_argument("Invalid property value");
    }
}

// A user's click never leads to grayed: checked goes to unchecked, and unchecked or grayed goes to
// checked.
void CheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    // Choosing one button also toggles the former one off; only the newly chosen one raises Click.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            emit Click();
        }
    });
}

void OptionButton::setValue(bool value)
{
    if (value) {
        setChecked(true);
        return;
    }
    // The selected button of a group cannot be cleared while it is exclusive.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

// ---- combo box

ComboBox::ComboBox(QWidget *parent, int style)
    : QComboBox(parent)
    , m_style(style)
{
    setEditable(style == vbComboDropdown);
    // Otherwise pressing Enter in the edit field would add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Raised for choices made by code as well, such as setListIndex().
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Click(); });
    if (isEditable()) {
        connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
    }
}

void ComboBox::checkIndex(int index) const
{
    if (index < 0 || index >= count()) {
        throw std::out_of_range("Invalid property array index");
    }
}

void ComboBox::AddItem(const QString &item, int index)
{
    // An index equal to count() is allowed and appends, as a negative one does.
    if (index > count()) {
        throw std::out_of_range("Invalid property array index");
    }
    const int at = index < 0 ? count() : index;
    const int chosen = currentIndex();
    const QString typed = currentText();
    {
        // A list box chooses its first item by itself; the original did not.
        const QSignalBlocker block(this);
        insertItem(at, item, QVariant(qint64(0)));
        // Keeps the same item chosen: with item 1 chosen, inserting at 1 moves the choice to 2,
        // inserting at 2 leaves it at 1. No choice, -1, stays -1.
        setCurrentIndex(chosen >= at ? chosen + 1 : chosen);
        // With no item chosen, the edit field may hold free text, which the insertion must not
        // lose.
        if (isEditable() && chosen < 0) {
            setEditText(typed);
        }
    }
    m_newIndex = at;
}

void ComboBox::RemoveItem(int index)
{
    checkIndex(index);
    removeItem(index);
}

void ComboBox::Clear()
{
    clear();
    if (isEditable()) {
        setEditText(QString());
    }
    m_newIndex = -1;
}

void ComboBox::fill(const db::Rows &rows, const QString &textField, const QString &dataField)
{
    Clear();
    for (const auto &row : rows) {
        AddItem(row[textField].toText());
        if (!dataField.isEmpty()) {
            // AddItem() has just left the new item's position in m_newIndex. Without a data field
            // the items keep the 0 they were added with.
            setItemData(m_newIndex, row[dataField].toInt());
        }
    }
}

QString ComboBox::List(int index) const
{
    checkIndex(index);
    return itemText(index);
}

qint64 ComboBox::ItemData(int index) const
{
    checkIndex(index);
    return itemData(index).toLongLong();
}

void ComboBox::setItemData(int index, qint64 value)
{
    checkIndex(index);
    QComboBox::setItemData(index, QVariant(value));
}

void ComboBox::setListIndex(int index)
{
    // Unlike in checkIndex(), -1 is valid here and clears the choice.
    if (index < -1 || index >= count()) {
        throw std::out_of_range("Invalid property value");
    }
    setCurrentIndex(index);
}

void ComboBox::setText(const QString &text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // The match ignores case, so "abc" chooses an item "ABC". An empty text that matches no item
    // clears the choice.
    const int i = findText(text, Qt::MatchFixedString);
    if (i < 0 && !text.isEmpty()) {
        throw std::invalid_argument("'Text' property is read-only");
    }
    setCurrentIndex(i);
}

// ---- text box

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
    onKeyDown(this, [this](int &KeyCode, int Shift) { emit KeyDown(KeyCode, Shift); });
    onKeyPress(this, [this](int &KeyAscii) { emit KeyPress(KeyAscii); });
}

int TextBox::SelStart() const
{
    // With a selection the cursor may stand at either end of it, so the start is asked for
    // instead.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start)
{
    // This drops the selection, so a caller sets the start first and the length after it.
    deselect();
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int TextBox::SelLength() const
{
    return int(selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    // Cut to what follows the start: in a text of 10 characters with start 7, a length of 5
    // selects 3.
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

void TextBox::setSelText(const QString &text)
{
    // Replaces the selected text, or inserts at the cursor when nothing is selected.
    insert(text);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    // 0 means no limit of the caller's own; passed on as it is, it would let no character in.
    // Negative lengths count as 0.
    QLineEdit::setMaxLength(m_maxLength == 0 ? 32767 : m_maxLength);
}

void TextBox::focusInEvent(QFocusEvent *e)
{
    // The base class goes first, since it may select the text itself on a Tab, and a GotFocus
    // handler's own selection has to come after that.
    QLineEdit::focusInEvent(e);
    if (m_focus.enter(*e)) {
        emit GotFocus();
    }
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Validate is raised inside leave(), thus before LostFocus, and a refusal means no LostFocus
    // at all.
    if (m_focus.leave(this, *e, [this](bool &Cancel) { emit Validate(Cancel); })) {
        emit LostFocus();
    }
}

} // namespace forms
