// The window base: hooks, the error guard, modal showing and Esc/Enter buttons.
#include "platform/forms/Form.h"

#include "ModalDriver.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/ModalSteps.h"
#include "support/QtPrinters.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/RealLoops.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace forms;
using forms::test::ModalDriver;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// A small window played through its handlers.
class frmSample : public Form
{
    Q_OBJECT
public:
    explicit frmSample(QWidget *parent = nullptr)
        : Form(parent)
    {
        setCaption(u"Sample Entry"_s);
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        cmdSave = new QPushButton(u"&Save"_s, this);
        cmdClose = new QPushButton(u"&Close"_s, this);
        layout->addWidget(txtName);
        layout->addWidget(cmdSave);
        layout->addWidget(cmdClose);
        // The buttons lead to public handlers, so a test can call a handler directly or go through
        // the button with the same effect.
        connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
        connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
        setDefaultButton(cmdSave);
        setCancelButton(cmdClose);
    }

    void Form_Load() override
    {
        // Counted before the possible failure, so loads tells how often the hook was called and
        // not how often it succeeded.
        ++loads;
        if (failLoad) {
            throw std::runtime_error("the list could not be loaded");
        }
        if (unloadInLoad) {
            // Unloads the window from inside its own load, for the test of a modal window that
            // must then not be shown.
            unload();
        }
    }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int &Cancel, int UnloadMode) override
    {
        lastUnloadMode = UnloadMode;
        // With an empty name the second half is not evaluated and no question is asked, so tests
        // that leave the field empty need no scripted answer. Setting Cancel to 1 keeps the window
        // open.
        if (!txtName->text().isEmpty()
            && MsgBox(u"Discard the changes?"_s, vbYesNo | vbQuestion | vbDefaultButton2, caption())
                   == vbNo) {
            Cancel = 1;
        }
    }
    void Form_Unload(int &) override
    {
        // Reached only when the query did not cancel. It counts before throwing, so a failed
        // unload is counted as well.
        ++unloads;
        if (failUnload) {
            throw std::runtime_error("the log could not be written");
        }
    }

    void cmdSave_Click()
    {
        // The text in the field selects the kind of failure. saves goes up at the very end, so it
        // shows whether the action ran through.
        runHandler([this] {
            if (txtName->text() == u"db"_s) {
                throw db::Error(2627, u"RADIOLOGY..spRadio_Save"_s, u"Duplicate request number."_s);
            }
            if (txtName->text() == u"std"_s) {
                throw std::runtime_error("Disk full");
            }
            if (txtName->text() == u"other"_s) {
                // An int has no message to show, so the guard has to fall back on a text of its
                // own.
                throw 42;
            }
            ++saves;
        });
    }
    void cmdClose_Click() { unload(); }

    QLineEdit *txtName = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    int loads = 0;
    int activations = 0;
    int unloads = 0;
    int saves = 0;
    // Holds -1 until the query hook has run for the first time.
    int lastUnloadMode = -1;
    bool failLoad = false;
    bool failUnload = false;
    bool unloadInLoad = false;
};

