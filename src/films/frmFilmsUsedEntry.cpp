// frmFilmsUsedEntry: the films-used correction dialog.
#include "films/frmFilmsUsedEntry.h"

#include "platform/db/Row.h"
#include "platform/forms/FlexGrid.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <algorithm>

using namespace Qt::StringLiterals;

frmFilmsUsedEntry::frmFilmsUsedEntry(QWidget *parent)
    : FilmCorrectionForm(films::FilmDialog::Used,
                         {u"Films Used Editing"_s,
                          u"lblChargeslip"_s,
                          u"Open Films Used Entry Form; "_s,
                          u"Click Save and Exit Films Used Entry Form; "_s,
                          u"Exit Films Used Entry Form; "_s,
                          u"CS"_s},
                         parent)
{
    setObjectName(u"frmFilmsUsedEntry"_s);
}

std::optional<db::Row> frmFilmsUsedEntry::loadRequest()
{
    m_loaded = films::LoadedFilmCounts(appDb(), section().gtype, RequestNum);
    return films::LoadRequest(appDb(), section().gtype, RequestNum);
}

// The count column opens with the request's stored counts, so a Save that
// corrects one count writes the other seven back as they were.
void frmFilmsUsedEntry::requestLoaded(const db::Row &request)
{
    for (int k = 1; k <= layout().rows.size(); ++k) {
        grdTable->setTextMatrix(k, 2, request[u"Film"_s + QString::number(k)].toText().trimmed());
    }
}

// Counts beyond the layout's film rows are 0.
void frmFilmsUsedEntry::save(const QList<int> &counts, const std::optional<films::FilmStock> &stock)
{
    std::array<int, 8> used{};
    std::copy_n(counts.cbegin(), std::min<qsizetype>(counts.size(), 8), used.begin());
    films::SaveFilmCorrection(
        appDb(), section().gtype, RequestNum, m_loaded, ModFunc::ActingEmployeeCode(), stock, used);
    setFilms(used);
}
