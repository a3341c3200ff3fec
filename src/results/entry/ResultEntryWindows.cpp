/*
 * Ties the names of the result-entry windows to functions that build them, so that a window can be
 * asked for by its name without its class being known there.
 */
#include "results/entry/ResultEntryWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "results/aids/frmCalciumScoring.h"
#include "results/aids/frmPrevious.h"
#include "results/aids/frmResultFormat.h"
#include "results/aids/frmResultHistory.h"
#include "results/aids/frmSearchInterpret.h"
#include "results/aids/frmSearchRadTechRMaster.h"
#include "results/aids/frmSymbols.h"
#include "results/entry/frmResultEntry.h"

using namespace Qt::StringLiterals;

namespace results {

// Must run before one of these names is asked for. Each lambda captures nothing and makes a new
// window per call, so no window is built at registration. The string is the key of the look-up:
// one that is changed here must be changed wherever it is used.
void registerWindows()
{
    forms::registerWindow(u"frmResultEntry"_s, [] { return std::make_unique<frmResultEntry>(); });
    forms::registerWindow(u"frmSymbols"_s, [] { return std::make_unique<frmSymbols>(); });
    forms::registerWindow(u"frmResultFormat"_s, [] { return std::make_unique<frmResultFormat>(); });
    forms::registerWindow(u"frmPrevious"_s, [] { return std::make_unique<frmPrevious>(); });
    forms::registerWindow(u"frmResultHistory"_s,
                          [] { return std::make_unique<frmResultHistory>(); });
    forms::registerWindow(u"frmSearchInterpret"_s,
                          [] { return std::make_unique<frmSearchInterpret>(); });
    forms::registerWindow(u"frmCalciumScoring"_s,
                          [] { return std::make_unique<frmCalciumScoring>(); });
    forms::registerWindow(u"frmSearchRadTechRMaster"_s,
                          [] { return std::make_unique<frmSearchRadTechRMaster>(); });
}

} // namespace results
