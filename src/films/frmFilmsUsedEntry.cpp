// frmFilmsUsedEntry: the films-used correction dialog.
#include "films/frmFilmsUsedEntry.h"

#include "platform/db/Row.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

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
    return films::LoadRequest(appDb(), gGtype, RequestNum);
}

// The count column opens with the request's stored counts, so a Save that
// corrects one count writes the other seven back as they were.
void frmFilmsUsedEntry::requestLoaded(const db::Row &request)
{
    for (int k = 1; k <= layout().rows.size(); ++k) {
        grdTable->setTextMatrix(k, 2, request[u"Film"_s + QString::number(k)].toText().trimmed());
    }
}

std::optional<std::array<int, 8>> frmFilmsUsedEntry::gridCounts()
{
    // One site reads its cells strictly (a cell must read whole as a number)
    // and keeps no counts beyond its rows.
    const bool strict = gSiteCode == u"QEL"_s;
    std::array<int, 8> counts{};
    for (int k = 1; k <= std::min<int>(8, int(layout().rows.size())); ++k) {
        const QString cell = grdTable->TextMatrix(k, 2);
        const auto count = strict ? films::strictCellCount(cell) : films::cellCount(cell);
        if (!count) {
            forms::MsgBox(films::countRangeMessage(), forms::vbCritical);
            return std::nullopt;
        }
        counts.at(k - 1) = *count;
    }
    return counts;
}

bool frmFilmsUsedEntry::save(const QList<films::FilmStockLine> &stockLines)
{
    const auto counts = gridCounts();
    if (!counts) {
        return false;
    }
    films::SaveFilmLines(appDb(), stockLines, gGtype, RequestNum, *counts);
    setFilms(*counts);
    return true;
}
