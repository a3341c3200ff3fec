#include "films/FilmWindows.h"

#include "films/frmBuildFilms.h"
#include "films/frmFilms.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace films {

void registerWindows()
{
    forms::registerWindow(u"frmFilms"_s, [] { return std::make_unique<frmFilms>(); });
    forms::registerWindow(u"frmFilmsUsedEntry"_s,
                          [] { return std::make_unique<frmFilmsUsedEntry>(); });
    forms::registerWindow(u"frmFilmsWasteEntry"_s,
                          [] { return std::make_unique<frmFilmsWasteEntry>(); });
    forms::registerWindow(u"frmBuildFilms"_s, [] { return std::make_unique<frmBuildFilms>(); });
}

} // namespace films
