// The window base, the error guard and the modal host.
#include "platform/forms/Form.h"

#include "platform/db/Error.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

ModalHost *&installedHost()
{
    static ModalHost *host = nullptr;
    return host;
}

QPointer<Form> &lastActiveForm()
{
    static QPointer<Form> form;
    return form;
}

EventLoopModalHost &eventLoopHost()
{
    static EventLoopModalHost host;
    return host;
}

// True when the failure is a command stopping because its session ended under
// its question.
bool sessionEndedUnderIt(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ModalStepAbandoned &) {
        return true;
    } catch (...) {
        return false;
    }
}

void showFailure(const std::exception_ptr &error, const ErrorBox &box, const QString &caption)
{
    // A command whose session ended under its question stops without a word.
    if (sessionEndedUnderIt(error)) {
        return;
    }
    const QString text = box.prefix % errorText(error) % box.suffix;
    // The box itself must not fail the handler a second time.
    try {
        MsgBox(text, box.buttons, box.title.value_or(caption));
    } catch (...) {
        qWarning("A failure could not be shown: %s", qUtf8Printable(text));
    }
}

// A control that uses Enter itself keeps it from the default button.
bool takesEnter(const QWidget *w)
{
    return qobject_cast<const QTextEdit *>(w) != nullptr
           || qobject_cast<const QPlainTextEdit *>(w) != nullptr
           || qobject_cast<const QAbstractButton *>(w) != nullptr;
}

} // namespace

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ModalStepAbandoned &) {
        throw; // no failure: the command stops, and nothing is shown for it
    } catch (const db::Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unknown error"_s;
    }
}

bool guarded(const std::function<void()> &body, const ErrorBox &box)
{
    try {
        body();
        return true;
    } catch (const ModalStepAbandoned &) {
        return false;
    } catch (...) {
        showFailure(std::current_exception(), box, QString());
        return false;
    }
}

// Form

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{}

Form::~Form()
{
    if (m_modalLoop) {
        m_modalLoop->quit();
    }
}

void Form::load()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    // The user's colours come first, so that a window's own load may still
    // paint a control its way.
    runHandler([this] {
        if (colorscheme::isOn()) {
            colorscheme::apply(*this);
        }
    });
    runHandler([this] { Form_Load(); });
}

void Form::activate()
{
    if (!m_loaded || lastActiveForm() == this) {
        return;
    }
    lastActiveForm() = this;
    runHandler([this] { Form_Activate(); });
}

Form *Form::activeForm()
{
    return lastActiveForm();
}

bool Form::queryUnload(int mode)
{
    // Nobody is there to answer for a window the idle lock closes: its closing
    // steps run and it closes whatever its hooks say, so that the next
    // employee does not work in it.
    const bool forced = mode == vbAppTaskManager;
    int cancel = 0;
    runHandler([&] { Form_QueryUnload(cancel, mode); });
    if (cancel != 0 && !forced) {
        return false;
    }
    cancel = 0;
    runHandler([&] { Form_Unload(cancel); });
    return cancel == 0 || forced;
}

bool Form::unload(int UnloadMode)
{
    if (m_unloading) {
        return true; // an unload hook unloading its own window again
    }
    if (m_loaded) {
        m_unloading = true;
        const bool closing = queryUnload(UnloadMode);
        m_unloading = false;
        if (!closing) {
            return false;
        }
    }
    m_loaded = false;
    const QPointer<Form> self(this);
    m_unloading = true; // closeEvent: the hooks have run
    close();
    if (self) {
        m_unloading = false;
        hide();
        finishModal();
        emit unloaded();
    }
    return true;
}

void Form::closeEvent(QCloseEvent *e)
{
    if (m_unloading || !m_loaded) {
        e->accept();
        return;
    }
    m_unloading = true;
    const bool closing = queryUnload(vbFormControlMenu);
    m_unloading = false;
    if (!closing) {
        e->ignore();
        return;
    }
    m_loaded = false;
    e->accept();
    finishModal();
    emit unloaded();
}

