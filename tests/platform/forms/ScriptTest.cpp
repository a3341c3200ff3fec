// The test scripts themselves: what they record, and that a box or window the
// test did not expect fails it instead of waiting for a user.
#include "platform/forms/Form.h"
#include "support/QtPrinters.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace forms;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The messages of the failures body records.
QStringList failuresOf(const std::function<void()> &body)
{
    ::testing::TestPartResultArray results;
    {
        // While this object lives, failures raised on this thread go into results instead of
        // failing the running test. The inner block ends it before the results are read, so the
        // normal reporter is back by then.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        body();
    }
    QStringList out;
    for (int i = 0; i < results.size(); ++i) {
        out.append(QString::fromUtf8(results.GetTestPartResult(i).message()));
    }
    return out;
}

// loads lets a step check that Form_Load has already run, and Valid carries a result out of the
// window. Q_OBJECT in a .cpp file needs the .moc include at the end.
class frmPicker : public Form
{
    Q_OBJECT
public:
    void Form_Load() override { ++loads; }
    int loads = 0;
    bool Valid = false;
};

TEST(PromptScript, AnswersInOrderAndRecordsEveryBox)
{
    PromptScript prompts;
    // Expectations are used up in the order given. One without an answer, like the second, is
    // answered with vbOK here.
    prompts.expect(u"Save this request?"_s, vbYes)
        .expectContaining(u"Please contact IT Department."_s)
        .expectInput(u"reason"_s, u"Patient left"_s)
        .expectInputCancelled(u"reason"_s);
    EXPECT_EQ(MsgBox(u"Save this request?"_s, vbYesNo | vbQuestion, u"Out-Patient"_s), vbYes);
    EXPECT_EQ(MsgBox(u"Unable to save. Please contact IT Department."_s, vbCritical), vbOK);
    EXPECT_EQ(InputBox(u"Enter the reason for cancelling"_s), u"Patient left"_s);
    EXPECT_EQ(InputBox(u"Enter the reason again"_s, u"T"_s, u"x"_s), QString());

    // The size is asserted first because at() must not be called with an index out of range.
    ASSERT_EQ(prompts.shown().size(), 4);
    EXPECT_EQ(prompts.shown().at(0).title, u"Out-Patient"_s);
    EXPECT_EQ(prompts.shown().at(0).buttons, vbYesNo | vbQuestion);
    // The second MsgBox call passed no title, so the record holds the program's title, not an
    // empty one.
    EXPECT_EQ(prompts.shown().at(1).title, u"Radiology"_s);
    EXPECT_EQ(prompts.shown().at(1).kind, Prompt::Kind::Message);
    EXPECT_EQ(prompts.shown().at(2).kind, Prompt::Kind::Input);
    EXPECT_EQ(prompts.texts().at(1), u"Unable to save. Please contact IT Department."_s);
    EXPECT_EQ(prompts.pending(), 0);
}

TEST(PromptScript, FailsOnBoxesItDoesNotExpect)
{
    // The macro wants exactly one failure containing the given text. The inner EXPECT_EQ must
    // therefore hold, as its own failure would be a second one.
    EXPECT_NONFATAL_FAILURE(
        {
            PromptScript prompts;
            EXPECT_EQ(MsgBox(u"Delete?"_s, vbYesNo | vbDefaultButton2), vbNo)
                << "an unexpected box gets its default answer";
        },
        "unexpected message box \"Delete?\"");
    // A box out of order fails; the expectation waits for its own box.
    const QStringList failures = failuresOf([] {
        PromptScript prompts;
        prompts.expect(u"Saved."_s);
        MsgBox(u"Not saved."_s);
        MsgBox(u"Saved."_s);
    });
    // One failure also proves that the second box met its expectation: had "Saved." been left
    // over, the script would have reported it as never shown.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(
        u"unexpected message box \"Not saved.\" (title \"Radiology\", style 0); the script "
        u"expected a message box with \"Saved.\""_s))
        << failures.first().toStdString();
    EXPECT_NONFATAL_FAILURE(
        {
            PromptScript prompts;
            prompts.expect(u"Saved."_s, vbYes);
            MsgBox(u"Saved."_s, vbOKOnly);
        },
        "which has no such button");
    // The failure comes when the script is destroyed, so the script has to live inside the block
    // being watched.
    EXPECT_NONFATAL_FAILURE(
        {
            PromptScript prompts;
            prompts.expect(u"Never shown"_s);
        },
        "an expected box was never shown: \"Never shown\"");
    // No PromptScript is alive here, so the call reaches the strict defaults that
    // StrictDefaults.cpp installs before the tests run.
    EXPECT_NONFATAL_FAILURE(MsgBox(u"No script"_s), "with no prompt script installed");
}

TEST(ModalScript, RunsTheStepOnTheLoadedWindow)
{
    frmPicker w;
    w.setObjectName(u"pickDoctor"_s);
    ModalScript modals;
    // The first step is chosen by window type, the second by object name, and each serves one
    // showing. A step must close its window, by unload() or hide(), for showModal to return.
    modals.on<frmPicker>([](frmPicker &f) {
        EXPECT_EQ(f.loads, 1);
        f.Valid = true;
        f.unload();
    });
    modals.on(u"pickDoctor"_s, [](Form &f) { f.hide(); });
    showModal(w);
    EXPECT_TRUE(w.Valid);
    showModal(w);
    // The record holds the class name, even though the object name is pickDoctor.
    EXPECT_EQ(modals.shown(), (QStringList{u"frmPicker"_s, u"frmPicker"_s}));
}

TEST(ModalScript, FailsOnWindowsItDoesNotExpectOrThatStayOpen)
{
    frmPicker w;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript modals;
            showModal(w);
        },
        "unexpected modal window frmPicker");
    // The script reports the window and also closes it, so showModal returns instead of blocking.
    EXPECT_FALSE(w.isVisible());
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript modals;
            modals.on<frmPicker>([](frmPicker &) {});
            showModal(w);
        },
        "left the window open");
    EXPECT_FALSE(w.isVisible());
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript modals;
            modals.on(u"frmOther"_s, [](Form &) {});
        },
        "window frmOther was never shown modally");
    EXPECT_NONFATAL_FAILURE(showModal(w), "with no modal script installed");
}

} // namespace

#include "ScriptTest.moc"
