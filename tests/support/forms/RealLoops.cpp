// The scripts' real nested event loops.
#include "support/forms/RealLoops.h"

#include "platform/forms/ModalSteps.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace forms::test {

namespace {

// Keeps the RealLoops in force in one static pointer, which each new object saves and replaces and
// its destructor restores, so they nest and must end in reverse order.
const RealLoops *&installedLoops()
{
    static const RealLoops *loops = nullptr;
    return loops;
}

} // namespace

RealLoops::RealLoops(int answerAfterMs)
    : m_answerAfterMs(answerAfterMs)
    , m_previous(installedLoops())
{
    installedLoops() = this;
}

RealLoops::~RealLoops()
{
    installedLoops() = m_previous;
}

const RealLoops *RealLoops::current()
{
    return installedLoops();
}

void RealLoops::wait(const std::function<void()> &whileOpen) const
{
    StepLoop loop;
    if (whileOpen) {
        // A zero delay makes the action run once the loop is turning, not before it.
        QTimer::singleShot(0, &loop.loop(), [whileOpen] {
            try {
                whileOpen();
            } catch (const ModalStepAbandoned &) {
                // a step of its own ended with the session
            } catch (const std::exception &e) {
                ADD_FAILURE() << "an action while a step was open threw: " << e.what();
            }
        });
    }
    // The delay counts from here and not from the end of the action: with 25 ms, an action taking
    // 10 leaves 15.
    QTimer::singleShot(m_answerAfterMs, &loop.loop(), [&loop] { loop.quit(); });
    loop.exec();
}

} // namespace forms::test
