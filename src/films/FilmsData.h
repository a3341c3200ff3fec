// The statements of the film dialogs and the film master list: the section's
// film master rows, the request a film dialog corrects, the films-used call,
// the film stock lines, and the master list's reads and writes.
#pragma once

#include "platform/db/Row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace films {

// Up to seven film master rows of a section's revenue code (Code,
// Description, Used), in the order of their code as a number, so that count k
// always belongs to the same film size; codes that are no whole number come
// last, in text order.
db::Rows FilmMasterRows(db::Connection &c, const QString &revenueID);

// The request a film dialog corrects: spRadio_LoadRequest (films used) or
// spRadio_LoadRequest_Waste (films wasted) of the section type; none when the
// section does not hold it.
std::optional<db::Row>
LoadRequest(db::Connection &c, const QString &gtype, const QString &requestNum);
std::optional<db::Row>
LoadRequestWaste(db::Connection &c, const QString &gtype, const QString &requestNum);

// The eight counts of a request rewritten together.
void UpdateFilmsUsed(db::Connection &c,
                     const QString &gtype,
                     const QString &requestNum,
                     const std::array<int, 8> &films);

// One film stock line: "CS" for films used, "CC" for films wasted.
struct FilmStockLine
{
    QString kind;
    QString hospNum;
    QString admission;
    QString filmCode;
    QString refNum;
    double quantity = 0;
    QString employee; // the acting employee
};

// Posts the lines in one transaction, each at the server's date and time taken
// anew; then, when counts are given, rewrites the request's eight counts in the
// same transaction. A failure leaves nothing written.
void SaveFilmLines(db::Connection &c,
                   const QList<FilmStockLine> &lines,
                   const QString &gtype = {},
                   const QString &requestNum = {},
                   const std::optional<std::array<int, 8>> &films = std::nullopt);

// The film master list of a section group (Code, Description, Active "1" or
// "0"), by code.
db::Rows FilmList(db::Connection &c, const QString &gtype);
// The next film code of the group: the largest whole-number code plus one, 1
// for a group without films. Codes that are no whole number are passed over,
// so that one of them cannot stop the next film.
int NextFilmCode(db::Connection &c, const QString &gtype);
bool FilmCodeExists(db::Connection &c, const QString &gtype, const QString &code);

// A film of the master list. The section's revenue code goes with a new row, so
// the films entry dialog of the section lists it.
struct FilmEntry
{
    QString gtype;
    QString revenueID;
    QString code;
    QString description;
    bool active = true;
};
void InsertFilm(db::Connection &c, const FilmEntry &film);
// The description and active flag of a film, when the stored film still reads
// as it was picked (description and flag); false, with nothing written, when
// another workstation changed or removed it since.
bool UpdateFilm(db::Connection &c, const FilmEntry &film, const FilmEntry &picked);

} // namespace films
