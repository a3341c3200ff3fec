// Key codes and key handlers on controls.
#include "platform/forms/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace forms {

namespace {

// One per control, holding both handlers so KeyDown always runs before KeyPress.
class KeyRouter : public QObject
{
public:
    // The control is the router's parent, so Qt deletes the router together with the control and
    // nothing else has to own it.
    explicit KeyRouter(QWidget *control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

    // Finds the control's router among its direct children or creates one. Both registration
    // functions come through here, so a control gets one event filter however often and in
    // whichever order they are called.
    static KeyRouter *of(QWidget *control)
    {
        // Not findChild: without a meta-object of its own the router would match
        // any child of the control.
        for (QObject *child : control->children()) {
            if (auto *router = dynamic_cast<KeyRouter *>(child)) {
                return router;
            }
        }
        return new KeyRouter(control);
    }

    // An empty function means no handler of that kind; eventFilter then skips that stage.
    std::function<void(int &, int)> keyDown;
    std::function<void(int &)> keyPress;

protected:
    // Returning true swallows the key press; returning false lets it go on to the control. KeyDown
    // runs first, and its cancel also keeps KeyPress from running.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The replacement sent by resend() passes through this same filter. Without the flag the
        // handlers would run again on the character they had just produced.
        if (event->type() != QEvent::KeyPress || m_resending) {
            return false;
        }
        const auto *e = static_cast<QKeyEvent *>(event);
        if (keyDown) {
            int code = keyCodeOf(*e);
            // A zero here means the key has no code, so the handler is not called; a zero after
            // the call means the handler cancelled the key. Another changed value has no effect,
            // since the character below is read from the event itself.
            if (code != 0) {
                keyDown(code, shiftOf(e->modifiers()));
                if (code == 0) {
                    return true;
                }
            }
        }
        const int ascii = keyAsciiOf(*e);
        if (!keyPress || ascii == 0) {
            return false;
        }
        int changed = ascii;
        keyPress(changed);
        if (changed == 0) {
            return true;
        }
        // The original event is swallowed, so the control sees the replacement instead of both
        // characters.
        if (changed != ascii) {
            resend(watched, *e, changed);
            return true;
        }
        return false;
    }

private:
    void resend(QObject *target, const QKeyEvent &original, int ascii)
    {
        int key = 0;
        switch (ascii) {
        case vbKeyBack:
            key = Qt::Key_Backspace;
            break;
        case vbKeyReturn:
            key = Qt::Key_Return;
            break;
        case vbKeyEscape:
            key = Qt::Key_Escape;
            break;
        default:
            // Letters take the code of their capital: a handler that leaves 97 ('a') gives key 65,
            // which is Qt::Key_A, while the text stays "a".
            key = QChar(ascii).toUpper().unicode();
        }
        // Characters below 32 carry no text, so the control acts on the key code and inserts
        // nothing.
        const QString text = ascii < 32 ? QString() : QString(QChar(ascii));
        QKeyEvent replacement(QEvent::KeyPress, key, original.modifiers(), text);
        // sendEvent delivers before it returns, so the flag covers just this one event and the
        // replacement can live on the stack.
        m_resending = true;
        QCoreApplication::sendEvent(target, &replacement);
        m_resending = false;
    }

    bool m_resending = false;
};

} // namespace

int keyCodeOf(const QKeyEvent &e)
{
    const int k = e.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        return k; // Qt's codes of letters and digits are the platform's
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        // Both ranges are consecutive, so the offset carries over: F5 gives 112 + 4 = 116.
        return vbKeyF1 + (k - Qt::Key_F1);
    }
    switch (k) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    // Tab ends here too, so eventFilter calls no KeyDown handler for it.
    default:
        return 0;
    }
}

int keyAsciiOf(const QKeyEvent &e)
{
    switch (e.key()) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0; // Tab moves the focus and reaches no key handler
    default:
        break;
    }
    // Other keys are judged by the text they typed, so case and keyboard layout count here, unlike
    // in keyCodeOf. Just the first UTF-16 unit is used.
    const QString text = e.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    // Each modifier has its own bit, so they add up: Shift with Ctrl gives 1 | 2 = 3.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= vbShiftMask;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= vbCtrlMask;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= vbAltMask;
    }
    return shift;
}

void onKeyDown(QWidget *control, std::function<void(int &KeyCode, int Shift)> handler)
{
    KeyRouter::of(control)->keyDown = std::move(handler);
}

void onKeyPress(QWidget *control, std::function<void(int &KeyAscii)> handler)
{
    KeyRouter::of(control)->keyPress = std::move(handler);
}

} // namespace forms
