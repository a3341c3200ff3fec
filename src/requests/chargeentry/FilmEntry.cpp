#include "requests/chargeentry/FilmEntry.h"

#include "films/FilmCounts.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

void EnterFilmCounts(forms::FlexGrid &grid, int row, int firstFilmColumn)
{
    QList<std::pair<QString, QVariant>> inputs;
    QList<int> given;
    for (int size = 1; size <= 7; ++size) {
        // A cell holding more than a film count can go in as 0: the dialog
        // shows it and the user corrects it there.
        const int count
            = films::cellCount(grid.TextMatrix(row, firstFilmColumn + size - 1)).value_or(0);
        given.append(count);
        inputs.append({u"Film"_s + QString::number(size), count});
    }
    const auto dialog = forms::showWindowModal(u"frmFilms"_s, inputs);
    for (int size = 1; size <= 7; ++size) {
        const QVariant back = forms::result(*dialog, u"Film"_s + QString::number(size));
        const int count = back.isValid() ? back.toInt() : given.at(size - 1);
        grid.setTextMatrix(row, firstFilmColumn + size - 1, films::countText(count));
    }
}

} // namespace chargeentry
