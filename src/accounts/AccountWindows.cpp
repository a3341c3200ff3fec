/*
 * Hands the window launcher a factory for each account window, keyed by the window's class name.
 */
#include "accounts/AccountWindows.h"

#include "accounts/frmBackLog.h"
#include "accounts/frmCreditMemo.h"
#include "accounts/frmDoctorPF.h"
#include "accounts/frmLedger.h"
#include "accounts/frmPFStat.h"
#include "accounts/frmReprint.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace accounts {

void registerWindows()
{
    // Registering builds no window: the lambda makes a new one at each call and passes its
    // ownership to the caller. The key must match the name used to open it.
    forms::registerWindow(u"frmCreditMemo"_s, [] { return std::make_unique<frmCreditMemo>(); });
    forms::registerWindow(u"frmLedger"_s, [] { return std::make_unique<frmLedger>(); });
    forms::registerWindow(u"frmReprint"_s, [] { return std::make_unique<frmReprint>(); });
    forms::registerWindow(u"frmPFStat"_s, [] { return std::make_unique<frmPFStat>(); });
    forms::registerWindow(u"frmBackLog"_s, [] { return std::make_unique<frmBackLog>(); });
    forms::registerWindow(u"frmDoctorPF"_s, [] { return std::make_unique<frmDoctorPF>(); });
}

} // namespace accounts
