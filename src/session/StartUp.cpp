#include "session/StartUp.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/forms/MsgBox.h"
#include "session/HelperObjects.h"
#include "session/ProgramGlobals.h"
#include "session/ProgramWindows.h"
#include "session/frmMain.h"
#include "state/CurrentUser.h"

#include <QApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace ModFunc {

int Main(bool previousInstance, bool runLoop, frmMain **mainWindow)
{
    if (previousInstance) {
        forms::MsgBox(u"Another instance of an application is already running.\n"
                      u"Check on machine's application list."_s,
                      forms::vbOKOnly | forms::vbInformation,
                      forms::systemTitle());
        return 0;
    }
    resetProgramGlobals();
    HelperObjects::registerProgramComponents();
    Session::registerProgramWindows();
    auto *main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow) {
        *mainWindow = main;
    }
    main->showModeless();
    // A start-up that failed (its message shown) ends the program with a failure.
    const bool failed = main->startUpFailed();
    if (!runLoop) {
        return failed ? 1 : 0;
    }
    int rc = failed ? 1 : 0;
    const QPointer<frmMain> window(main);
    if (!main->hasEnded()) {
        QApplication::setQuitOnLastWindowClosed(false);
        rc = QApplication::exec();
    }
    delete window.data();
    // The exit button ends the program without the window's closing steps; the
    // connection still goes before the application object does.
    Session::setCurrentUser(nullptr);
    return rc;
}

} // namespace ModFunc
