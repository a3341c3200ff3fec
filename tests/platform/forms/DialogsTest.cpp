// The common dialog control over the dialog service, and the last-resort guard
// of the application object.
#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"
#include "support/QtPrinters.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"

#include <QEventLoop>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace forms;
using forms::test::DialogScript;
using forms::test::PromptScript;

namespace {

// Scripted answers are queued first and used up in the order given, while shown() keeps the
// request behind each dialog. That lets the test check both directions: what the control sends out
// and what it takes over from the answer.
TEST(CommonDialog, FileDialogsStartFromAndKeepTheControlsSettings)
{
    DialogScript dialogs;
    CommonDialog dlgOpen;
    dlgOpen.setDialogTitle(u"Save As"_s);
    dlgOpen.setFilter(u"Rich Text (*.rtf)|*.rtf|Pictures|*.bmp;*.jpg"_s);
    // FilterIndex counts from 1, but the request and the scripted answer count from 0. So 2 goes
    // out as 1, and the answers 1 and 0 read back as 2 and 1.
    dlgOpen.setFilterIndex(2);
    dlgOpen.setFileName(u"/tmp/result.rtf"_s);
    dialogs.expectSave(u"/data/chest.jpg"_s, 1).expectOpen(u"/data/other.rtf"_s, 0);

    ASSERT_TRUE(dlgOpen.ShowSave());
    EXPECT_EQ(dlgOpen.FileName(), u"/data/chest.jpg"_s);
    EXPECT_EQ(dlgOpen.FileTitle(), u"chest.jpg"_s);
    EXPECT_EQ(dlgOpen.FilterIndex(), 2);
    ASSERT_TRUE(dlgOpen.ShowOpen());
    EXPECT_EQ(dlgOpen.FilterIndex(), 1);

    ASSERT_EQ(dialogs.shown().size(), 2);
    const FileRequest &first = dialogs.shown().at(0).file;
    EXPECT_EQ(first.mode, FileRequest::Mode::Save);
    EXPECT_EQ(first.title, u"Save As"_s);
    // The first description already names its pattern and stays as it is. "Pictures" does not, so
    // its patterns are added in brackets, with spaces in place of the semicolons.
    EXPECT_EQ(first.filters, (QStringList{u"Rich Text (*.rtf)"_s, u"Pictures (*.bmp *.jpg)"_s}));
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.fileName, u"/tmp/result.rtf"_s);
    EXPECT_EQ(dialogs.shown().at(1).file.fileName, u"/data/chest.jpg"_s)
        << "the next use starts from the last choice";
}

TEST(CommonDialog, CancelIsFalseOrTheCancelErrorAndChangesNothing)
{
    DialogScript dialogs;
    CommonDialog dlg;
    dlg.setColor(Qt::red);
    // An empty optional stands for Cancel: two cancelled dialogs, one for each way of reporting,
    // then a choice of blue.
    dialogs.expectColor(std::nullopt).expectColor(std::nullopt).expectColor(QColor(Qt::blue));
    EXPECT_FALSE(dlg.ShowColor());
    dlg.setCancelError(true);
    try {
        dlg.ShowColor();
        // Reached only if ShowColor returns normally, so a missing exception cannot pass
        // unnoticed.
        ADD_FAILURE() << "a cancelled dialog with CancelError throws";
    } catch (const DialogCancelled &e) {
        EXPECT_EQ(e.number(), cdlCancel);
        EXPECT_STREQ(e.what(), "Cancel was selected.");
    }
    // Red must have survived both cancels before the third dialog replaces it with blue.
    EXPECT_EQ(dlg.Color(), QColor(Qt::red));
    EXPECT_TRUE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color(), QColor(Qt::blue));
    EXPECT_EQ(dialogs.shown().at(0).color, QColor(Qt::red)) << "the dialog opens on the colour";
}

TEST(CommonDialog, FontAndPrinterDialogs)
{
    DialogScript dialogs;
    CommonDialog dlg;
    QFont chosen(u"Liberation Serif"_s, 14);
    chosen.setBold(true);
    QPrinter printer;
    printer.setCopyCount(2);
    // The print answer accepts with 3 copies and the setup answer cancels. They must stand in the
    // order of the calls below.
    dialogs.expectFont(chosen).expectPrint(true, 3).expectPrinterSetup(false);

    ASSERT_TRUE(dlg.ShowFont());
    EXPECT_EQ(dlg.FontName(), u"Liberation Serif"_s);
    EXPECT_EQ(dlg.FontSize(), 14);
    EXPECT_TRUE(dlg.FontBold());
    EXPECT_FALSE(dlg.FontItalic());

    ASSERT_TRUE(dlg.ShowPrinter(printer));
    // The chosen count is written back into the caller's printer: it went in with 2 copies and
    // comes out with 3.
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_EQ(dialogs.shown().at(1).copies, 2) << "the dialog offers the printer's copies";
    // With this flag the same ShowPrinter call opens the setup dialog instead, which is recorded
    // as the third request.
    dlg.setFlags(cdlPDPrintSetup);
    EXPECT_FALSE(dlg.ShowPrinter(printer));
    EXPECT_EQ(dialogs.shown().at(2).kind, DialogScript::Kind::PrinterSetup);
}

TEST(CommonDialog, FiltersInQtsForm)
{
    struct Case
    {
        const char *name;
        QString filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"description already naming its pattern",
         u"Microsof Excel (*.xls)|*.xls"_s,
         {u"Microsof Excel (*.xls)"_s}},
        {"several patterns and pairs",
         u"Pictures|*.bmp;*.jpg|All Files|*.*"_s,
         {u"Pictures (*.bmp *.jpg)"_s, u"All Files (*.*)"_s}},
        {"no filter", QString(), {}},
        {"a description without its pattern", u"Text"_s, {}},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, since all the cases share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtFilters(c.filter), c.expected);
    }
}

// An event handler that forgot its guard: the exception escapes into the event
// loop, where the application's last-resort guard shows it, and the loop goes on.
TEST(LastResortGuard, AnUnguardedHandlerFailureIsShownAndTheProgramGoesOn)
{
    // The cast gives null if the tests run on another application class, and the assertion then
    // stops before the pointer is used.
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the tests run on the program's application object";
    // The application object outlives this test, so the count is compared with its value at the
    // start and not with 0.
    const int before = app->unexpectedErrors();

    // The click is handled from the event loop, as every click of the user is.
    QPushButton cmdSave(u"Save"_s);
    // The queued connection makes the lambda run from the event loop. With a direct one the
    // exception would leave click() in the test body and never pass through the application's
    // guard.
    QObject::connect(
        &cmdSave,
        &QPushButton::clicked,
        &cmdSave,
        [] { throw std::runtime_error("The slip number could not be read."); },
        Qt::QueuedConnection);
    PromptScript prompts;
    prompts.expect(u"The slip number could not be read."_s);

    QEventLoop loop;
    bool after = false;
    cmdSave.click();
    // Posted after the click's own queued call, so it is delivered after the failing handler. It
    // is also what ends the loop below.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            after = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    loop.exec();

    EXPECT_TRUE(after) << "the event after the failure was still delivered";
    EXPECT_EQ(app->unexpectedErrors(), before + 1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().icon(), vbCritical);
    EXPECT_EQ(prompts.shown().first().title, u"Radiology"_s);
}

} // namespace
