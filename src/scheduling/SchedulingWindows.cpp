/*
 * Ties three window names to functions that each build a new form, so the launcher can open them
 * by name; no form is built during registration itself.
 */
#include "scheduling/SchedulingWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"
#include "scheduling/frmScheduling.h"

using namespace Qt::StringLiterals;

namespace scheduling {

void registerWindows()
{
    forms::registerWindow(u"frmScheduling"_s, [] { return std::make_unique<frmScheduling>(); });
    forms::registerWindow(u"frmEditAppointment"_s,
                          [] { return std::make_unique<frmEditAppointment>(); });
    forms::registerWindow(u"frmAppointment"_s, [] { return std::make_unique<frmAppointment>(); });
}

} // namespace scheduling
