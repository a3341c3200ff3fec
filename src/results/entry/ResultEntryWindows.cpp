#include "results/entry/ResultEntryWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "results/entry/frmResultEntry.h"

using namespace Qt::StringLiterals;

namespace results {

void registerWindows()
{
    forms::registerWindow(u"frmResultEntry"_s, [] { return std::make_unique<frmResultEntry>(); });
}

} // namespace results
