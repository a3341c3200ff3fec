#include "results/entry/ResultEntryWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "results/aids/frmResultFormat.h"
#include "results/aids/frmSymbols.h"
#include "results/entry/frmResultEntry.h"

using namespace Qt::StringLiterals;

namespace results {

void registerWindows()
{
    forms::registerWindow(u"frmResultEntry"_s, [] { return std::make_unique<frmResultEntry>(); });
    forms::registerWindow(u"frmSymbols"_s, [] { return std::make_unique<frmSymbols>(); });
    forms::registerWindow(u"frmResultFormat"_s, [] { return std::make_unique<frmResultFormat>(); });
}

} // namespace results
