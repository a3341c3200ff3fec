#include "films/FilmRoutes.h"

#include "films/FilmsData.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "state/CurrentUser.h"

#include <array>

using namespace Qt::StringLiterals;

namespace films {

QList<std::pair<QString, QVariant>> dialogInputs(const FilmSection &section,
                                                 const QString &requestNum)
{
    return {{u"SectionType"_s, section.gtype},
            {u"RevenueID"_s, section.revenueID},
            {u"SectionForm"_s, section.sectionForm},
            {u"RequestNum"_s, requestNum}};
}

void AdjustFilms(int filmAdjustOrWaste, const FilmSection &section, const QString &requestNum)
{
    if (requestNum.isEmpty()) {
        return;
    }
    if (filmAdjustOrWaste != 1) {
        // The inventory window's own save writes the used and spoiled counts in
        // one go; writing them again from here would record the spoiled films
        // twice.
        forms::showWindowModal(u"frmFilmInventory"_s, dialogInputs(section, requestNum));
        return;
    }
    if (forms::MsgBox(u"Adjust Films Used?"_s,
                      forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                      u"FilmsUsed/Waste Update"_s)
        != forms::vbYes) {
        // The waste window records the wasted films itself.
        forms::showWindowModal(u"frmFilmsWasteEntry"_s, dialogInputs(section, requestNum));
        return;
    }
    const auto used
        = forms::showWindowModal(u"frmFilmsUsedEntry"_s, dialogInputs(section, requestNum));
    if (!forms::result(*used, u"Valid"_s).toBool()) {
        return;
    }
    std::array<int, 8> counts{};
    for (int i = 0; i < 8; ++i) {
        counts.at(i) = forms::result(*used, u"Film%1"_s.arg(i + 1)).toInt();
    }
    UpdateFilmsUsed(Session::currentConnection(), section.gtype, requestNum, counts);
}

} // namespace films
