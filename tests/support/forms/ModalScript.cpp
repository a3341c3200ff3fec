// Scripted modal windows.
#include "support/forms/ModalScript.h"

#include "platform/forms/ModalSteps.h"
#include "support/forms/RealLoops.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace forms::test {

// Plays the modal host for a test: showModal() finds a queued step for the window, shows the
// window and lets the step close it. on() queues steps and whileOpen() attaches an action to the
// one queued last. With a RealLoops in force the step runs from a timer inside the modal loop,
// otherwise it is called directly. The previous host is saved here and put back by the destructor,
// so nested scripts must end in reverse order.
ModalScript::ModalScript()
    : m_previous(setModalHost(this))
{}

ModalScript::~ModalScript()
{
    setModalHost(m_previous);
    for (const auto &step : std::as_const(m_steps)) {
        ADD_FAILURE() << "window " << step.name.toStdString() << " was never shown modally";
    }
}

ModalScript &ModalScript::on(const QString &name, Step step)
{
    m_steps.append({name, std::move(step), {}});
    return *this;
}

ModalScript &ModalScript::whileOpen(std::function<void()> action)
{
    if (m_steps.isEmpty()) {
        ADD_FAILURE() << "whileOpen() without an expected window";
        return *this;
    }
    m_steps.last().whileOpen = std::move(action);
    return *this;
}

void ModalScript::showModal(Form &form)
{
    const QString className = QString::fromLatin1(form.metaObject()->className());
    m_shown.append(className);
    // The search goes by name and not by position: with steps for A and B queued, B may be shown
    // first and A stays queued. The check for an empty object name keeps a step with an empty name
    // from matching every unnamed window.
    const auto it = std::find_if(m_steps.begin(), m_steps.end(), [&](const auto &s) {
        return s.name == className || (!form.objectName().isEmpty() && s.name == form.objectName());
    });
    if (it == m_steps.end()) {
        ADD_FAILURE() << "unexpected modal window " << className.toStdString() << " \""
                      << form.caption().toStdString() << '"';
        if (!form.unload()) {
            form.hide();
        }
        return;
    }
    // Copied and erased before the step runs, because a step may show another modal window, which
    // changes m_steps and would leave the iterator dangling.
    const Expected expected = *it;
    m_steps.erase(it);

    const QPointer<Form> guard(&form);
    const QPointer<Form> before(Form::activeForm());
    setShownModally(form, true);
    form.load();
    if (!form.isLoaded()) {
        setShownModally(form, false);
        return; // Form_Load unloaded the window: it is never shown
    }
    form.show();
    form.activate();
    if (const RealLoops *loops = RealLoops::current()) {
        runModalLoop(form, [this, guard, expected, delay = loops->answerAfterMs()] {
            if (expected.whileOpen) {
                expected.whileOpen();
            }
            QTimer::singleShot(delay, guard.data(), [this, guard, expected] {
                // Closed meanwhile (the session ended under it): nobody answers.
                if (guard && guard->isVisible() && guard->isShownModally()) {
                    runStep(*guard, expected);
                }
            });
        });
    } else {
        if (expected.whileOpen) {
            expected.whileOpen();
        }
        // An action that closed the window leaves nothing to answer, so the step is skipped;
        // without an action the step runs even if the form is not visible.
        if (guard && (guard->isVisible() || !expected.whileOpen)) {
            runStep(form, expected);
        }
    }
    if (guard) {
        setShownModally(form, false);
    }
    // The window under it becomes active again, as the window system would make it.
    if (before && before != guard && before->isVisible()) {
        before->activate();
    }
}

void ModalScript::runStep(Form &form, const Expected &e)
{
    const QPointer<Form> guard(&form);
    try {
        e.step(form);
    } catch (const ModalStepAbandoned &) {
        // a step of the window's own ended with the session
    } catch (const std::exception &ex) {
        ADD_FAILURE() << "the step for " << e.name.toStdString() << " threw: " << ex.what();
    } catch (...) {
        ADD_FAILURE() << "the step for " << e.name.toStdString() << " threw";
    }
    // The step may have destroyed the form, so only the guard is asked from here on.
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the step for " << e.name.toStdString()
                      << " left the window open; a modal show returns only when it closes";
        guard->hide();
    }
}

} // namespace forms::test
