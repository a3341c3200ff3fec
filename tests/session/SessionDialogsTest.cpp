// The file, print, font and colour dialogs of the program at the end of a
// session: the real dialogs (Qt's own) open in running event loops, the
// employee walks away from each, the idle lock comes from its own timer and
// the next employee signs in. Every dialog the program can open is in one
// table these tests walk.
#include "SessionEndFixture.h"
#include "buildfiles/frmInterpretBuild.h"
#include "data/frmReport.h"
#include "data/frmSearch.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RegisteredWindows.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/ReportViewer.h"
#include "platform/store/Settings.h"
#include "reports/frmDateRange.h"
#include "results/spelling/frmSpellCheckOptions.h"
#include "session/frmColorScheme.h"
#include "settings/frmSetup.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/RealLoops.h"
#include "worklist/frmStatusPatientList.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using forms::test::RealDialogs;
using forms::test::RealLoops;

namespace {

using sessionendtest::kIdleNotice;
using sessionendtest::SessionEndWritten;

// A file, print, font or colour dialog of the program on the screen.
QDialog *dialogOnScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = qobject_cast<QDialog *>(w);
        if (d && d->isVisible()
            && (qobject_cast<QFileDialog *>(d) || qobject_cast<QPrintDialog *>(d)
                || qobject_cast<QPageSetupDialog *>(d) || qobject_cast<QColorDialog *>(d)
                || qobject_cast<QFontDialog *>(d))) {
            return d;
        }
    }
    return nullptr;
}

// The employee at a real dialog: walks away once it is open. Whatever of it
// is still on the screen after the next employee signed in, that employee
// answers as a user would: a picture that exists is opened, a file not yet
// written is saved, Print is pressed.
class AtTheDialog
{
public:
    AtTheDialog(std::function<QString()> employee,
                QString leaving,
                QString next,
                std::function<void()> walkAway,
                QString pictureAnswer,
                QString fileAnswer)
        : m_employee(std::move(employee))
        , m_leaving(std::move(leaving))
        , m_next(std::move(next))
        , m_walkAway(std::move(walkAway))
        , m_pictureAnswer(std::move(pictureAnswer))
        , m_fileAnswer(std::move(fileAnswer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(3);
    }
    bool opened() const { return m_opened; }
    bool leftOpen() const { return m_leftOpen; }
    QString kind() const { return m_kind; }

private:
    void look()
    {
        QDialog *dialog = dialogOnScreen();
        if (!dialog) {
            return;
        }
        const QString employee = m_employee();
        if (employee == m_leaving) {
            if (!m_opened) {
                m_opened = true;
                m_kind = QString::fromLatin1(dialog->metaObject()->className());
                m_walkAway();
            }
            return;
        }
        if (employee != m_next) {
            return; // the sign-in is under way
        }
        m_leftOpen = true;
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            files->selectFile(files->acceptMode() == QFileDialog::AcceptOpen ? m_pictureAnswer
                                                                             : m_fileAnswer);
        }
        dialog->accept();
    }

    std::function<QString()> m_employee;
    QString m_leaving;
    QString m_next;
    std::function<void()> m_walkAway;
    QString m_pictureAnswer;
    QString m_fileAnswer;
    QTimer m_poll;
    bool m_opened = false;
    bool m_leftOpen = false;
    QString m_kind;
};

class SessionDialogsTest : public sessionendtest::SessionEndFixture
{
protected:
    // One road to a dialog: the window, its dialog control (by object name)
    // and what the employee presses to open the dialog.
    struct Road
    {
        const char *window;
        const char *control;
        const char *command;
        // Opens the window and presses the command.
        std::function<void(SessionDialogsTest &)> press;
        // The boxes and windows on the way to the dialog, before the lock's.
        std::function<void(ModalScript &, PromptScript &)> before = {};
    };

    struct Walked
    {
        bool opened = false;
        bool leftOpen = false;
        QString kind;
    };

    static const QList<Road> &roads();

