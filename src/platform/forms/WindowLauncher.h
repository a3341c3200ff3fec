// The window launcher: a window of another subsystem is opened by its name, so
// no subsystem includes another's window header just to open it. Each
// subsystem registers its windows with a factory; a name nobody registered yet
// opens a placeholder that says the window is not available.
//
// Callers set and read the window's public properties by their names through
// QObject properties (setProperty("SearchCriteria", ...), property("Valid")):
// a window declares them with Q_PROPERTY, and a placeholder simply has none, so
// a result property reads as an invalid QVariant.
#pragma once

#include "platform/forms/Form.h"

#include <functional>
#include <memory>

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

// The stand-in of a window that is not yet available: its caption is the
// window's name, it says so, and its Close button closes it.
class PlaceholderWindow : public Form
{
    Q_OBJECT
public:
    explicit PlaceholderWindow(const QString &windowName, QWidget *parent = nullptr);
    const QString &windowName() const { return m_windowName; }

    QLabel *lblMessage = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    QString m_windowName;
};

} // namespace forms
