/*
 * Gives the window launcher a name and a factory for each of the session's own windows. No window
 * is built during registration; a factory makes a new one, without a parent, each time it is
 * called.
 */
#include "session/SessionWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "session/frmColorScheme.h"
#include "session/frmDeletePassword.h"
#include "session/frmHelp.h"
#include "session/frmSOP.h"
#include "session/frmSmallWindows.h"
#include "session/frmUserLogs.h"

using namespace Qt::StringLiterals;

namespace Session {

void registerSessionWindows()
{
    // The registered text is the key by which the window is opened, so renaming it means changing
    // the callers too. The lambdas capture nothing and stay valid after this function returns.
    forms::registerWindow(u"frmColorScheme"_s, [] { return std::make_unique<frmColorScheme>(); });
    forms::registerWindow(u"frmUserLogs"_s, [] { return std::make_unique<frmUserLogs>(); });
    forms::registerWindow(u"frmSOP"_s, [] { return std::make_unique<frmSOP>(); });
    forms::registerWindow(u"frmHelp"_s, [] { return std::make_unique<frmHelp>(); });
    forms::registerWindow(u"frmSplash"_s, [] { return std::make_unique<frmSplash>(); });
    forms::registerWindow(u"frmShow"_s, [] { return std::make_unique<frmShow>(); });
    forms::registerWindow(u"frmEMAIL"_s, [] { return std::make_unique<frmEMAIL>(); });
    forms::registerWindow(u"frmDeletePassword"_s,
                          [] { return std::make_unique<frmDeletePassword>(); });
}

} // namespace Session
