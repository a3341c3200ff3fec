/*
 * Gives the window launcher a factory under each dialog's name, so that a caller can open a dialog
 * by name without including its class. No dialog is built here: each run of a factory makes a new
 * one.
 */
#include "reports/DailyReportSources.h"

#include "platform/forms/WindowLauncher.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmDateRangeWithID.h"

using namespace Qt::StringLiterals;

namespace reports {

void registerDailyReportWindows()
{
    forms::registerWindow(u"frmDaily"_s, [] { return std::make_unique<frmDaily>(); });
    forms::registerWindow(u"frmCensus"_s, [] { return std::make_unique<frmCensus>(); });
    forms::registerWindow(u"frmDateRangeProcedure"_s,
                          [] { return std::make_unique<frmDateRangeProcedure>(); });
    forms::registerWindow(u"frmDateRangeWithID"_s,
                          [] { return std::make_unique<frmDateRangeWithID>(); });
}

} // namespace reports
