#include "films/FilmsData.h"

#include "data/ServerClock.h"
#include "database/Schema.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "films/FilmCounts.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace films {

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<db::Row> firstRow(const db::Rows &rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<db::Row>(rows.first());
}

// Holds the request's row until the transaction ends (PostgreSQL; an SQLite
// save holds the writers' lock from its start), so that a second correction
// reads the stock lines the first posted. A request the section does not hold
// is refused.
void lockRequest(db::Connection &c, const QString &gtype, const QString &requestNum)
{
    const QString source = u"Film stock"_s;
    const auto s = database::resultSectionOfType(c, int(db::Value(QVariant(gtype)).toInt()), source);
    const QString lock = c.engine() == db::Engine::Postgres ? u" FOR UPDATE"_s : QString();
    if (!c.first(u"SELECT RequestNum FROM "_s + s.requestTable + u" WHERE RequestNum = ?"_s + lock,
                 {requestNum.trimmed()})) {
        throw db::Error(ris::kErrRaised,
                        source,
                        u"There is no request "_s + requestNum + u" in the section."_s);
    }
}

// The film location of the stock lines.
const QString kFilmLocation = u"165"_s;

// What a correction posts for each film row: the films (in ten-thousandths)
// between what the request holds after the save and what the stock card
// already issued to it; rows that post nothing are left out.
QList<std::pair<QString, qint64>>
filmStockMoves(db::Connection &c, const QString &requestNum, const FilmStock &stock)
{
    const QHash<QString, qint64> issued = FilmsIssued(c, requestNum, stock.refNum, stock.kind);
    QList<std::pair<QString, qint64>> moves;
    for (const auto &[code, count] : stock.counts) {
        const qint64 units = qint64(std::max(count, 0)) * 10000 - issued.value(code);
        if (units != 0) {
            moves.append({code, units});
        }
    }
    return moves;
}

QList<FilmShortage> shortagesOf(db::Connection &c,
                                const QList<std::pair<QString, qint64>> &moves)
{
    QList<FilmShortage> shortages;
    for (const auto &[code, units] : moves) {
        if (units <= 0) {
            continue;
        }
        const auto row = c.first(u"SELECT COALESCE(OnHand, 0) AS OnHand FROM inventory.tbinvent"
                                 u" WHERE ItemID = ? AND LocationID = ?"_s,
                                 {code.trimmed(), kFilmLocation});
        if (!row) {
            continue;
        }
        const double onHand = (*row)[u"OnHand"_s].toDouble();
        if (double(units) / 10000 > onHand) {
            shortages.append({code, double(units) / 10000, onHand});
        }
    }
    return shortages;
}

} // namespace

QList<FilmShortage>
FilmStockShortages(db::Connection &c, const QString &requestNum, const FilmStock &stock)
{
    return shortagesOf(c, filmStockMoves(c, requestNum, stock));
}

QString shortageText(const QList<FilmShortage> &shortages)
{
    QStringList lines;
    for (const FilmShortage &s : shortages) {
        lines << u"Film "_s + s.code + u": the save issues "_s + QString::number(s.issued)
                     + u", and "_s + QString::number(s.onHand) + u" are on hand."_s;
    }
    return u"The stock on hand does not cover the films issued.\r\n"_s + lines.join(u"\r\n"_s);
}

db::Rows FilmMasterRows(db::Connection &c, const QString &revenueID)
{
    db::Rows rows = c.select(u"SELECT Code, Description, Used FROM radiology.tbBuildFilms"
                             u" WHERE revenue = ?"_s,
                             {revenueID});
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row &a, const db::Row &b) {
        const QString codeA = a[u"Code"_s].toText();
        const QString codeB = b[u"Code"_s].toText();
        const auto numberA = wholeNumber(codeA);
        const auto numberB = wholeNumber(codeB);
        if (numberA && numberB) {
            return *numberA < *numberB;
        }
        if (numberA || numberB) {
            return bool(numberA);
        }
        return codeA < codeB;
    });
    return rows.mid(0, 7);
}

std::optional<db::Row>
LoadRequest(db::Connection &c, const QString &gtype, const QString &requestNum)
{
    return firstRow(c.call(u"RADIOLOGY..spRadio_LoadRequest"_s, {gtype, requestNum}));
}

std::optional<db::Row>
LoadRequestWaste(db::Connection &c, const QString &gtype, const QString &requestNum)
{
    return firstRow(c.call(u"RADIOLOGY..spRadio_LoadRequest_Waste"_s, {gtype, requestNum}));
}

void UpdateFilmsUsed(db::Connection &c,
                     const QString &gtype,
                     const QString &requestNum,
                     const std::array<int, 8> &films)
{
    QVariantList args{gtype, requestNum};
    for (const int count : films) {
        args << FilmCountText(count);
    }
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s, args);
}

