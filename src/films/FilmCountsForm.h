// The base of the film dialogs: the eight film counts Film1 .. Film8 that a
// caller hands in and reads back through the window launcher.
#pragma once

#include "films/FilmSectionForm.h"

#include <array>

namespace films {

class FilmCountsForm : public FilmSectionForm
{
    Q_OBJECT
    Q_PROPERTY(int Film1 READ film1 WRITE setFilm1)
    Q_PROPERTY(int Film2 READ film2 WRITE setFilm2)
    Q_PROPERTY(int Film3 READ film3 WRITE setFilm3)
    Q_PROPERTY(int Film4 READ film4 WRITE setFilm4)
    Q_PROPERTY(int Film5 READ film5 WRITE setFilm5)
    Q_PROPERTY(int Film6 READ film6 WRITE setFilm6)
    Q_PROPERTY(int Film7 READ film7 WRITE setFilm7)
    Q_PROPERTY(int Film8 READ film8 WRITE setFilm8)
public:
    using FilmSectionForm::FilmSectionForm;

    // Count k (1 to 8), a 16-bit count.
    int Film(int k) const { return m_films.at(k - 1); }
    void setFilm(int k, int count) { m_films.at(k - 1) = qint16(count); }
    std::array<int, 8> films() const;
    void setFilms(const std::array<int, 8> &counts);

private:
    int film1() const { return Film(1); }
    int film2() const { return Film(2); }
    int film3() const { return Film(3); }
    int film4() const { return Film(4); }
    int film5() const { return Film(5); }
    int film6() const { return Film(6); }
    int film7() const { return Film(7); }
    int film8() const { return Film(8); }
    void setFilm1(int v) { setFilm(1, v); }
    void setFilm2(int v) { setFilm(2, v); }
    void setFilm3(int v) { setFilm(3, v); }
    void setFilm4(int v) { setFilm(4, v); }
    void setFilm5(int v) { setFilm(5, v); }
    void setFilm6(int v) { setFilm(6, v); }
    void setFilm7(int v) { setFilm(7, v); }
    void setFilm8(int v) { setFilm(8, v); }

    std::array<qint16, 8> m_films{};
};

} // namespace films
