/*
 * Registers the report windows by name, each with a factory that creates a new window on request,
 * and then the inventory report sources.
 */
#include "reports/ReportWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "reports/InventoryReportSources.h"
#include "reports/frmDateRange.h"
#include "reports/frmMammoRep.h"
#include "reports/frmReportBrowser.h"

using namespace Qt::StringLiterals;

namespace reports {

void registerWindows()
{
    // This registration has no check in front, so every call repeats it, unlike the two below.
    forms::registerWindow(u"frmDateRange"_s, [] { return std::make_unique<frmDateRange>(); });
    // The browser and the menu once, however often a test registers the
    // dialog again.
    if (!forms::isWindowRegistered(u"frmReportBrowser"_s)) {
        forms::registerWindow(u"frmReportBrowser"_s,
                              [] { return std::make_unique<frmReportBrowser>(); });
    }
    if (!forms::isWindowRegistered(u"frmMammoRep"_s)) {
        forms::registerWindow(u"frmMammoRep"_s, [] { return std::make_unique<frmMammoRep>(); });
    }
    registerInventoryReportSources();
}

} // namespace reports
