// A script for the modal windows of a test: for each window the test expects to
// be shown modally (by its class name or object name) it gives a step that sets
// controls, calls handlers and closes the window. The window is loaded and shown
// (offscreen) as the program would, the step runs, and showModal returns. A modal
// window with no step left fails the test and is closed; so does a step that
// leaves its window open.
#pragma once

#include "platform/forms/Form.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace forms::test {

class ModalScript : public ModalHost
{
public:
    using Step = std::function<void(Form &)>;

    // Installs itself as the modal host until destroyed.
    ModalScript();
    // Restores the previous host; fails the test for steps never used.
    ~ModalScript() override;
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // The next modal showing of a window of this class name or object name runs
    // step. Several steps for one name run in the order given.
    ModalScript &on(const QString &name, Step step);
    // While the window expected last is open, before its step runs, this
    // happens (the idle lock). In the real-loop mode (RealLoops.h) the window
    // runs a nested event loop and the step runs from a timer a little later,
    // unless the window was closed meanwhile.
    ModalScript &whileOpen(std::function<void()> action);
    // The same by the window's class: on<frmSearch>([](frmSearch &w) { ... }).
    template <class W, class F> ModalScript &on(F step)
    {
        return on(QString::fromLatin1(W::staticMetaObject.className()),
                  [step = std::move(step)](Form &f) { step(static_cast<W &>(f)); });
    }

    // Class names of the windows shown modally, in order.
    const QStringList &shown() const { return m_shown; }

    void showModal(Form &form) override;

private:
    struct Expected
    {
        QString name;
        Step step;
        std::function<void()> whileOpen;
    };
    void runStep(Form &form, const Expected &e);
    QList<Expected> m_steps;
    QStringList m_shown;
    ModalHost *m_previous = nullptr;
};

} // namespace forms::test