void Form::showModeless()
{
    load();
    if (!m_loaded) {
        return; // Form_Load unloaded the window
    }
    show();
    raise();
    activateWindow();
}

void Form::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
}

void Form::setDefaultButton(QAbstractButton *button)
{
    m_defaultButton = button;
}

bool Form::runHandler(const std::function<void()> &body)
{
    return runHandler(body, ErrorBox{});
}

bool Form::runHandler(const std::function<void()> &body, const ErrorBox &box)
{
    try {
        body();
        return true;
    } catch (const ModalStepAbandoned &) {
        // The session ended under the command's question: the window may be
        // gone with it, so nothing of it is touched any more.
        return false;
    } catch (...) {
        showFailure(std::current_exception(), box, caption());
        return false;
    }
}

bool Form::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        activate();
    }
    return QWidget::event(e);
}

void Form::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (lastActiveForm() == this) {
        lastActiveForm() = nullptr; // shown again, it is activated again
    }
    if (!e->spontaneous()) {
        finishModal(); // hiding a modal window returns control to its caller
    }
}

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_loaded) {
        runHandler([this] { Form_Resize(); });
    }
}

void Form::keyPressEvent(QKeyEvent *e)
{
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && e->key() == Qt::Key_Escape && m_cancelButton && m_cancelButton->isEnabled()
        && m_cancelButton->isVisible()) {
        m_cancelButton->click();
        return;
    }
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_defaultButton
        && m_defaultButton->isEnabled() && m_defaultButton->isVisible()
        && !takesEnter(focusWidget())) {
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::finishModal()
{
    if (m_modalLoop) {
        m_modalLoop->quit();
    }
}

// Modal hosts

void ModalHost::setShownModally(Form &form, bool modal)
{
    form.m_modal = modal;
}

void ModalHost::runModalLoop(Form &form, const std::function<void()> &inLoop)
{
    const QPointer<Form> guard(&form);
    QEventLoop loop;
    form.m_modalLoop = &loop;
    if (inLoop) {
        QTimer::singleShot(0, &loop, inLoop);
    }
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        form.m_modalLoop = nullptr;
    }
}

namespace {

// A modal window that was not placed by its caller opens over the window it
// belongs to (its owner, or the active window), inside that window's screen.
void placeOverOwner(Form &form)
{
    if (form.testAttribute(Qt::WA_Moved)) {
        return;
    }
    QWidget *owner
        = form.parentWidget() ? form.parentWidget()->window() : QApplication::activeWindow();
    if (!owner || owner == &form || !owner->isVisible()) {
        return;
    }
    // Take the size the window is about to show with: show() would size an
    // unsized window itself, after it was placed, and the centre would drift.
    if (!form.testAttribute(Qt::WA_Resized)) {
        form.adjustSize();
    }
    QRect place(QPoint(), form.frameGeometry().size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    form.move(place.topLeft());
}

} // namespace

void EventLoopModalHost::showModal(Form &form)
{
    if (form.isVisible()) {
        form.hide(); // a window shown modeless is shown again, modally
    }
    form.load();
    if (!form.isLoaded()) {
        return;
    }
    const QPointer<Form> guard(&form);
    setShownModally(form, true);
    form.setWindowModality(Qt::ApplicationModal);
    placeOverOwner(form);
    form.show();
    form.raise();
    form.activateWindow();
    if (form.isVisible()) {
        runModalLoop(form);
    }
    if (guard) {
        setShownModally(form, false);
        if (form.isVisible()) {
            form.hide();
        }
        form.setWindowModality(Qt::NonModal);
    }
}

void showModal(Form &form)
{
    modalStep([&] { modalHost().showModal(form); });
}

ModalHost &modalHost()
{
    ModalHost *h = installedHost();
    return h ? *h : eventLoopHost();
}

ModalHost *setModalHost(ModalHost *host)
{
    ModalHost *previous = installedHost();
    installedHost() = host;
    return previous;
}

} // namespace forms
