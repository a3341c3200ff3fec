#include "reports/ReportWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "reports/frmDateRange.h"

using namespace Qt::StringLiterals;

namespace reports {

void registerWindows()
{
    forms::registerWindow(u"frmDateRange"_s, [] { return std::make_unique<frmDateRange>(); });
}

} // namespace reports
