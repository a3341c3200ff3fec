/*
 * Opens windows by name through two tables keyed by the lower-cased name, one of factories and one
 * of guarded pointers to shared instances. createWindow runs the factory or falls back to the
 * placeholder, and both defaultInstance and showWindowModal build on it. Values travel by name as
 * well: a child control with that object name comes first, and without one a Qt property of the
 * window holds the value. A program reset empties the instance table but leaves the factories
 * registered.
 */
#include "platform/forms/WindowLauncher.h"
#include "platform/forms/RegisteredWindows.h"

#include "platform/base/ProgramValues.h"
#include "platform/forms/Controls.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

QHash<QString, WindowFactory> &factories()
{
    // Built on the first call, so a registration that runs during static initialisation finds the
    // table ready whatever the order of the source files.
    static QHash<QString, WindowFactory> registered;
    return registered;
}

QHash<QString, QPointer<Form>> &defaultInstances()
{
    // A QPointer turns null when its window is deleted, so a leftover entry reads as no instance.
    // The table owns nothing.
    static QHash<QString, QPointer<Form>> instances;
    return instances;
}

// The program's reset forgets the default instances (their owners delete them).
void forgetDefaultInstances()
{
    // A window still alive here is no longer found, so the next defaultInstance call for its name
    // makes a new one.
    defaultInstances().clear();
}

// The window's own control of that name; not one of a window inside it.
QWidget *controlOf(const Form &window, const QString &name)
{
    const auto found = window.findChildren<QWidget *>(name);
    for (QWidget *w : found) {
        // The search goes through all descendants; a control in a dialog parented to this form has
        // the dialog as its window() and is passed over.
        if (w->window() == &window) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

void registerWindow(const QString &name, WindowFactory factory)
{
    const QString key = name.toLower();
    // insert would silently replace the earlier factory. Names that differ only in case share a
    // key and so clash here.
    if (factories().contains(key)) {
        throw std::logic_error("The window " + name.toStdString() + " is registered twice.");
    }
    factories().insert(key, std::move(factory));
}

void unregisterWindow(const QString &name)
{
    factories().remove(name.toLower());
}

bool isWindowRegistered(const QString &name)
{
    return factories().contains(name.toLower());
}

QStringList registeredWindows()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

std::unique_ptr<Form> createWindow(const QString &name)
{
    const auto it = factories().constFind(name.toLower());
    std::unique_ptr<Form> window;
    if (it != factories().cend()) {
        window = (*it)();
    }
    // Covers a factory that returned null as well as an unregistered name, so callers need no null
    // check.
    if (!window) {
        window = std::make_unique<PlaceholderWindow>(name);
    }
    // Set after the factory has run, so it replaces any name given there, and it keeps the
    // caller's spelling, not the lower-cased key.
    window->setObjectName(name);
    return window;
}

Form &defaultInstance(const QString &name, QWidget *owner)
{
    if (Form *live = findDefaultInstance(name)) {
        return *live;
    }
    std::unique_ptr<Form> made = createWindow(name);
    // Giving a widget a parent would otherwise embed it in the owner; the Window flag keeps it a
    // top-level window.
    made->setParent(owner, made->windowFlags() | Qt::Window);
    Form *window = made.release(); // owned by `owner` from here
    defaultInstances().insert(name.toLower(), window);
    return *window;
}

Form *findDefaultInstance(const QString &name)
{
    return defaultInstances().value(name.toLower()).data();
}

void setInput(Form &window, const QString &name, const QVariant &value)
{
    QWidget *control = controlOf(window, name);
    if (!control) {
        // For a name the class does not declare, setProperty creates a dynamic property; the
        // placeholder's Form_Load lists those.
        window.setProperty(name.toUtf8().constData(), value);
        return;
    }
    if (auto *option = qobject_cast<OptionButton *>(control)) {
        option->setValue(value.toBool());
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->isCheckable()) {
            button->setChecked(value.toBool());
        } else {
            button->setText(value.toString());
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value.toString());
        edit->setCursorPosition(0); // a long text shows its start, as typed boxes do
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(value.toString());
    } else {
        throw std::logic_error("The control " + name.toStdString() + " of "
                               + window.objectName().toStdString() + " takes no value.");
    }
}

QVariant input(const Form &window, const QString &name)
{
    QWidget *control = controlOf(window, name);
    if (!control) {
        return window.property(name.toUtf8().constData());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant(button->text());
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        return edit->text();
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        return label->text();
    }
    // Another kind of control reads as an invalid value here, whereas setInput throws for it.
    return {};
}

QVariant result(const Form &window, const QString &name)
{
    return window.property(name.toUtf8().constData());
}

std::optional<bool> callCheck(Form &window, const char *function, const QString &argument)
{
    // The meta-object stores normalised signatures, in which a const QString & parameter is plain
    // QString, so "check(QString)" finds a check declared either way.
    const QByteArray signature = QMetaObject::normalizedSignature(
        QByteArray(QByteArray(function) + "(QString)").constData());
    if (window.metaObject()->indexOfMethod(signature.constData()) < 0) {
        return std::nullopt;
    }
    bool answer = false;
    // A direct call finishes before invokeMethod returns, which a return value requires; a queued
    // call could not deliver one.
    QMetaObject::invokeMethod(&window,
                              function,
                              Qt::DirectConnection,
                              Q_RETURN_ARG(bool, answer),
                              Q_ARG(QString, argument));
    return answer;
}

std::unique_ptr<Form> showWindowModal(const QString &name,
                                      const QList<std::pair<QString, QVariant>> &inputs)
{
    auto window = createWindow(name);
    for (const auto &[input, value] : inputs) {
        setInput(*window, input, value);
    }
    showModal(*window);
    return window;
}

PlaceholderWindow::PlaceholderWindow(const QString &windowName, QWidget *parent)
    : Form(parent)
    , m_windowName(windowName)
{
    setCaption(windowName);
    lblMessage = new QLabel(u"The window "_s + windowName + u" is not yet available."_s, this);
    lblMessage->setObjectName(u"lblMessage"_s);
    lblInputs = new QLabel(this);
    lblInputs->setObjectName(u"lblInputs"_s);
    lblInputs->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(lblInputs);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    on(cmdClose, &QPushButton::clicked, [this] { unload(); });
    setCancelButton(cmdClose);
}

// Lists what the opener handed over, so the user sees what the window would
// have been opened with.
void PlaceholderWindow::Form_Load()
{
    QStringList lines;
    const auto names = dynamicPropertyNames();
    for (const QByteArray &name : names) {
        // Qt keeps dynamic properties of its own under this prefix; they are not inputs.
        if (name.startsWith("_q_")) {
            continue;
        }
        lines << QString::fromUtf8(name) + u": "_s + property(name.constData()).toString();
    }
    lblInputs->setText(lines.isEmpty() ? QString() : u"Handed over:\n"_s + lines.join(u'\n'));
    lblInputs->setVisible(!lines.isEmpty());
}

} // namespace forms

RIS_REGISTER_PROGRAM_RESET(defaultWindowInstances, forms::forgetDefaultInstances)