TEST(FormErrorGuard, ShowsTheFailureUnderTheCaptionAndKeepsTheInput)
{
    struct Case
    {
        const char *name = nullptr;
        QString input;
        QString shown;
    };
    const Case cases[] = {
        {"database error: its description", u"db"_s, u"Duplicate request number."_s},
        {"std::exception: its text", u"std"_s, u"Disk full"_s},
        {"anything else", u"other"_s, u"Unknown error"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmSample w;
        PromptScript prompts;
        // Queued before the handler runs, because the box asks for its answer in the middle of
        // cmdSave_Click.
        prompts.expect(c.shown);
        w.txtName->setText(c.input);
        w.cmdSave_Click();
        ASSERT_EQ(prompts.shown().size(), 1);
        // Without an ErrorBox of its own, the handler's failure is shown under the window's
        // caption.
        EXPECT_EQ(prompts.shown().first().title, u"Sample Entry"_s);
        EXPECT_EQ(prompts.shown().first().icon(), vbCritical);
        EXPECT_EQ(prompts.shown().first().buttonSet(), vbOKOnly);
        EXPECT_EQ(w.saves, 0) << "the action stops at the failure";
        EXPECT_EQ(w.txtName->text(), c.input) << "the user's input stays";
    }
}

TEST(FormErrorGuard, ReportsSuccessAndHonoursACustomBox)
{
    frmSample w;
    PromptScript prompts;
    // True means the handler ran to its end. No answer is queued, since no box is due.
    EXPECT_TRUE(w.runHandler([] {}));
    prompts.expect(u"Check_IfHMO Disk full. Please contact IT Department."_s);
    // The shown text is the prefix, the error and the suffix joined as they are, so the blank and
    // the full stop have to be part of the strings.
    ErrorBox box;
    box.prefix = u"Check_IfHMO "_s;
    box.suffix = u". Please contact IT Department."_s;
    box.buttons = vbOKOnly | vbExclamation;
    box.title = QString();
    EXPECT_FALSE(w.runHandler([] { throw std::runtime_error("Disk full"); }, box));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"Radiology"_s) << "an empty title: the program's";
    EXPECT_EQ(prompts.shown().first().icon(), vbExclamation);

    prompts.expect(u"Disk full"_s);
    // The free function gives the same protection where there is no window to supply a caption.
    EXPECT_FALSE(guarded([] { throw std::runtime_error("Disk full"); }, ErrorBox{}));
}

TEST(FormLifecycle, LoadsOnShowAndUnloadsOnClose)
{
    frmSample w;
    ModalScript modals;
    // The step is queued first and runs while showModal has the window open. It has to close the
    // window itself, and its checks describe the state in between.
    modals.on<frmSample>([](frmSample &f) {
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.isShownModally());
        EXPECT_TRUE(f.isVisible());
        f.cmdClose_Click();
    });
    showModal(w);
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(w.activations, 1);
    EXPECT_EQ(w.unloads, 1);
    // unload() without an argument reports that the program's own code asked for it.
    EXPECT_EQ(w.lastUnloadMode, vbFormCode);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isShownModally());

    // Shown again: loaded again.
    modals.on(u"frmSample"_s, [](Form &f) { f.unload(); });
    showModal(w);
    EXPECT_EQ(w.loads, 2);
    EXPECT_EQ(modals.shown(), (QStringList{u"frmSample"_s, u"frmSample"_s}));
}

TEST(FormLifecycle, ActivatesWhenAnotherWindowClosesButNotAfterABox)
{
    frmSample list;
    frmSample viewer;
    // Both windows are of the same class, so the viewer needs its own name for its step to be told
    // apart from the list's.
    viewer.setObjectName(u"viewer"_s);
    ModalScript modals;
    PromptScript prompts;
    modals.on(u"viewer"_s, [](Form &f) { f.unload(); });
    modals.on<frmSample>([&](frmSample &f) {
        // Being shown gives the first activation. The box adds none, and the viewer's closing
        // makes it 2.
        EXPECT_EQ(f.activations, 1);
        prompts.expect(u"Saved."_s);
        MsgBox(u"Saved."_s);
        EXPECT_EQ(f.activations, 1) << "closing a message box activates nothing";
        showModal(viewer);
        EXPECT_EQ(f.activations, 2) << "closing the viewer activates the list again";
        f.unload();
    });
    showModal(list);
    EXPECT_EQ(viewer.activations, 1);
}

TEST(FormLifecycle, QueryUnloadCanKeepTheWindowOpen)
{
    frmSample w;
    PromptScript prompts;
    w.showModeless();
    w.txtName->setText(u"unsaved"_s);

    prompts.expect(u"Discard the changes?"_s, vbNo);
    // The query hook sets Cancel, so unload stops there and returns false. Form_Unload is not
    // reached and unloads stays 0.
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.unloads, 0);

    // The close box goes through the same question.
    prompts.expect(u"Discard the changes?"_s, vbNo);
    // close() asks the same hook but passes another reason, so the hook can tell the close box
    // from a call in code.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.lastUnloadMode, vbFormControlMenu);
    EXPECT_TRUE(w.isVisible());

    prompts.expect(u"Discard the changes?"_s, vbYes);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.unloads, 1);
}

