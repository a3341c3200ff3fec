#include "requests/RequestWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "pricing/frmPDAF.h"
#include "requests/cash/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"

using namespace Qt::StringLiterals;

namespace requests {

void registerWindows()
{
    forms::registerWindow(u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); });
    forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
    forms::registerWindow(u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); });
    // The sponsor-fund window the out-patient save and its CDF button open.
    forms::registerWindow(u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); });
}

} // namespace requests