    // The road walked as the radiologist 2001, who walks away from its dialog;
    // the clerk 1001 signs in after the lock.
    Walked walk(const Road &road)
    {
        db().execute(u"DELETE FROM radiology.tbCTResult"_s);
        db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
        db().execute(u"DELETE FROM patient_data.tbMaster WHERE HospNum = 'H78'"_s);
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        db().execute(u"DELETE FROM radiology.tbRadiology_UserLogin"_s);
        QFile::remove(answerFile());
        QFile::remove(m_printed.pdf());
        m_main = std::make_unique<frmMain>();
        m_main->endProgram = [this](int) { ++m_ends; };
        startAs(u"2001"_s);
        addCtRequest();
        RealLoops loops;
        RealDialogs dialogs;
        armIdleLock();
        Walked walked;
        {
            PromptScript prompts;
            ModalScript modals;
            if (road.before) {
                road.before(modals, prompts);
            }
            prompts.expectContaining(kIdleNotice);
            modals.on(u"LoginDialog"_s, nextSignsIn(u"1001"_s, u"2001"_s));
            AtTheDialog at([this] { return employee(); },
                           u"2001"_s,
                           u"1001"_s,
                           [this] { walkAway(); },
                           pictureFile(),
                           answerFile());
            road.press(*this);
            // The lock comes from its own timer while the program waits.
            waitFor([this] { return employee() == u"1001"_s; });
            waitFor([] { return false; }, 100); // the next employee at the screen
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(prompts.pending(), 0);
            walked = {at.opened(), at.leftOpen(), at.kind()};
        }
        EXPECT_TRUE(walked.opened) << "the dialog was never shown";
        EXPECT_FALSE(walked.leftOpen)
            << "a " << walked.kind.toStdString() << " was left open for the next employee";
        EXPECT_EQ(dialogOnScreen(), nullptr);
        EXPECT_EQ(employee(), u"1001"_s);
        EXPECT_EQ(loadedWindows(), QStringList());
        EXPECT_FALSE(QFile::exists(answerFile())) << "a file was written after the lock";
        sessionendtest::expectNothingWrittenSince(m_atTheLock, written(u"2001"_s));
        const SessionEndWritten next = written(u"1001"_s);
        EXPECT_EQ(next.audits, 0);
        EXPECT_FALSE(next.trail.contains(u"Click"_s)) << next.trail.toStdString();
        return walked;
    }

    // Runs the event loop until the condition holds (or a generous limit).
    static void waitFor(const std::function<bool()> &done, int limitMs = 5000)
    {
        QEventLoop wait;
        QTimer::singleShot(limitMs, &wait, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (done()) {
                wait.quit();
            }
        });
        poll.start(5);
        wait.exec();
    }

    // What the next employee chooses in a file dialog left open: a picture
    // that exists (for the dialogs that open one), a name not yet written.
    QString answerFile() const { return m_files.filePath(u"answer.bmp"_s); }
    QString pictureFile() const { return m_files.filePath(u"picture.bmp"_s); }

    void SetUp() override
    {
        SessionEndFixture::SetUp();
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(pictureFile());
    }

    // A window of the program, opened as its launcher opens it, or as the
    // window that owns it makes it.
    template <class W> W &openWindow(const QString &name)
    {
        std::unique_ptr<forms::Form> w
            = forms::isWindowRegistered(name) ? forms::createWindow(name) : std::make_unique<W>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->showModeless();
        QApplication::setActiveWindow(w.get());
        return *qobject_cast<W *>(w.release());
    }

    // The reading typed in the CT request's result window, the command pressed.
    void inResultWindow(const std::function<void(frmResultEntry &)> &command)
    {
        QPointer<frmResultEntry> entry = openCtResult(u"X"_s);
        ASSERT_TRUE(entry && entry->isLoaded());
        typeReading(*entry, u"Reading typed before the lock."_s);
        // The radiologist works in the window: the dialogs open over it.
        QApplication::setActiveWindow(entry);
        // As the window's own buttons and keys run their commands.
        entry->runHandler([&] { command(*entry); });
    }

    // The reading verified and printed to the viewer (press), where the
    // viewer's command is pressed (before).
    void verifyAndPrint()
    {
        inResultWindow([](frmResultEntry &w) {
            w.Setup.verifyByPassword = false;
            w.Setup.verifyByFingerPrint = false;
            w.cmdPrintVerify->click();
        });
    }
    static std::function<void(ModalScript &, PromptScript &)>
    inTheViewer(std::function<void(frmReport &)> command)
    {
        return [command](ModalScript &modals, PromptScript &) {
            modals.on<frmReport>([command](frmReport &r) {
                QPointer<frmReport> viewer = &r;
                command(r);
                if (viewer && viewer->isLoaded()) {
                    viewer->cmdClose_Click();
                }
            });
        };
    }

    QTemporaryDir m_files;
};