TEST(FormLifecycle, FailingHooksAreShownAndNeitherTrapNorHideTheWindow)
{
    {
        frmSample w;
        w.failLoad = true;
        PromptScript prompts;
        prompts.expect(u"the list could not be loaded"_s);
        w.showModeless();
        EXPECT_TRUE(w.isVisible()) << "a failed load still shows the window";
        // The field is empty, so the query asks nothing and the window goes without a further
        // prompt.
        w.unload();
    }
    {
        frmSample w;
        w.failUnload = true;
        PromptScript prompts;
        w.showModeless();
        prompts.expect(u"the log could not be written"_s);
        // The hook's error is shown but does not act as a refusal; otherwise the user could not
        // get rid of the window.
        EXPECT_TRUE(w.unload()) << "a failing unload hook still closes the window";
        EXPECT_FALSE(w.isVisible());
    }
}

// The end of a session (the idle lock) under a command waiting on its modal
// step: the step gives up as it returns, so the command does nothing more and
// no error is shown; a step opened afterwards answers as usual. The session's
// end unloads windows with its own reason.
TEST(FormModalSteps, ACommandWhoseSessionEndedUnderItsStepStopsWithoutAWord)
{
    frmSample owner;
    frmSample dialog;
    dialog.setObjectName(u"dialog"_s);
    PromptScript prompts;
    ModalScript modals;
    // Plays the session's end while the dialog is open. The open steps are marked first and the
    // dialog is unloaded after that, so showModal finds the mark when it returns.
    modals.on(u"dialog"_s, [](Form &f) {
        abandonOpenModalSteps();
        f.unload();
    });
    bool wentOn = false;
    // The result is false as for a failure, although nothing is shown, so a caller can tell that
    // the command did not finish.
    EXPECT_FALSE(owner.runHandler([&] {
        showModal(dialog);
        wentOn = true;
    }));
    EXPECT_FALSE(wentOn);
    EXPECT_TRUE(prompts.shown().isEmpty()) << "no error box";

    // The mark applied to the steps open at that time. A new box gets its scripted answer as
    // usual.
    prompts.expect(u"Save?"_s, vbYes);
    EXPECT_EQ(MsgBox(u"Save?"_s, vbYesNo), vbYes);

    owner.showModeless();
    // The reason passed to unload reaches the query hook unchanged.
    EXPECT_TRUE(owner.unload(vbAppWindows));
    EXPECT_EQ(owner.lastUnloadMode, vbAppWindows);
}

