// Message and input boxes through the real dialogs: buttons, icon, default
// button, title and answers.
#include "platform/forms/MsgBox.h"

#include "ModalDriver.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace forms;
using forms::test::ModalDriver;

namespace {

// Puts the real dialogs in place for one test.
class RealDialogs : public ::testing::Test
{
protected:
    // setPromptService returns the service it replaces, which is kept so that the destructor can
    // put it back.
    RealDialogs()
        : m_previous(setPromptService(&m_dialogs))
    {}
    // The body runs before the members are destroyed, so the old service is back in place while
    // m_dialogs still exists.
    ~RealDialogs() override { setPromptService(m_previous); }

private:
    // Declared before m_previous because members are initialised in this order: m_dialogs must be
    // constructed before its address is handed over in the initialiser of m_previous.
    DialogPromptService m_dialogs;
    PromptService *m_previous;
};

Prompt messagePrompt(int style, const QString &title = u"Title"_s)
{
    Prompt p;
    p.prompt = u"Text"_s;
    p.title = title;
    p.buttons = style;
    return p;
}

// The box is only built and inspected, not shown, so this test needs neither the fixture nor a
// ModalDriver.
TEST(MsgBoxStyles, BuildTheBoxTheStyleNames)
{
    using SB = QMessageBox::StandardButton;
    struct Case
    {
        const char *name = nullptr;
        int style = 0;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        SB defaultButton = QMessageBox::NoButton;
    };
    // Each row gives a style and the buttons, icon and default button it must produce. A default
    // position beyond the last button counts as the first: vbDefaultButton3 with Yes and No
    // selects Yes.
    const Case cases[] = {
        {"OK only", vbOKOnly, SB::Ok, QMessageBox::NoIcon, SB::Ok},
        {"OK/Cancel, critical",
         vbOKCancel | vbCritical,
         SB::Ok | SB::Cancel,
         QMessageBox::Critical,
         SB::Ok},
        {"Abort/Retry/Ignore, third default",
         vbAbortRetryIgnore | vbDefaultButton3,
         SB::Abort | SB::Retry | SB::Ignore,
         QMessageBox::NoIcon,
         SB::Ignore},
        {"Yes/No/Cancel, exclamation, second default",
         vbYesNoCancel | vbExclamation | vbDefaultButton2,
         SB::Yes | SB::No | SB::Cancel,
         QMessageBox::Warning,
         SB::No},
        {"Yes/No, question, No default",
         vbYesNo | vbQuestion | vbDefaultButton2,
         SB::Yes | SB::No,
         QMessageBox::Question,
         SB::No},
        {"Retry/Cancel, information",
         vbRetryCancel | vbInformation,
         SB::Retry | SB::Cancel,
         QMessageBox::Information,
         SB::Retry},
        {"third default on a two-button box falls back to the first",
         vbYesNo | vbDefaultButton3,
         SB::Yes | SB::No,
         QMessageBox::NoIcon,
         SB::Yes},
        {"unknown bits ignored", vbYesNo | 4096, SB::Yes | SB::No, QMessageBox::NoIcon, SB::Yes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = DialogPromptService::buildMessageBox(messagePrompt(c.style), nullptr);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->icon(), c.icon);
        // Stops the test here, since the next line needs a real button to map back to its standard
        // value.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
        EXPECT_EQ(box->windowTitle(), u"Title"_s);
        EXPECT_EQ(box->text(), u"Text"_s);
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a prompt is never read as markup";
    }
}

TEST_F(RealDialogs, MsgBoxAnswersTheButtonPressed)
{
    struct Case
    {
        const char *name = nullptr;
        int style = 0;
        QMessageBox::StandardButton press = QMessageBox::NoButton;
        int answer = 0;
    };
    // Each of the seven answers appears once, paired with a style that contains its button;
    // otherwise button() would return null in the step below.
    const Case cases[] = {
        {"OK", vbOKOnly, QMessageBox::Ok, vbOK},
        {"Cancel", vbOKCancel, QMessageBox::Cancel, vbCancel},
        {"Abort", vbAbortRetryIgnore, QMessageBox::Abort, vbAbort},
        {"Retry", vbRetryCancel, QMessageBox::Retry, vbRetry},
        {"Ignore", vbAbortRetryIgnore, QMessageBox::Ignore, vbIgnore},
        {"Yes", vbYesNoCancel, QMessageBox::Yes, vbYes},
        {"No", vbYesNo, QMessageBox::No, vbNo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The driver must exist before MsgBox is called: the call blocks in the dialog's own event
        // loop, and only the driver's timer can press a button from there. It acts once, so each
        // row gets a new one.
        const ModalDriver driver([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // A failed ASSERT leaves only this lambda, not the test. The dialog then stays open
            // until the driver's poll limit hides it.
            ASSERT_NE(box, nullptr);
            box->button(c.press)->click();
        });
        EXPECT_EQ(MsgBox(u"Question?"_s, c.style, u"Caption"_s), c.answer);
        EXPECT_TRUE(driver.acted());
    }
}

TEST_F(RealDialogs, MsgBoxShowsTitleTextAndDefault)
{
    // Filled while the box is open and checked after MsgBox has returned, when the box is no
    // longer at hand.
    QString title;
    QString text;
    const ModalDriver driver([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->defaultButton()->click(); // Enter
    });
    // vbDefaultButton2 makes No the default of a Yes/No box, so clicking the default button must
    // answer vbNo. No title is passed, which is what the title check below relies on.
    EXPECT_EQ(MsgBox(u"Overwrite the result?"_s, vbYesNo | vbQuestion | vbDefaultButton2), vbNo);
    EXPECT_EQ(title, u"Radiology"_s) << "an empty title shows the program's title";
    EXPECT_EQ(text, u"Overwrite the result?"_s);
}

TEST_F(RealDialogs, EscapeAnswersCancelWhereTheBoxHasOne)
{
    struct Case
    {
        const char *name = nullptr;
        int style = 0;
        int answer = 0;
    };
    // Escape gives vbCancel where there is a Cancel button, even with Yes as the default. A box
    // with OK alone has no other way out, so Escape counts as OK.
    const Case cases[] = {
        {"OK/Cancel", vbOKCancel, vbCancel},
        {"Yes/No/Cancel", vbYesNoCancel | vbDefaultButton1, vbCancel},
        {"OK only", vbOKOnly, vbOK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ModalDriver driver([](QWidget *w) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent delivers before it returns, so the event may live on the stack.
            QCoreApplication::sendEvent(w, &esc);
        });
        EXPECT_EQ(MsgBox(u"Text"_s, c.style), c.answer);
    }
}

TEST_F(RealDialogs, InputBoxGivesTheTextOrEmptyOnCancel)
{
    QString shownDefault;
    QString shownTitle;
    {
        // The block ends this driver before the second dialog opens. Its timer may still be
        // running after the first dialog closes, and having acted already, it would count its
        // polls against the next dialog and could hide it.
        const ModalDriver driver([&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            // The default has to be read before setTextValue overwrites it.
            shownDefault = dialog->textValue();
            shownTitle = dialog->windowTitle();
            dialog->setTextValue(u"RAD-0042"_s);
            dialog->accept();
        });
        EXPECT_EQ(InputBox(u"Enter the request number"_s, u"Search"_s, u"RAD-"_s), u"RAD-0042"_s);
    }
    EXPECT_EQ(shownDefault, u"RAD-"_s);
    EXPECT_EQ(shownTitle, u"Search"_s);
    {
        const ModalDriver driver([](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(u"typed, then cancelled"_s);
            dialog->reject();
        });
        // Neither the typed text nor the default x survives a cancel; the answer is empty.
        EXPECT_EQ(InputBox(u"Enter the request number"_s, QString(), u"x"_s), QString());
    }
}

} // namespace