const QList<SessionDialogsTest::Road> &SessionDialogsTest::roads()
{
    using T = SessionDialogsTest;
    static const QList<Road> all = {
        {"frmResultEntry",
         "dlgRTBEditor",
         "Insert Picture",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.cmdInsertImage_Click(); }); }},
        {"frmResultEntry",
         "dlgtxtInterpretation",
         "File > Save As",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.mnuSaveas_Click(); }); }},
        {"frmResultEntry",
         "dlgtxtInterpretation",
         "File > Open",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.open_Click(); }); }},
        {"frmResultEntry",
         "dlgtxtInterpretation",
         "Select Picture",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.SelectPicture(); }); }},
        {"frmResultEntry",
         "dlgtxtInterpretation",
         "the formatting bar's Font",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.SelectFont(); }); }},
        {"frmResultEntry",
         "dlgtxtInterpretation",
         "the formatting bar's Color",
         [](T &t) { t.inResultWindow([](frmResultEntry &w) { w.SelectColor(); }); }},
        {"frmReport",
         "crvReport",
         "the viewer's Print",
         [](T &t) { t.verifyAndPrint(); },
         inTheViewer([](frmReport &r) { r.cmdPrint->click(); })},
        {"frmReport",
         "dlgOpen",
         "Export to Excel",
         [](T &t) { t.verifyAndPrint(); },
         inTheViewer([](frmReport &r) { r.cmdExport->click(); })},
        {"frmDateRange",
         "dlgExport",
         "OK of the radiologist's patient list, exported",
         [](T &) {
             store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"REPORTING"_s, u"EXPORTENABLE"_s, u"True"_s);
             std::unique_ptr<forms::Form> owned = forms::createWindow(u"frmDateRange"_s);
             auto &w = *qobject_cast<frmDateRange *>(owned.release());
             w.ReportCode = u"RADIOLOGISTPATIENTLIST"_s;
             w.setAttribute(Qt::WA_DeleteOnClose);
             w.showModeless();
             w.mskRange1->setText(testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s));
             w.mskRange2->setText(testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s));
             w.txtRadioID->setText(u"D1001"_s);
             w.cmdOk->click();
         },
         [](ModalScript &modals, PromptScript &prompts) {
             modals.on<frmSearch>([](frmSearch &s) {
                 s.grdDispWindow->setRow(1);
                 s.cmdSelect->click();
             });
             prompts.expect(u"Do you want to export the file?"_s, forms::vbYes);
         }},
        {"frmInterpretBuild",
         "dlgtxtInterpretation",
         "Open File",
         [](T &t) { t.openWindow<frmInterpretBuild>(u"frmInterpretBuild"_s).open->click(); }},
        {"frmInterpretBuild",
         "dlgtxtInterpretation",
         "Save File",
         [](T &t) {
             auto &w = t.openWindow<frmInterpretBuild>(u"frmInterpretBuild"_s);
             w.txtInterpretation->setText(u"A coded interpretation, typed."_s);
             w.mnuSaveas->click();
         }},
        {"frmInterpretBuild",
         "dlgtxtInterpretation",
         "the formatting bar's Font",
         [](T &t) {
             auto &w = t.openWindow<frmInterpretBuild>(u"frmInterpretBuild"_s);
             w.runHandler([&] { w.tbrFormatting_ButtonClick(u"Font"_s); });
         }},
        {"frmInterpretBuild",
         "dlgtxtInterpretation",
         "the formatting bar's Color",
         [](T &t) {
             auto &w = t.openWindow<frmInterpretBuild>(u"frmInterpretBuild"_s);
             w.runHandler([&] { w.tbrFormatting_ButtonClick(u"Color"_s); });
         }},
        {"frmColorScheme",
         "CommonDialog1",
         "a colour swatch",
         [](T &t) {
             auto &w = t.openWindow<frmColorScheme>(u"frmColorScheme"_s);
             w.runHandler([&] { w.lblBackColor_Click(); });
         }},
        {"frmStatusPatientList",
         "CommonDialog1",
         "the e-mailed colour",
         [](T &t) {
             auto &w = t.openWindow<frmStatusPatientList>(u"frmStatusPatientList"_s);
             w.runHandler([&] { w.lblEmailColor_Click(); });
         }},
        {"frmSpellCheckOptions",
         "CommonDialog1",
         "Select File",
         [](T &t) {
             t.openWindow<frmSpellCheckOptions>(u"frmSpellCheckOptions"_s).cmdSelectFile->click();
         }},
        {"frmSetup",
         "dlgPhoto",
         "Add Picture",
         [](T &t) { t.openWindow<frmSetup>(u"frmSetup"_s).cmdAddPicture_Click(); }},
    };
    return all;
}

