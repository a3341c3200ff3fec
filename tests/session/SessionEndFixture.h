// The fixture of the session-ending tests: the main window signed in, the
// idle lock armed on a fake idle source, a CT request to read, and what each
// employee's name stands under (audit rows, trail lines).
#pragma once

#include "MainWindowFixture.h"
#include "PrintedReport.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/entry/frmResultEntry.h"
#include "session/ProgramWindows.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "support/forms/ModalScript.h"

#include <QApplication>
#include <QPointer>

namespace sessionendtest {

using namespace Qt::StringLiterals;
using forms::test::ModalScript;

inline const QString kIdleNotice = u"The windows left open will now be closed"_s;
inline const QString kReadingQuestion
    = u"The reading of request CT78 has changes that are not saved.\r\n\r\n"
      u"Yes saves them as a draft, No discards them, Cancel keeps the window open."_s;

// What an employee's name stands under: audit rows and trail lines.
struct SessionEndWritten
{
    int audits = 0;
    QString trail;
};

inline void expectNothingWrittenSince(const SessionEndWritten &then, const SessionEndWritten &now)
{
    EXPECT_EQ(now.audits, then.audits) << "audit rows written after the lock";
    EXPECT_EQ(now.trail, then.trail) << "trail written after the lock";
}

class SessionEndFixture : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Session::registerProgramWindows();
        m_previousIdle = devices::setIdleSource(&m_idle);
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *form = qobject_cast<forms::Form *>(w);
                    form && form != m_main.get() && form->isLoaded()) {
                    form->unload(forms::vbAppTaskManager);
                }
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            devices::setIdleSource(m_previousIdle);
        }
        MainWindowTest::TearDown();
    }

    QString employee() const { return gCurrentUser ? gCurrentUser->employeecode() : QString(); }

    // The idle lock's own timer ticks every millisecond; the lock comes at the
    // tick after the employee walks away.
    void armIdleLock()
    {
        gIdleLockMinutes = u"1"_s;
        main().tmrIdle->setInterval(1);
    }
    void walkAway() { m_idle.idleFor(61000); }
    // A key pressed at the workstation: the idle count starts again.
    void comeBack() { m_idle.last = m_idle.now; }

    // The next employee signs in after the lock; what the one who left had
    // written by then is noted.
    ModalScript::Step nextSignsIn(const QString &code, const QString &leaving)
    {
        return [this, code, leaving](forms::Form &f) {
            comeBack();
            m_atTheLock = written(leaving);
            mainwindowtest::signingIn(code)(f);
        };
    }

    SessionEndWritten written(const QString &code)
    {
        SessionEndWritten w;
        w.audits = db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                               u" WHERE EmployeeID = ?"_s,
                               {code})
                       .toInt();
        for (const auto &r : db().select(u"SELECT COALESCE(Remarks, '') AS Remarks"
                                         u" FROM radiology.tbRadiology_UserLogin"
                                         u" WHERE EmployeeID = ? ORDER BY LogSequence"_s,
                                         {code})) {
            w.trail += r[u"Remarks"_s].toText() + u'|';
        }
        return w;
    }

    // The windows of the program still loaded, other than the main window.
    QStringList loadedWindows() const
    {
        QStringList out;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<forms::Form *>(w);
            if (form && form != m_main.get() && form->isLoaded()) {
                out << QString::fromLatin1(form->metaObject()->className());
            }
        }
        return out;
    }

    // The CT request "CT78" of patient H78, waiting for its result.
    void addCtRequest()
    {
        const QDateTime when(testsupport::kPinnedNow.date(), QTime(8, 0));
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, Sex,"
                     u" BirthDate) VALUES ('H78', 'Lopez', 'Ana', 'F', ?)"_s,
                     {QDateTime(QDate(1980, 1, 2), QTime(0, 0))});
        db().execute(
            u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
            u" LastName, FirstName, ItemID, Description, RefNum, TransDate, Status)"
            u" VALUES ('CT78', 'CT', 'H78', 'V78B', 'Lopez', 'Ana', 'CT01', 'CT HEAD', 'S78',"
            u" ?, 'X')"_s,
            {when});
    }
    // The request open in a result window as the worklist opens it.
    QPointer<frmResultEntry> openCtResult(const QString &status)
    {
        return mainwindowtest::openResultWindow(db(), u"CT78"_s, u"CT"_s, u"H78"_s, status);
    }
    // The reading typed with its radiologist (the demo's Dr. Reyes, who signs
    // in as 2001) and technologist.
    static void typeReading(frmResultEntry &w, const QString &text)
    {
        w.txtRadioID->setText(u"D1001"_s);
        w.txtRadiologist->setText(u"Reyes, Ramon Cruz"_s);
        w.txtRadio->setText(u"Ramon Cruz Reyes"_s);
        w.txtRadTechID->setText(u"T001"_s);
        w.txtRadTech->setText(u"Dizon, Paolo Cruz"_s);
        w.dtpExamDate->setValue(testsupport::kPinnedNow);
        w.txtFileNo->setText(u"78"_s);
        w.txtInterpretation->setText(text);
    }
    QString storedReading()
    {
        return db()
            .scalar(u"SELECT COALESCE(MAX(InterpretationText), '') FROM radiology.tbCTResult"
                    u" WHERE RequestNum = 'CT78'"_s)
            .toText();
    }
    // Draft, with the reading typed: the result window closes.
    void draftReading(const QString &text)
    {
        QPointer<frmResultEntry> entry = openCtResult(u"X"_s);
        ASSERT_TRUE(entry && entry->isLoaded());
        typeReading(*entry, text);
        entry->cmdSave->click();
        ASSERT_TRUE(!entry || !entry->isLoaded());
    }

    // Whatever the employee who left had written when the lock came.
    SessionEndWritten m_atTheLock;
    mainwindowtest::FakeIdle m_idle;
    devices::IdleSource *m_previousIdle = nullptr;
    sessiontest::PrintedReport m_printed;
};

} // namespace sessionendtest