// However a command guards the step it waits on, the session's end under the
// step stops it: an ordinary error catch does not take the end for a failure
// (which would show it to the next employee and let the command go on writing),
// and a catch-all that shows its error throws it on. With real nested event
// loops the box's loop returns at once when the session ends under it.
TEST(FormModalSteps, AnOrdinaryCatchNeverTakesTheSessionsEnd)
{
    struct Case
    {
        const char *name;
        // Takes the step to run and a flag to set if its catch block was entered.
        std::function<void(const std::function<void()> &, bool &)> guard;
    };
    const Case cases[] = {
        {"catch of std::exception",
         [](const std::function<void()> &step, bool &caught) {
             try {
                 step();
             } catch (const std::exception &) {
                 caught = true;
             }
         }},
        {"catch-all that shows the error",
         [](const std::function<void()> &step, bool &caught) {
             try {
                 step();
             } catch (...) {
                 caught = true;
                 // Whatever this line does with the session's end, the error must not appear as a
                 // second box; the check of prompts.texts() below allows the question alone.
                 MsgBox(errorText(std::current_exception()));
             }
         }},
    };
    for (const bool realLoops : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (realLoops ? ", real loops" : ""));
            // Filled for the second round only, and destroyed at the end of each pass, so one
            // case's loops do not reach into the next.
            std::optional<forms::test::RealLoops> loops;
            if (realLoops) {
                loops.emplace(60000);
            }
            frmSample owner;
            PromptScript prompts;
            // The answer is Yes, but the session ends while the box is open, so the command must
            // not get to act on that Yes.
            prompts.expect(u"Print the slip?"_s, vbYes).whileOpen([] { abandonOpenModalSteps(); });
            bool caught = false;
            bool wentOn = false;
            QElapsedTimer clock;
            clock.start();
            // The guard under test sits inside runHandler, as in a real command. If it swallowed
            // the session's end, wentOn would be set and the result would be true.
            EXPECT_FALSE(owner.runHandler([&] {
                c.guard([] { MsgBox(u"Print the slip?"_s, vbYesNo); }, caught);
                wentOn = true;
            }));
            // Elapsed time is in milliseconds, so a box loop that stays open for 30 seconds or
            // more fails the test.
            EXPECT_LT(clock.elapsed(), 30000) << "the box's loop ended with the session";
            EXPECT_FALSE(wentOn);
            EXPECT_EQ(prompts.texts(), QStringList{u"Print the slip?"_s}) << "no error box";
            // The session's end is not a std::exception, so this catch must not see it. A
            // catch-all does see it, which is why the flag is checked for the first guard alone.
            if (std::string(c.name) == "catch of std::exception") {
                EXPECT_FALSE(caught);
            }
        }
    }
}

// A box, dialog or modal window shown while a connection holds a transaction
// would keep the transaction and its locks until the user answers: it is
// reported. Before the transaction, after it ends (committed, rolled back, its
// connection closed) and on another connection's free turn it is not.
TEST(FormModalSteps, NoQuestionInsideAWriteTransactionIsLetPass)
{
    int reports = 0;
    // The report function is shared by the whole program. The old one is kept here and put back at
    // the end, since it would otherwise go on counting into a local variable that is gone.
    const auto previous = setTransactionStepReport([&] { ++reports; });
    const auto c = db::Connection::openInMemory();
    PromptScript prompts;
    const auto ask = [&](const QString &when, int expected) {
        SCOPED_TRACE(when.toStdString());
        prompts.expect(when);
        // Reset before each question, so the expected number belongs to this one box.
        reports = 0;
        MsgBox(when);
        EXPECT_EQ(reports, expected);
    };
    ask(u"before any transaction"_s, 0);
    {
        db::Transaction tx(*c);
        ask(u"inside a transaction"_s, 1);
        {
            db::Transaction inner(*c);
            // The inner commit ends the inner level alone. The outer transaction still holds its
            // locks, so the next question is reported again.
            inner.commit();
        }
        ask(u"after an inner one ended, the outer still open"_s, 1);
        tx.commit();
    }
    ask(u"after the commit"_s, 0);
    {
        // Leaves its block without a commit, which rolls it back.
        db::Transaction tx(*c);
    }
    ask(u"after the rollback"_s, 0);
    {
        const auto other = db::Connection::openInMemory();
        db::Transaction tx(*other);
        // Closing the connection ends its transaction although the Transaction object is still
        // alive, so the box below must not be counted.
        other->close();
        ask(u"after its connection closed"_s, 0);
    }
    setTransactionStepReport(previous);
}

// Replaces the modal host with the one that runs real event loops for the length of a test, then
// puts the previous one back.
class RealModalHost : public ::testing::Test
{
protected:
    RealModalHost()
        : m_previous(setModalHost(&m_host))
    {}
    ~RealModalHost() override { setModalHost(m_previous); }

private:
    // Declared before m_previous because members are built in this order: the host has to exist
    // when its address is handed over. The destructor's body puts the old host back before this
    // member is destroyed.
    EventLoopModalHost m_host;
    ModalHost *m_previous;
};

