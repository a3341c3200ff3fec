#include "reports/ReportWindows.h"

#include "database/procedures/ReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "reports/frmDateRange.h"

using namespace Qt::StringLiterals;

namespace reports {

void registerWindows()
{
    forms::registerWindow(u"frmDateRange"_s, [] { return std::make_unique<frmDateRange>(); });
    // The wasted films the wastage procedure prepared on the report's own
    // connection, for the daily and wastage templates ("provider
    // radiology.dailywaste").
    reporting::registerProvider(u"radiology.dailywaste"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &) {
                                    return database::preparedWasteRows(c);
                                });
}

} // namespace reports
