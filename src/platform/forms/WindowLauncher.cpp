#include "platform/forms/WindowLauncher.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

QHash<QString, WindowFactory> &factories()
{
    static QHash<QString, WindowFactory> registered;
    return registered;
}

} // namespace

void registerWindow(const QString &name, WindowFactory factory)
{
    const QString key = name.toLower();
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

std::unique_ptr<Form> createWindow(const QString &name)
{
    const auto it = factories().constFind(name.toLower());
    std::unique_ptr<Form> window;
    if (it != factories().cend()) {
        window = (*it)();
    }
    if (!window) {
        window = std::make_unique<PlaceholderWindow>(name);
    }
    window->setObjectName(name);
    return window;
}

PlaceholderWindow::PlaceholderWindow(const QString &windowName, QWidget *parent)
    : Form(parent)
    , m_windowName(windowName)
{
    setCaption(windowName);
    lblMessage = new QLabel(u"The window "_s + windowName + u" is not yet available."_s, this);
    lblMessage->setObjectName(u"lblMessage"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    on(cmdClose, &QPushButton::clicked, [this] { unload(); });
    setCancelButton(cmdClose);
}

} // namespace forms