TEST_F(RealModalHost, ShowModalReturnsWhenTheWindowClosesOrHides)
{
    frmSample w;
    bool modalWhileShown = false;
    {
        // showModal does not return until the window is gone, so the closing has to come from the
        // driver, which acts while the modal loop is running.
        const ModalDriver driver([&](QWidget *active) {
            modalWhileShown = active == &w && w.isShownModally();
            w.cmdClose_Click();
        });
        showModal(w);
        EXPECT_TRUE(driver.acted());
    }
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.unloads, 1);
    // Modality is taken back afterwards, so the same window could later be shown without blocking
    // the others.
    EXPECT_EQ(w.windowModality(), Qt::NonModal);

    // Hiding (not unloading) also returns, and the window stays loaded.
    {
        // hide() ends the modal show without the unload hooks, so unloads stays at 1 from the
        // first round.
        const ModalDriver driver([&](QWidget *) { w.hide(); });
        showModal(w);
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.unloads, 1);
}

// A modal window opens over its owner, not where the window manager puts new
// windows; one its caller placed stays where it was put.
TEST_F(RealModalHost, AModalWindowOpensOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    // Taken from the frame and not the client area, to match how the modal window is measured
    // below.
    const QPoint ownerCentre = owner.frameGeometry().center();
    for (const bool placedByCaller : {false, true}) {
        SCOPED_TRACE(placedByCaller);
        frmSample w;
        w.setParent(&owner, Qt::Window);
        if (placedByCaller) {
            w.move(10, 20);
        }
        QPoint centre;
        QPoint topLeft;
        {
            // The positions are read while the window is open and before it is closed, since they
            // are wanted as the user would see them.
            const ModalDriver driver([&](QWidget *) {
                centre = w.frameGeometry().center();
                topLeft = w.pos();
                w.cmdClose_Click();
            });
            showModal(w);
        }
        if (placedByCaller) {
            EXPECT_EQ(topLeft, QPoint(10, 20));
        } else {
            // The horizontal and vertical distances together may be up to 4 pixels, which leaves
            // room for rounding when the window is centred.
            EXPECT_LE((centre - ownerCentre).manhattanLength(), 4)
                << centre.x() << "," << centre.y();
        }
    }
}

TEST_F(RealModalHost, AWindowDeletedOnCloseEndsItsModalShow)
{
    // The guarded pointer turns null when the window is destroyed, which is how the last line sees
    // the deletion.
    QPointer<frmSample> w = new frmSample;
    w->setAttribute(Qt::WA_DeleteOnClose);
    const ModalDriver driver([&](QWidget *) { w->cmdClose_Click(); });
    showModal(*w);
    // Delete on close is a posted, deferred deletion. No event loop is running in the test at this
    // point, so the event has to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(RealModalHost, AWindowThatUnloadsInItsLoadIsNotShown)
{
    frmSample w;
    w.unloadInLoad = true;
    showModal(w); // the real host: returns at once, no loop, nothing shown
    EXPECT_EQ(w.loads, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isLoaded());
}

TEST(FormKeys, EscPressesTheCancelButtonAndEnterTheDefault)
{
    frmSample w;
    w.showModeless();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the window itself, which passes it on to its default button; that button's
    // handler raises saves to 1.
    QCoreApplication::sendEvent(&w, &enter);
    EXPECT_EQ(w.saves, 1);

    // A multi-line box keeps Enter for itself.
    auto *notes = new QTextEdit(&w);
    // A child added to a window that is already visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    notes->show();
    notes->setFocus();
    // The key is sent to the window again, not to the box. The window has to notice that the box
    // has the focus and leave the default button alone.
    QCoreApplication::sendEvent(&w, &enter);
    EXPECT_EQ(w.saves, 1);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc presses Close, which unloads the window. The name is empty, so no question comes in
    // between.
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
}

} // namespace

#include "FormTest.moc"