// Insert Picture, Save As, Open and Select Picture of the result window: the
// lock while the file dialog is open closes it first, then the window; the
// program goes on, the next employee signs in, and no file is read or written
// for anyone.
TEST_P(SessionDialogsTest, NoCrashUnderAFileDialogAtTheIdleLockOfTheResultWindow)
{
    for (const auto &road : roads()) {
        if (QLatin1StringView(road.window) != "frmResultEntry"_L1
            || QString::fromLatin1(road.command).contains(u"formatting"_s)) {
            continue;
        }
        SCOPED_TRACE(road.command);
        const Walked walked = walk(road);
        EXPECT_EQ(walked.kind, u"QFileDialog"_s);
        EXPECT_EQ(storedReading(), QString());
    }
}

// The viewer's print dialog of a verified result is open when the radiologist
// walks away: it closes with the session. Nothing is printed, the result is
// not marked released, and no audit row is written, under either employee.
TEST_P(SessionDialogsTest, NoPrintAfterTheSessionEndsUnderTheViewersPrintDialog)
{
    for (const auto &road : roads()) {
        if (QLatin1StringView(road.control) != "crvReport"_L1) {
            continue;
        }
        const Walked walked = walk(road);
        EXPECT_EQ(walked.kind, u"QPrintDialog"_s);
        EXPECT_FALSE(QFile::exists(m_printed.pdf())) << "the result was printed after the lock";
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(MAX(isReleased), '') FROM radiology.tbCTResult"
                              u" WHERE RequestNum = 'CT78'"_s)
                      .toText(),
                  QString());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                              u" WHERE Action LIKE '%RELEASED%'"_s)
                      .toInt(),
                  0);
    }
}

// Every window of the program is built; each file, print, font and colour
// dialog it holds (a common dialog control, a report viewer) must have a road
// in the table, and every road of the table is walked with the idle lock
// coming under its real dialog.
TEST_P(SessionDialogsTest, EveryDialogTheProgramOpensIsInTheSessionTableAndClosesWithIt)
{
    QSet<QString> listed;
    for (const auto &road : roads()) {
        listed.insert(QString::fromLatin1(road.window) + u'.' + QString::fromLatin1(road.control));
    }
    // The registered windows, and those their owners make themselves: the
    // viewer (each opener its own) and the spelling options.
    std::vector<std::unique_ptr<forms::Form>> windows;
    for (const QString &name : forms::registeredWindows()) {
        windows.push_back(forms::createWindow(name));
    }
    windows.push_back(std::make_unique<frmReport>());
    windows.push_back(std::make_unique<frmSpellCheckOptions>());
    QSet<QString> met;
    for (const auto &w : windows) {
        const QString window = QString::fromLatin1(w->metaObject()->className());
        QStringList controls;
        for (const auto *dialog : w->findChildren<forms::CommonDialog *>()) {
            controls << dialog->objectName();
        }
        for (const auto *viewer : w->findChildren<reporting::ReportViewer *>()) {
            controls << viewer->objectName();
        }
        for (const QString &control : std::as_const(controls)) {
            met.insert(window + u'.' + control);
            EXPECT_TRUE(listed.contains(window + u'.' + control))
                << window.toStdString() << "." << control.toStdString()
                << " opens a dialog that no road of the session table walks";
        }
    }
    EXPECT_EQ(QStringList((listed - met).values()), QStringList())
        << "roads of windows that hold no such dialog";
    for (const auto &road : roads()) {
        SCOPED_TRACE(std::string(road.window) + " " + road.command);
        walk(road);
    }
}

RIS_INSTANTIATE_DB_TEST(SessionDialogsTest);

} // namespace
