// The scripts' real-loop mode. While a RealLoops lives, every scripted step (a
// message or input box, a common dialog, a pop-up menu, a modal window) runs a
// real nested event loop, as the program's own dialogs do, and is answered from
// a timer a little later, as a user would answer it; meanwhile the program's
// own timers fire (the idle lock's among them). A step whose session ends under
// it (forms::abandonOpenModalSteps) returns at once, unanswered.
#pragma once

#include <functional>

namespace forms::test {

class RealLoops
{
public:
    // Each step is answered answerAfterMs after it opens.
    explicit RealLoops(int answerAfterMs = 25);
    ~RealLoops();
    RealLoops(const RealLoops &) = delete;
    RealLoops &operator=(const RealLoops &) = delete;

    // The mode in force, or none.
    static const RealLoops *current();
    int answerAfterMs() const { return m_answerAfterMs; }

    // For the scripts: runs a step's loop. whileOpen runs first, inside it; the
    // loop ends when the answer is due or the session ends under the step.
    void wait(const std::function<void()> &whileOpen) const;

private:
    int m_answerAfterMs;
    const RealLoops *m_previous = nullptr;
};

} // namespace forms::test
