#include "session/SessionWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "session/frmColorScheme.h"
#include "session/frmUserLogs.h"

using namespace Qt::StringLiterals;

namespace Session {

void registerSessionWindows()
{
    forms::registerWindow(u"frmColorScheme"_s, [] { return std::make_unique<frmColorScheme>(); });
    forms::registerWindow(u"frmUserLogs"_s, [] { return std::make_unique<frmUserLogs>(); });
}

} // namespace Session
