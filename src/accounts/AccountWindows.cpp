#include "accounts/AccountWindows.h"

#include "accounts/frmCreditMemo.h"
#include "accounts/frmLedger.h"
#include "accounts/frmReprint.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace accounts {

void registerWindows()
{
    forms::registerWindow(u"frmCreditMemo"_s, [] { return std::make_unique<frmCreditMemo>(); });
    forms::registerWindow(u"frmLedger"_s, [] { return std::make_unique<frmLedger>(); });
    forms::registerWindow(u"frmReprint"_s, [] { return std::make_unique<frmReprint>(); });
}

} // namespace accounts
