// Scripted message and input boxes.
#include "support/forms/PromptScript.h"

#include "platform/forms/ModalSteps.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/RealLoops.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace forms::test {

namespace {

// Answers message and input boxes from a queue and reports as test failures the boxes that do not
// fit it. message() and input() both go through take(), which records the box and compares it with
// the head of the queue only; they then hold the box open in waitOpen() and return the queued
// answer. The two strict classes are the fallbacks set by installStrictDefaults(): a script
// created afterwards saves the strict prompt service as its previous one and puts it back when it
// is destroyed.
std::string describe(const Prompt &p)
{
    const QString kind = p.kind == Prompt::Kind::Input ? u"input box"_s : u"message box"_s;
    const QString text = kind % u" \""_s % p.prompt % u"\" (title \""_s % p.title % u"\", style "_s
                         % QString::number(p.buttons) % u')';
    return text.toStdString();
}

// Answers any box with a failure: installed when no script is.
class StrictPrompts : public PromptService
{
public:
    int message(const Prompt &p) override
    {
        ADD_FAILURE() << "a " << describe(p) << " was shown with no prompt script installed";
        return defaultAnswer(p);
    }
    std::optional<QString> input(const Prompt &p) override
    {
        ADD_FAILURE() << "an " << describe(p) << " was shown with no prompt script installed";
        return std::nullopt;
    }
};

// Only reports: the form is neither shown nor closed, and the modal call returns at once.
class StrictModals : public ModalHost
{
public:
    void showModal(Form &form) override
    {
        ADD_FAILURE() << "window " << form.metaObject()->className() << " \""
                      << form.caption().toStdString()
                      << "\" was shown modally with no modal script installed";
    }
};

} // namespace

PromptScript::PromptScript()
    : m_previous(setPromptService(this))
{}

PromptScript::~PromptScript()
{
    setPromptService(m_previous);
    for (const auto &e : std::as_const(m_expected)) {
        ADD_FAILURE() << "an expected box was never shown: \"" << e.text.toStdString() << '"';
    }
}

PromptScript &PromptScript::expect(const QString &text, int answer)
{
    // The values follow the order of Expected: kind, text, exact, answer, typed, whileOpen. Only
    // this method asks for an exact match.
    m_expected.append({Prompt::Kind::Message, text, true, answer, std::nullopt, {}});
    return *this;
}

PromptScript &PromptScript::expectContaining(const QString &fragment, int answer)
{
    m_expected.append({Prompt::Kind::Message, fragment, false, answer, std::nullopt, {}});
    return *this;
}

PromptScript &PromptScript::expectInput(const QString &fragment, const QString &typed)
{
    m_expected.append({Prompt::Kind::Input, fragment, false, vbOK, typed, {}});
    return *this;
}

PromptScript &PromptScript::expectInputCancelled(const QString &fragment)
{
    // input() never reads the answer; the missing typed text is what tells the caller of a Cancel.
    m_expected.append({Prompt::Kind::Input, fragment, false, vbCancel, std::nullopt, {}});
    return *this;
}

PromptScript &PromptScript::whileOpen(std::function<void()> action)
{
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "whileOpen() without an expected box";
        return *this;
    }
    m_expected.last().whileOpen = std::move(action);
    return *this;
}

QStringList PromptScript::texts() const
{
    QStringList out;
    for (const auto &p : m_shown) {
        out.append(p.prompt);
    }
    return out;
}

std::optional<PromptScript::Expected> PromptScript::take(const Prompt &p)
{
    // Recorded before any check, so shown() and texts() hold the unexpected boxes too.
    m_shown.append(p);
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected " << describe(p);
        return std::nullopt;
    }
    const Expected &next = m_expected.first();
    // An empty fragment is contained in every text, so it accepts whatever box of the right kind
    // comes next.
    const bool textMatches = next.exact ? p.prompt == next.text : p.prompt.contains(next.text);
    if (next.kind != p.kind || !textMatches) {
        ADD_FAILURE() << "unexpected " << describe(p) << "; the script expected "
                      << (next.kind == Prompt::Kind::Input ? "an input box with \""
                                                           : "a message box with \"")
                      << next.text.toStdString() << '"';
        // The expectation stays queued after a mismatch. With A and B queued, showing B fails, but
        // A followed by B is still answered.
        return std::nullopt;
    }
    // Taken off the queue before the box is answered, so a box shown by the whileOpen action meets
    // the next expectation and not this one again.
    return m_expected.takeFirst();
}

int PromptScript::message(const Prompt &p)
{
    const auto e = take(p);
    if (!e) {
        return defaultAnswer(p);
    }
    // An answer of vbOK to a box with only Yes and No would send the program down a path no user
    // could reach. The expectation is used up all the same, and its whileOpen action does not run.
    if (!answersOf(p.buttonSet()).contains(e->answer)) {
        ADD_FAILURE() << "the script answers " << e->answer << " to " << describe(p)
                      << ", which has no such button";
        return defaultAnswer(p);
    }
    waitOpen(*e);
    return e->answer;
}

void PromptScript::waitOpen(const Expected &e)
{
    if (const RealLoops *loops = RealLoops::current()) {
        loops->wait(e.whileOpen);
    } else if (e.whileOpen) {
        e.whileOpen();
    }
}

std::optional<QString> PromptScript::input(const Prompt &p)
{
    const auto e = take(p);
    if (!e) {
        return std::nullopt;
    }
    waitOpen(*e);
    return e->typed;
}

void installStrictDefaults()
{
    // Static, because the installed pointers are used long after this function has returned.
    static StrictPrompts prompts;
    static StrictModals modals;
    setPromptService(&prompts);
    setModalHost(&modals);
    installStrictDialogs();
    // A question inside an open transaction keeps its locks until answered:
    // every other workstation's save waits on the user.
    setTransactionStepReport([] {
        ADD_FAILURE() << "a box, dialog or modal window was shown while a database transaction"
                         " was open";
    });
}

} // namespace forms::test
