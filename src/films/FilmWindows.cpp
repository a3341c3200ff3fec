/*
 * Ties each film window's name to a function that builds it, so code such as AdjustFilms can open
 * a window by name without including its class. Registering builds no window; a factory makes a
 * new one on each call and hands over its ownership. Registration has to run before the first of
 * these names is opened.
 */
#include "films/FilmWindows.h"

#include "films/BorrowReportForm.h"
#include "films/frmBorrow.h"
#include "films/frmBorrowedFilmStatus.h"
#include "films/frmBuildFilms.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilms.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsReleased.h"
#include "films/frmFilmsWasteEntry.h"
#include "films/frmSearchRadTech.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace films {

void registerWindows()
{
    forms::registerWindow(u"frmFilms"_s, [] { return std::make_unique<frmFilms>(); });
    // AdjustFilms opens this name as a literal and reads the results Valid and Film1 to Film8 from
    // it, so a spelling changed on one side only still compiles.
    forms::registerWindow(u"frmFilmsUsedEntry"_s,
                          [] { return std::make_unique<frmFilmsUsedEntry>(); });
    forms::registerWindow(u"frmFilmsWasteEntry"_s,
                          [] { return std::make_unique<frmFilmsWasteEntry>(); });
    forms::registerWindow(u"frmBuildFilms"_s, [] { return std::make_unique<frmBuildFilms>(); });
    forms::registerWindow(u"frmBorrow"_s, [] { return std::make_unique<frmBorrow>(); });
    forms::registerWindow(u"frmBorrowedFilmStatus"_s,
                          [] { return std::make_unique<frmBorrowedFilmStatus>(); });
    forms::registerWindow(u"frmBorrowReport"_s, [] { return std::make_unique<frmBorrowReport>(); });
    forms::registerWindow(u"frmReturnReport"_s, [] { return std::make_unique<frmReturnReport>(); });
    // AdjustFilms opens this one for every mode but 1.
    forms::registerWindow(u"frmFilmInventory"_s,
                          [] { return std::make_unique<frmFilmInventory>(); });
    forms::registerWindow(u"frmFilmsReleased"_s,
                          [] { return std::make_unique<frmFilmsReleased>(); });
    forms::registerWindow(u"frmSearchRadTech"_s,
                          [] { return std::make_unique<frmSearchRadTech>(); });
}

} // namespace films
