// forms::Form, the base of every window: caption, load and unload hooks, modal
// and modeless showing through the modal host, and the error guard that shows a
// failed action's text in a message box and keeps the window as it was.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/MsgBox.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QEventLoop;

namespace forms {

// Why a window is being unloaded (the UnloadMode of Form_QueryUnload).
inline constexpr int vbFormControlMenu = 0; // the user closed it (close box, Alt+F4)
inline constexpr int vbFormCode = 1;        // the program unloaded it
inline constexpr int vbAppWindows = 2;      // the user's session ends (log-off, exit)
// The session ended with nobody at the workstation (the idle lock): a window
// asks nothing, and closes even when its hooks would keep it.
inline constexpr int vbAppTaskManager = 3;

// How runHandler shows a failure: prefix + the error's text + suffix, with these
// buttons and icon, under this title (unset: the window's caption; an empty
// title shows the program's title).
struct ErrorBox
{
    QString prefix;
    QString suffix;
    int buttons = vbOKOnly | vbCritical;
    std::optional<QString> title;
};

// The text of an exception as a handler shows it: a db::Error's description,
// any other std::exception's what(), "Unknown error" for anything else. A
// ModalStepAbandoned is no failure to show: it is thrown on.
QString errorText(const std::exception_ptr &error);

// Runs body; a failure shows its text in a message box (ErrorBox) and the call
// returns false. Nothing escapes. For module procedures that are no window's.
bool guarded(const std::function<void()> &body, const ErrorBox &box);

namespace detail {

template <class... A> struct ArgList
{
};
// The parameter list of a handler: a window's member function, a lambda or a
// function.
template <class F> struct HandlerArgs : HandlerArgs<decltype(&F::operator())>
{
};
template <class C, class R, class... A> struct HandlerArgs<R (C::*)(A...)>
{
    using type = ArgList<A...>;
    using owner = C;
};
template <class C, class R, class... A> struct HandlerArgs<R (C::*)(A...) const>
{
    using type = ArgList<A...>;
    using owner = C;
};
template <class R, class... A> struct HandlerArgs<R (*)(A...)>
{
    using type = ArgList<A...>;
};
template <class L> struct DropIndex;
template <class I, class... A> struct DropIndex<ArgList<I, A...>>
{
    using type = ArgList<A...>;
};

} // namespace detail

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &text) { setWindowTitle(text); }

    // Loaded: Form_Load has run and the window has not been unloaded since.
    bool isLoaded() const { return m_loaded; }
    // Runs Form_Load unless the window is loaded, after painting the window with
    // the user's colour scheme while its switch is on (ColorScheme.h).
    // showModeless() and showModal()
    // load the window first; QWidget::show() alone does not, so windows are shown
    // through those two.
    void load();
    // Closes the window as the program's own Unload: Form_QueryUnload and
    // Form_Unload may cancel (false returned, the window stays); otherwise the
    // window is hidden, no longer loaded, and a modal show of it returns. A window
    // with Qt::WA_DeleteOnClose is then deleted (later).
    bool unload() { return unload(vbFormCode); }
    // The same, telling Form_QueryUnload why (vbFormCode, vbAppWindows,
    // vbAppTaskManager: then nothing keeps the window).
    bool unload(int UnloadMode);
    // Shows the window without waiting (loading it first); the caller goes on.
    void showModeless();
    // True while a modal show of this window is under way.
    bool isShownModally() const { return m_modal; }
    // Runs Form_Activate when the window becomes the active one of the program's
    // windows. Message and input boxes are no windows of the program: closing one
    // does not activate its window again; closing another window does. The
    // window system's activation calls this; so does the modal script.
    void activate();
    // The window that was activated last, if it is still shown.
    static Form *activeForm();

    // Esc presses this button, as the original's Cancel button property.
    void setCancelButton(QAbstractButton *button);
    // Enter presses this button unless the focused control takes Enter itself.
    void setDefaultButton(QAbstractButton *button);

    // Hooks, overridden under these names by the windows. Each runs under
    // runHandler: a failure is shown; a failing unload hook does not keep the
    // window open (a window that cannot be closed would trap the user).
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    // Set Cancel to a non-zero value to keep the window open.
    virtual void Form_QueryUnload(int & /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int & /*Cancel*/) {}

    // The error guard of every handler: runs body; a failure (std::exception,
    // db::Error's description, or anything else) is shown in a message box with
    // the critical icon under the window's caption, and the action stops there
    // leaving the controls as they are. Returns true when body completed.
    bool runHandler(const std::function<void()> &body);
    bool runHandler(const std::function<void()> &body, const ErrorBox &box);

    // Joins a control's event to a handler that runs under runHandler: the
    // window's member function (on(cmdSave, &QPushButton::clicked,
    // &frmX::cmdSave_Click)) or a lambda. The handler takes the event's leading
    // arguments, by reference where the event passes a reference (KeyAscii).
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection on(Sender *sender, Signal signal, Handler handler)
    {
        return connectGuarded<false>(
            sender, signal, std::move(handler), typename detail::HandlerArgs<Handler>::type{}, 0);
    }
    // The same for every element of a control array; the handler gets the
    // element's Index first (optDepartment_Click(int Index)).
    template <class T, class Signal, class Handler>
    void on(const ControlArray<T> &array, Signal signal, Handler handler)
    {
        using Rest = typename detail::DropIndex<typename detail::HandlerArgs<Handler>::type>::type;
        for (const int index : array.indexes()) {
            connectGuarded<true>(&array(index), signal, handler, Rest{}, index);
        }
    }