QHash<QString, qint64> FilmsIssued(db::Connection &c,
                                   const QString &requestNum,
                                   const QString &refNum,
                                   const QString &kind)
{
    QHash<QString, qint64> issued;
    const QString slip = refNum.trimmed();
    QVariantList args{kind, requestNum.trimmed()};
    QString older;
    if (!slip.isEmpty()) {
        older = u" OR (COALESCE(RequestNum, '') = '' AND RefNum = ?)"_s;
        args << slip;
    }
    for (const db::Row &r :
         c.select(u"SELECT ItemID, SUM(CAST(ROUND(Quantity * 10000) AS BIGINT)) AS Units"
                  u" FROM inventory.tbInvStockCard WHERE TransType = ? AND (RequestNum = ?"_s
                      + older + u") GROUP BY ItemID"_s,
                  args)) {
        issued[r[u"ItemID"_s].toText().trimmed()] = r[u"Units"_s].toInt();
    }
    return issued;
}

void SaveFilmCorrection(db::Connection &c,
                        const QString &gtype,
                        const QString &requestNum,
                        const std::optional<FilmStock> &stock,
                        const std::optional<std::array<int, 8>> &films)
{
    db::Transaction tx(c);
    if (stock) {
        lockRequest(c, gtype, requestNum);
        const auto moves = filmStockMoves(c, requestNum, *stock);
        if (stock->refuseShort) {
            if (const auto shortages = shortagesOf(c, moves); !shortages.isEmpty()) {
                throw db::Error(ris::kErrRaised, u"Film stock"_s, shortageText(shortages));
            }
        }
        for (const auto &[code, units] : moves) {
            c.call(u"Radiology..sp_Inv_XRFilmStocks"_s,
                   {stock->kind,
                    stock->hospNum,
                    stock->admission,
                    code,
                    StoredProcs::GetServerDateTime(c),
                    stock->kind,
                    stock->refNum,
                    double(units) / 10000,
                    0,
                    0,
                    0,
                    kFilmLocation,
                    stock->employee,
                    requestNum.trimmed()});
        }
    }
    if (films) {
        UpdateFilmsUsed(c, gtype, requestNum, *films);
    }
    tx.commit();
}

db::Rows FilmList(db::Connection &c, const QString &gtype)
{
    return c.select(u"SELECT Code, Description, CASE WHEN Active = '1' THEN '1' ELSE '0' END"
                    u" AS Active FROM radiology.tbBuildFilms WHERE GType = ? ORDER BY Code"_s,
                    {gtype});
}

int NextFilmCode(db::Connection &c, const QString &gtype)
{
    const db::Rows rows
        = c.select(u"SELECT Code FROM radiology.tbBuildFilms WHERE GType = ?"_s, {gtype});
    int largest = 0;
    for (const db::Row &row : rows) {
        largest = std::max(largest, wholeNumber(row[u"Code"_s].toText()).value_or(0));
    }
    return largest + 1;
}

bool FilmCodeExists(db::Connection &c, const QString &gtype, const QString &code)
{
    return c
        .first(u"SELECT Code FROM radiology.tbBuildFilms WHERE GType = ? AND Code = ?"_s,
               {gtype, code})
        .has_value();
}

namespace {

void refuseOverlongFilm(db::Connection &c, const QString &procedure, const FilmEntry &film)
{
    database::refuseOverlongTexts(c,
                                  procedure,
                                  u"radiology"_s,
                                  u"tbBuildFilms"_s,
                                  {{u"Code"_s, film.code, u"Code"_s},
                                   {u"Description"_s, film.description, u"Description"_s}});
}

} // namespace

void InsertFilm(db::Connection &c, const FilmEntry &film)
{
    refuseOverlongFilm(c, u"InsertFilm"_s, film);
    const QString flag = film.active ? u"1"_s : u"0"_s;
    c.execute(u"INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active, revenue,"
              u" Used) VALUES (?, ?, ?, ?, ?, ?)"_s,
              {film.gtype, film.code, film.description, flag, film.revenueID, flag});
}

bool UpdateFilm(db::Connection &c, const FilmEntry &film, const FilmEntry &picked)
{
    refuseOverlongFilm(c, u"UpdateFilm"_s, film);
    return c.execute(u"UPDATE radiology.tbBuildFilms SET Description = ?, Active = ?"
                     u" WHERE Code = ? AND GType = ? AND COALESCE(Description, '') = ?"
                     u" AND CASE WHEN Active = '1' THEN '1' ELSE '0' END = ?"_s,
                     {film.description,
                      film.active ? u"1"_s : u"0"_s,
                      film.code,
                      film.gtype,
                      picked.description,
                      picked.active ? u"1"_s : u"0"_s})
           > 0;
}

} // namespace films
