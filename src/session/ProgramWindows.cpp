/*
 * Runs the window registration of one subsystem after another, behind a flag that lets the whole
 * series complete only once. A new subsystem needs its call added here before its windows can be
 * opened by name through this registration.
 */
#include "session/ProgramWindows.h"

#include "accounts/AccountWindows.h"
#include "buildfiles/BuildFileWindows.h"
#include "films/FilmWindows.h"
#include "lookups/LookupWindows.h"
#include "reports/DailyReportSources.h"
#include "reports/ReportWindows.h"
#include "results/verification/VerificationWindows.h"
#include "results/entry/ResultEntryWindows.h"
#include "requests/RequestWindows.h"
#include "scheduling/SchedulingWindows.h"
#include "session/SessionWindows.h"
#include "settings/SettingsWindows.h"
#include "worklist/WorklistWindows.h"

#include <mutex>

namespace Session {

void registerProgramWindows()
{
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the next call starts again from the first
    // one, so a subsystem may then register twice.
    std::call_once(once, [] {
        accounts::registerWindows();
        buildfiles::registerWindows();
        films::registerWindows();
        lookups::registerWindows();
        verification::registerWindows();
        results::registerWindows();
        reports::registerWindows();
        reports::registerDailyReportWindows();
        requests::registerWindows();
        scheduling::registerWindows();
        registerSessionWindows();
        settings::registerWindows();
        worklist::registerWindows();
    });
}

} // namespace Session
