// The window launcher: the one registry through which a window of another
// subsystem is opened by its name, so no subsystem includes another's window
// header just to open it. Each subsystem registers its windows with a factory;
// a name nobody registered yet opens a placeholder that says the window is not
// available, so every launcher works now and a later window only registers.
//
// Callers hand a window its inputs with setInput (a control of that name, or
// else a property of that name) and read its results with result (a property).
// A window declares its properties with Q_PROPERTY; a placeholder has none of
// them, so a result reads as an invalid QVariant (false, empty) and the inputs it
// was handed are listed in it.
#pragma once

#include "platform/forms/Form.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace forms {

using WindowFactory = std::function<std::unique_ptr<Form>()>;

// Registers the factory of a window name (any case). Throws std::logic_error
// when the name is registered already.
void registerWindow(const QString &name, WindowFactory factory);
// Takes a registration out again (tests that register a window of their own).
void unregisterWindow(const QString &name);
bool isWindowRegistered(const QString &name);

// A new instance of the named window; a placeholder when none is registered.
// The window's object name is the name asked for.
std::unique_ptr<Form> createWindow(const QString &name);

// The one instance of a window that is shown modeless (the worklist, the report
// browser): made through createWindow on first use, as a window of its own owned
// by `owner`, and kept while it lives, so a second launch shows the same window
// with what it holds. Hiding it keeps it; when it is deleted the next call makes
// a new one.
Form &defaultInstance(const QString &name, QWidget *owner);
// The live default instance of the name, if there is one (tests).
Form *findDefaultInstance(const QString &name);

// Hands the window one input before it is shown: the child control of that
// object name when the window has one (a text box or label takes the text, an
// option or check button is selected or cleared by a Boolean, another button
// takes the caption); otherwise the window's property of that name.
void setInput(Form &window, const QString &name, const QVariant &value);
// What the window was handed under the name: the control's text or state, or
// the property.
QVariant input(const Form &window, const QString &name);
// A result property of the window after it closed; invalid when it has none.
QVariant result(const Form &window, const QString &name);

// Calls a public check of the window taking one text and answering a Boolean
// (a Q_INVOKABLE bool name(const QString &)); none when the window has no such
// function (a placeholder).
std::optional<bool> callCheck(Form &window, const char *function, const QString &argument);

// Opens the named window modally with the inputs given (in order) and returns
// it after it closed, for its results.
std::unique_ptr<Form> showWindowModal(const QString &name,
                                      const QList<std::pair<QString, QVariant>> &inputs = {});

// The stand-in of a window that is not yet available: its caption is the
// window's name, it says so, lists the inputs it was handed, and its Close
// button closes it.
class PlaceholderWindow : public Form
{
    Q_OBJECT
public:
    explicit PlaceholderWindow(const QString &windowName, QWidget *parent = nullptr);
    const QString &windowName() const { return m_windowName; }

    void Form_Load() override;

    QLabel *lblMessage = nullptr;
    QLabel *lblInputs = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    QString m_windowName;
};

} // namespace forms
