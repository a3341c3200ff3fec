// The main window's locks: the idle lock after the hospital's idle minutes, and
// the manual lock with its stand-by window.
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/ModalSteps.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Views.h"
#include "session/frmMain.h"
#include "session/frmStandBy.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The hospital's idle minutes; none (the lock off) for "0" and for a text that
// is no whole number of minutes above 0.
std::optional<qint64> idleLimitSeconds(const QString &minutes)
{
    bool ok = false;
    const qint64 value = minutes.trimmed().toLongLong(&ok);
    if (!ok || value <= 0) {
        return std::nullopt;
    }
    return value * 60;
}

} // namespace

// Idle lock

void frmMain::tmrIdle_Timer()
{
    devices::IdleSource &source = devices::idleSource();
    const quint32 idleMs = devices::IdleMilliseconds(source);
    const auto limit = idleLimitSeconds(gIdleLockMinutes);
    if (!limit) {
        return;
    }
    const auto seconds = static_cast<qint64>(std::nearbyint(idleMs / 1000.0));
    lblCaption->setText(QLocale().toString(seconds));
    lblCaption->repaint();
    if (seconds >= *limit) {
        idleLogOff();
    }
}

// The windows of the employee who walked away close first, while that
// employee's connection is still open, so their closing steps (the ongoing
// marker of a request, the closing trail line) are written under that name;
// then the connection goes and the sign-in is shown.
void frmMain::idleLogOff()
{
    bool off = false;
    SetTimers(off);
    // A command waiting on a question or dialog of the leaving employee's
    // stops when it is answered: it holds that employee's connection and
    // window, which go now.
    forms::abandonOpenModalSteps();
    closeWindowsLeftOpen(Leaving::Idle);
    signInAgain();
}

bool frmMain::closeWindowsLeftOpen(Leaving how)
{
    QList<QPointer<forms::Form>> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<forms::Form *>(w);
        // The stand-by window is the lock itself, not the employee's work.
        if (form && form != this && form->isLoaded() && !qobject_cast<frmStandBy *>(form)) {
            open.append(form);
        }
    }
    if (open.isEmpty()) {
        return true;
    }
    if (how == Leaving::Idle) {
        forms::MsgBox(u"The workstation was left idle and has been logged off.\n"
                      u"The windows left open will now be closed; entries not saved in them "
                      u"are lost."_s,
                      forms::vbOKOnly | forms::vbExclamation,
                      forms::systemTitle());
    }
    // The window on top first, so that each modal window ends before its owner.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        forms::Form *form = it->data();
        if (!form || !form->isLoaded()) {
            continue;
        }
        // The idle lock's notice has said that unsaved entries are lost:
        // nobody is asked, and no window stays for the next employee.
        if (!form->unload(how == Leaving::ByUser ? forms::vbAppWindows : forms::vbAppTaskManager)) {
            return false;
        }
    }
    return true;
}

// Manual lock

void frmMain::mnuLock_Click()
{
    bool off = false;
    SetTimers(off);
    showStandBy();
    mnuLock->setChecked(false);
}

void frmMain::showStandBy()
{
    // A log-off from the stand-by window that stops at a window its user keeps
    // leaves the workstation locked, the timers off, under the same employee.
    for (;;) {
        frmStandBy standBy(this);
        standBy.logout = [this] {
            bool exitModule = false;
            Logout(exitModule);
        };
        standBy.exitProgram = [this] {
            // A window its user keeps keeps the program, locked.
            if (closeWindowsLeftOpen(Leaving::ByUser)) {
                endNow();
            }
        };
        m_logOffKept = false;
        forms::showModal(standBy);
        if (!m_logOffKept || m_ended) {
            return;
        }
        bool off = false;
        SetTimers(off);
    }
}
