// The modal steps of a command (message and input boxes, common dialogs,
// pop-up menus, modal windows) and the end of a session under them. A command
// that waits on a step holds the signed-in user's connection and window; when
// the session ends while the step is open (the idle lock logs the user off and
// the next one signs in), the step gives up as it returns, so the command does
// nothing more, and under nobody else's name.
#pragma once

#include <QEventLoop>
#include <QtGlobal>

class QDialog;

#include <functional>
#include <type_traits>

namespace forms {

// Thrown by a modal step that returns after the session it was opened in
// ended. It is deliberately no std::exception: a command's own error handling
// (catch (const std::exception &)) must never take it for a failure to show and
// go on, writing or showing under the next employee. A catch (...) around a
// modal step throws it on (errorText() does so for every catch that shows the
// error). The handler guards (Form::runHandler, guarded) and the application's
// last-resort guard take it without a message: the step's command just stops.
class ModalStepAbandoned final
{
public:
    static const char *what() noexcept;
};

// The count of session ends so far.
quint64 modalStepGeneration();
// Opens a step: reports a step shown while a database transaction is open (see
// setTransactionStepReport) and gives the count of session ends so far.
quint64 openModalStep();
// Throws ModalStepAbandoned when a session ended since `openedAt`.
void endModalStep(quint64 openedAt);
// Ends the session under the steps now open: each throws ModalStepAbandoned
// when it returns, and the real message and input boxes, the real common
// dialogs (execStepDialog) and the step loops still open close. Steps opened afterwards (the idle lock's own notice, the
// next sign-in) are not affected.
void abandonOpenModalSteps();

// Runs a real dialog of a step (file, print, font, colour) until it is answered,
// and returns QDialog::Accepted or Rejected. While it is open the session's end
// rejects it (abandonOpenModalSteps), so it is never left open for the next
// employee. The dialog may be deleted while it runs (with the window it was
// shown over): the answer is then Rejected and the caller must not touch it
// again (hold it by QPointer).
int execStepDialog(QDialog &dialog);

// What happens when a step opens while a connection holds a transaction: the
// transaction, its locks and the other workstations' saves would wait on the
// user's answer. The program logs it; the tests fail. An empty report restores
// the log line. Returns the report it replaces.
std::function<void()> setTransactionStepReport(std::function<void()> report);

// A nested event loop that a step runs while it waits on its answer (the
// tests' real-loop mode): it returns when quit() is called, or when the
// session ends under it.
class StepLoop
{
public:
    StepLoop();
    ~StepLoop();
    StepLoop(const StepLoop &) = delete;
    StepLoop &operator=(const StepLoop &) = delete;
    void exec();
    void quit();
    QEventLoop &loop() { return m_loop; }

private:
    QEventLoop m_loop;
};

// Runs a step (the callable shows the box or window and returns its answer)
// and ends it: the answer, or ModalStepAbandoned.
template <class Step> auto modalStep(Step &&step)
{
    const quint64 openedAt = openModalStep();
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
