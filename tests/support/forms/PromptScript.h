// A script for the message and input boxes of a test: the test queues the boxes
// it expects (their text, or a fragment of it, and the answer); every box shown
// is recorded with its prompt, title and buttons. A box the script does not
// expect, or expects later, fails the test with its text and gets its default
// answer, so a test never hangs on a dialog.
#pragma once

#include "platform/forms/MsgBox.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace forms::test {

class PromptScript : public PromptService
{
public:
    // Installs itself as the prompt service until destroyed.
    PromptScript();
    // Restores the previous service; fails the test for expected boxes never shown.
    ~PromptScript() override;
    PromptScript(const PromptScript &) = delete;
    PromptScript &operator=(const PromptScript &) = delete;

    // The next box is a message box with exactly this text; answer it so.
    PromptScript &expect(const QString &text, int answer = vbOK);
    // The next box is a message box whose text contains fragment.
    PromptScript &expectContaining(const QString &fragment, int answer = vbOK);
    // The next box is an input box whose prompt contains fragment; type text into
    // it and press OK.
    PromptScript &expectInput(const QString &fragment, const QString &typed);
    // ... and press Cancel.
    PromptScript &expectInputCancelled(const QString &fragment);
    // While the box expected last is open, before it is answered, this
    // happens (another window's timer, the idle lock). In the real-loop mode
    // (RealLoops.h) it runs inside the box's event loop.
    PromptScript &whileOpen(std::function<void()> action);

    // Every box shown while the script was installed, in order.
    const QList<Prompt> &shown() const { return m_shown; }
    // Their texts.
    QStringList texts() const;
    // Expected boxes not shown yet.
    int pending() const { return int(m_expected.size()); }

    int message(const Prompt &p) override;
    std::optional<QString> input(const Prompt &p) override;

private:
    struct Expected
    {
        Prompt::Kind kind = Prompt::Kind::Message;
        QString text;
        bool exact = true;
        int answer = vbOK;
        std::optional<QString> typed;
        std::function<void()> whileOpen;
    };
    // The expectation the box meets, taken off the queue; none (and a failure) else.
    std::optional<Expected> take(const Prompt &p);
    // The box stays open: its whileOpen action runs, and in the real-loop mode
    // a nested event loop runs until the answer is due.
    static void waitOpen(const Expected &e);

    QList<Expected> m_expected;
    QList<Prompt> m_shown;
    PromptService *m_previous = nullptr;
};

// A whole test program: a box, common dialog, pop-up menu or modal window shown
// while no script is installed fails the test instead of opening a real dialog,
// and so does one shown while a database transaction is open. Call once in main.
void installStrictDefaults();

} // namespace forms::test
