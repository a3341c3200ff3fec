// The statements of the film dialogs and the film master list: the section's
// film master rows, the request a film dialog corrects, the films-used call,
// the film stock lines, and the master list's reads and writes.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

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

// A film correction's stock at the site that keeps film stock: how many films
// of each film row the request holds of one kind once the correction is saved,
// and what its stock lines name.
struct FilmStock
{
    QString kind; // "CS" films used, "CC" films wasted
    QString hospNum;
    QString admission;
    QString refNum;
    QString employee;                      // the acting employee
    QList<std::pair<QString, int>> counts; // film code, films held
    // An issue the stock on hand does not cover is refused (the section's
    // stock check), rather than taking the stock below what is there.
    bool refuseShort = false;
    // The request's section (revenue code), kept with each line: request
    // numbers of two sections can be the same.
    QString revenueID{};
};

// A film the save would issue more of than the film location has on hand.
// Only a location that keeps stock of the film is checked.
struct FilmShortage
{
    QString code;
    double issued = 0; // films the save issues
    double onHand = 0;
};

// The films of a correction's stock whose issue the stock on hand at the film
// location does not cover, by film row.
QList<FilmShortage>
FilmStockShortages(db::Connection &c, const QString &requestNum, const FilmStock &stock);

// The shortages as the dialogs show them, one line a film.
QString shortageText(const QList<FilmShortage> &shortages);

// What the stock card holds issued to a request of one kind, by film code, in
// ten-thousandths of a film: its issues less its returns. A request's own lines
// name it and its section (revenueID). A line of the request's charge slip
// that names the request's number but no section (posted before lines named
// their section) is the request's when no other section holds a request of
// that number on the slip; otherwise it is shared among those requests, each
// counted once, as the older lines below. Lines posted before stock lines named
// their request carry none: those of the request's charge slip (refNum) are
// shared among the slip's requests of every section, each counted once. In
// request order each request takes of them what its films-used count holds
// beyond what it already holds; what is left (wasted films, which no count
// holds) is the slip's first request's.
QHash<QString, qint64> FilmsIssued(db::Connection &c,
                                   const QString &requestNum,
                                   const QString &revenueID,
                                   const QString &refNum,
                                   const QString &kind);

// Locks, until the transaction ends, the rows of the request's charge slip
// (refNum, when given) and then the request's own row, so that two
// workstations saving films of one slip take turns. A request the section does
// not hold is refused.
void LockFilmRequest(db::Connection &c,
                     const QString &gtype,
                     const QString &requestNum,
                     const QString &refNum);

// Posts a film correction's stock lines in the caller's transaction, with the
// request locked (LockFilmRequest): see SaveFilmCorrection.
void PostFilmStock(db::Connection &c, const QString &requestNum, const FilmStock &stock);

// What a films-used window loaded of the request's used counts (the first
// `sizes` of Film1 .. Film8, those it shows), compared at its save: another
// desk's save of a count since refuses it by name.
database::LoadedRecord
LoadedFilmCounts(db::Connection &c, const QString &gtype, const QString &requestNum, int sizes = 8);
// What a films-wasted window loaded of the request's wasted films: the last
// wasted stock line of the request, so that another desk's wasted films
// posted since refuse its save by name.
database::LoadedRecord
LoadedWastedFilms(db::Connection &c, const QString &requestNum, const QString &revenueID);

// A stored count column as a save compares it: by its figure, so that an
// empty count, a null one and " 0" are the same count.
QString countCompared(const QString &column);
// The count columns prefix1 .. prefix<sizes> as a save compares them, each
// named by caption in a refusal.
QList<database::EditedField>
comparedCounts(const QString &prefix, int sizes, const QString &caption);

// How a refusal names a request's films.
QString filmsOfRequest(const QString &requestNum);

// Saves a film correction in one transaction. With stock, the rows of the
// request's slip are locked first, so that two workstations correcting a
// request of one slip take turns. Then what the window loaded (loaded) is
// compared with the stored record: when another desk saved it since, nothing
// is written and the refusal names who (database::StaleRecord). Then each
// film row posts one stock line of the difference between the films the
// request holds after the save and what the stock card already issued to it:
// an issue for a raised count, a return for a lowered one, nothing where the
// count is unchanged. A count below 0 holds no film, so a return never gives
// back more than was issued. Each line takes the server's date and time anew.
// When the stock refuses a shortage, an issue the stock on hand does not cover
// fails the save, naming the films: each film's stock row is locked before it
// is read, so two workstations issuing the last films take turns and the second
// is refused. With counts, the request's eight counts are rewritten in the
// same transaction, naming the acting employee as who saved them. A failure
// leaves nothing written.
void SaveFilmCorrection(db::Connection &c,
                        const QString &gtype,
                        const QString &requestNum,
                        const database::LoadedRecord &loaded,
                        const QString &acting,
                        const std::optional<FilmStock> &stock,
                        const std::optional<std::array<int, 8>> &films = std::nullopt);

// Names the acting employee as who saved the request's used counts last.
void NoteFilmCountsSaved(db::Connection &c,
                         const QString &gtype,
                         const QString &requestNum,
                         const QString &acting);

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
    QString revenueID{};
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
