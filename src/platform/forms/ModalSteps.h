// The modal steps of a command (message and input boxes, common dialogs,
// pop-up menus, modal windows) and the end of a session under them. A command
// that waits on a step holds the signed-in user's connection and window; when
// the session ends while the step is open (the idle lock logs the user off and
// the next one signs in), the step gives up as it returns, so the command does
// nothing more, and under nobody else's name.
#pragma once

#include <QtGlobal>

#include <exception>
#include <type_traits>

namespace forms {

// Thrown by a modal step that returns after the session it was opened in
// ended. The handler guards (Form::runHandler, guarded) and the application's
// last-resort guard take it without a message: the step's command just stops.
class ModalStepAbandoned : public std::exception
{
public:
    const char *what() const noexcept override;
};

// The count of session ends so far; a step takes it when it opens.
quint64 modalStepGeneration();
// Throws ModalStepAbandoned when a session ended since `openedAt`.
void endModalStep(quint64 openedAt);
// Ends the session under the steps now open: each throws ModalStepAbandoned
// when it returns, and the real message and input boxes still open close.
// Steps opened afterwards (the idle lock's own notice, the next sign-in) are not
// affected.
void abandonOpenModalSteps();

// Runs a step (the callable shows the box or window and returns its answer)
// and ends it: the answer, or ModalStepAbandoned.
template <class Step> auto modalStep(Step &&step)
{
    const quint64 openedAt = modalStepGeneration();
    if constexpr (std::is_void_v<decltype(step())>) {
        step();
        endModalStep(openedAt);
    } else {
        auto answer = step();
        endModalStep(openedAt);
        return answer;
    }
}

} // namespace forms
