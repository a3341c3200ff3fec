// The two film routes of the main window's and the result window's film
// commands, one function both call with their own request.
#pragma once

#include "films/FilmSection.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace films {

// Records the films of a request by the window's mode (FilmAdjustOrWaste):
// mode 1 asks "Adjust Films Used?" and opens the films-used dialog (Yes; its
// saved counts are written again under the section type given) or the
// films-wasted dialog (No); any other mode opens the film inventory dialog,
// whose own Save writes everything. Each dialog works under the section given.
// An empty request number does nothing.
void AdjustFilms(int filmAdjustOrWaste, const FilmSection &section, const QString &requestNum);

// The inputs that open a film dialog for a request under a section.
QList<std::pair<QString, QVariant>> dialogInputs(const FilmSection &section,
                                                 const QString &requestNum);

} // namespace films
