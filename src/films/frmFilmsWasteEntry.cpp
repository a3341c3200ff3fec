// frmFilmsWasteEntry: the films-wasted dialog.
#include "films/frmFilmsWasteEntry.h"

#include "platform/db/Row.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

using namespace Qt::StringLiterals;

frmFilmsWasteEntry::frmFilmsWasteEntry(QWidget *parent)
    : FilmCorrectionForm(films::FilmDialog::Wasted,
                         {u"Films Wasted Entry"_s,
                          u"lblChargeSlip"_s,
                          u"Open Films Waste Entry Form; "_s,
                          u"Click Save and Exit Films Waste Entry Form; "_s,
                          u"Exit Films Waste Entry Form; "_s,
                          u"CC"_s},
                         parent)
{
    setObjectName(u"frmFilmsWasteEntry"_s);
}

// Wasted films are recorded only as the stock lines of one site; elsewhere the
// dialog says so at once rather than take counts it would throw away.
void frmFilmsWasteEntry::Form_Load()
{
    FilmCorrectionForm::Form_Load();
    if (!savesHere()) {
        forms::MsgBox(
            u"Wasted films are not recorded at this site."_s, forms::vbInformation, caption());
    }
}

// The count column opens with the films the request already has wasted, so
// that Save posts only what changed.
void frmFilmsWasteEntry::requestLoaded(const db::Row &request)
{
    const QHash<QString, qint64> wasted = films::FilmsIssued(
        appDb(), RequestNum, section().revenueID, request[u"RefNum"_s].toText(), stockKind());
    for (int r = 1; r <= layout().rows.size(); ++r) {
        const qint64 units = wasted.value(layout().rows.at(r - 1).code);
        grdTable->setTextMatrix(
            r, 2, units == 0 ? QString() : films::countText(int(units / 10000)));
    }
}

std::optional<db::Row> frmFilmsWasteEntry::loadRequest()
{
    m_loaded = films::LoadedWastedFilms(appDb(), RequestNum, section().revenueID);
    return films::LoadRequestWaste(appDb(), section().gtype, RequestNum);
}

bool frmFilmsWasteEntry::savesHere() const
{
    return gSiteCode == u"JUX"_s;
}

void frmFilmsWasteEntry::save(const QList<int> & /*counts*/,
                              const std::optional<films::FilmStock> &stock)
{
    films::SaveFilmCorrection(
        appDb(), section().gtype, RequestNum, m_loaded, ModFunc::ActingEmployeeCode(), stock);
}
