#include "films/FilmRoutes.h"

#include "films/FilmsData.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "state/CurrentUser.h"

#include <array>

using namespace Qt::StringLiterals;

namespace films {

void AdjustFilms(int filmAdjustOrWaste, const QString &gtype, const QString &requestNum)
{
    if (requestNum.isEmpty()) {
        return;
    }
    if (filmAdjustOrWaste != 1) {
        // The inventory window's own save writes the used and spoiled counts in
        // one go; writing them again from here would record the spoiled films
        // twice.
        forms::showWindowModal(u"frmFilmInventory"_s, {{u"RequestNum"_s, requestNum}});
        return;
    }
    if (forms::MsgBox(u"Adjust Films Used?"_s,
                      forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                      u"FilmsUsed/Waste Update"_s)
        != forms::vbYes) {
        // The waste window records the wasted films itself.
        forms::showWindowModal(u"frmFilmsWasteEntry"_s, {{u"RequestNum"_s, requestNum}});
        return;
    }
    const auto used
        = forms::showWindowModal(u"frmFilmsUsedEntry"_s, {{u"RequestNum"_s, requestNum}});
    if (!forms::result(*used, u"Valid"_s).toBool()) {
        return;
    }
    std::array<int, 8> counts{};
    for (int i = 0; i < 8; ++i) {
        counts.at(i) = forms::result(*used, u"Film%1"_s.arg(i + 1)).toInt();
    }
    UpdateFilmsUsed(Session::currentConnection(), gtype, requestNum, counts);
}

} // namespace films
