/*
 * Copies the eight film counts out and in as one array, film k at index k - 1.
 */
#include "films/FilmCountsForm.h"

namespace films {

std::array<int, 8> FilmCountsForm::films() const
{
    std::array<int, 8> counts{};
    for (int k = 1; k <= 8; ++k) {
        counts.at(k - 1) = Film(k);
    }
    return counts;
}

void FilmCountsForm::setFilms(const std::array<int, 8> &counts)
{
    for (int k = 1; k <= 8; ++k) {
        setFilm(k, counts.at(k - 1));
    }
}

} // namespace films
