// Scripted modal windows.
#include "support/forms/ModalScript.h"

#include <gtest/gtest.h>

namespace forms::test {

ModalScript::ModalScript()
    : m_previous(setModalHost(this))
{}

ModalScript::~ModalScript()
{
    setModalHost(m_previous);
    for (const auto &step : std::as_const(m_steps)) {
        ADD_FAILURE() << "window " << step.first.toStdString() << " was never shown modally";
    }
}

ModalScript &ModalScript::on(const QString &name, Step step)
{
    m_steps.append({name, std::move(step)});
    return *this;
}

void ModalScript::showModal(Form &form)
{
    const QString className = QString::fromLatin1(form.metaObject()->className());
    m_shown.append(className);
    const auto it = std::find_if(m_steps.begin(), m_steps.end(), [&](const auto &s) {
        return s.first == className
               || (!form.objectName().isEmpty() && s.first == form.objectName());
    });
    if (it == m_steps.end()) {
        ADD_FAILURE() << "unexpected modal window " << className.toStdString() << " \""
                      << form.caption().toStdString() << '"';
        if (!form.unload()) {
            form.hide();
        }
        return;
    }
    const Step step = it->second;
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
    try {
        step(form);
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the step for " << className.toStdString() << " threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the step for " << className.toStdString() << " threw";
    }
    if (guard) {
        if (form.isVisible()) {
            ADD_FAILURE() << "the step for " << className.toStdString()
                          << " left the window open; a modal show returns only when it closes";
            form.hide();
        }
        setShownModally(form, false);
    }
    // The window under it becomes active again, as the window system would make it.
    if (before && before != guard && before->isVisible()) {
        before->activate();
    }
}

} // namespace forms::test