signals:
    // After the window has been unloaded (not merely hidden).
    void unloaded();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    template <bool Indexed, class Sender, class Signal, class Handler, class... A>
    QMetaObject::Connection
    connectGuarded(Sender *sender, Signal signal, Handler handler, detail::ArgList<A...>, int index)
    {
        return connect(sender, signal, this, [this, handler, index](A... args) {
            runHandler([&] {
                if constexpr (Indexed) {
                    invokeHandler(handler, index, std::forward<A>(args)...);
                } else {
                    invokeHandler(handler, std::forward<A>(args)...);
                }
            });
        });
    }
    template <class Handler, class... A> void invokeHandler(const Handler &handler, A &&...args)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            using W = typename detail::HandlerArgs<Handler>::owner;
            (static_cast<W *>(this)->*handler)(std::forward<A>(args)...);
        } else {
            handler(std::forward<A>(args)...);
        }
    }

    friend class EventLoopModalHost;
    friend class ModalHost;
    // The hooks of closing; false when one of them cancelled.
    bool queryUnload(int mode);
    void finishModal();

    bool m_loaded = false;
    bool m_modal = false;
    bool m_unloading = false;
    QEventLoop *m_modalLoop = nullptr;
    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QAbstractButton> m_defaultButton;
};

// What modal showing does: the real host runs a nested event loop until the
// window is closed or hidden; a test installs a script (ModalScript).
class ModalHost
{
public:
    virtual ~ModalHost() = default;
    // Loads and shows the form modally; returns when it is closed or hidden.
    virtual void showModal(Form &form) = 0;

protected:
    // For hosts: mark the form as shown modally (or no longer).
    static void setShownModally(Form &form, bool modal);
    // For hosts: runs a nested event loop until the form is unloaded or hidden;
    // inLoop, when given, runs first inside it.
    static void runModalLoop(Form &form, const std::function<void()> &inLoop = {});
};

class EventLoopModalHost : public ModalHost
{
public:
    void showModal(Form &form) override;
};

// Shows the form modally through the installed host and returns when it closes.
void showModal(Form &form);
ModalHost &modalHost();
// Installs a host (not owned; it must outlive its installation) and returns the
// one it replaces; nullptr restores the real one.
ModalHost *setModalHost(ModalHost *host);

} // namespace forms
