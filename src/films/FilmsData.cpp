#include "films/FilmsData.h"

#include "data/ServerClock.h"
#include "database/Schema.h"
#include "database/procedures/ProcedureHelpers.h"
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
    const auto s
        = database::resultSectionOfType(c, int(db::Value(QVariant(gtype)).toInt()), source);
    if (!c.first(u"SELECT RequestNum FROM "_s + s.requestTable + u" WHERE RequestNum = ?"_s
                     + database::forUpdate(c),
                 {requestNum.trimmed()})) {
        throw db::Error(ris::kErrRaised,
                        source,
                        u"There is no request "_s + requestNum + u" in the section."_s);
    }
}

// A request of a charge slip with the eight film counts stored with it.
struct SlipRequest
{
    QString requestNum;
    QString revenueID;
    std::array<qint64, 8> films{}; // in ten-thousandths, 0 for none or below 0
};

// The requests of a charge slip in every section, by request number. Locked
// until the transaction ends when asked (section by section, each in request
// order, so two saves on one slip take the locks in the same order).
QList<SlipRequest> slipRequests(db::Connection &c, const QString &slip, bool lock)
{
    QList<SlipRequest> requests;
    const db::Rows revenues
        = c.select(u"SELECT DISTINCT RevenueID FROM radiology.tbRadiologyRequests"
                   u" WHERE RefNum = ? ORDER BY RevenueID"_s,
                   {slip});
    for (const db::Row &revenue : revenues) {
        const auto s = database::resultSectionOfRevenue(
            c, revenue[u"RevenueID"_s].toText(), u"Film stock"_s);
        const db::Rows rows = c.select(
            u"SELECT RequestNum, Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8"
            u" FROM "_s
                + s.requestTable + u" WHERE RefNum = ? AND RevenueID = ? ORDER BY RequestNum"_s
                + (lock ? database::forUpdate(c) : QString()),
            {slip, revenue[u"RevenueID"_s].toText()});
        for (const db::Row &r : rows) {
            SlipRequest request{r[u"RequestNum"_s].toText().trimmed(),
                                revenue[u"RevenueID"_s].toText().trimmed(),
                                {}};
            for (int k = 0; k < 8; ++k) {
                const int count = cellCount(r[k + 1].toText()).value_or(0);
                request.films.at(std::size_t(k)) = qint64(std::max(count, 0)) * 10000;
            }
            requests.append(request);
        }
    }
    std::stable_sort(requests.begin(), requests.end(), [](const auto &a, const auto &b) {
        return a.requestNum < b.requestNum;
    });
    return requests;
}

// The film size of a film code at the site that keeps film stock: codes "1" to
// "8" are the request's counts 1 to 8 in every section; none for another code.
std::optional<std::size_t> filmSizeOf(const QString &code)
{
    const auto k = wholeNumber(code);
    return k && *k >= 1 && *k <= 8 ? std::optional<std::size_t>(std::size_t(*k - 1)) : std::nullopt;
}

// The film location of the stock lines.
const QString kFilmLocation = u"165"_s;

// What a correction posts for each film row: the films (in ten-thousandths)
// between what the request holds after the save and what the stock card
// already issued to it; rows that post nothing are left out.
QList<std::pair<QString, qint64>>
filmStockMoves(db::Connection &c, const QString &requestNum, const FilmStock &stock)
{
    const QHash<QString, qint64> issued
        = FilmsIssued(c, requestNum, stock.revenueID, stock.refNum, stock.kind);
    QList<std::pair<QString, qint64>> moves;
    for (const auto &[code, count] : stock.counts) {
        const qint64 units = qint64(std::max(count, 0)) * 10000 - issued.value(code);
        if (units != 0) {
            moves.append({code, units});
        }
    }
    return moves;
}

QList<FilmShortage> shortagesOf(db::Connection &c, const QList<std::pair<QString, qint64>> &moves)
{
    QList<FilmShortage> shortages;
    for (const auto &[code, units] : moves) {
        if (units <= 0) {
            continue;
        }
        // The stock row stays locked until the save ends, so a second
        // workstation issuing the same film reads what this one leaves.
        const auto row = c.first(u"SELECT COALESCE(OnHand, 0) AS OnHand FROM inventory.tbinvent"
                                 u" WHERE ItemID = ? AND LocationID = ?"_s
                                     + database::forUpdate(c),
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

namespace {

using FilmUnits = QHash<QString, qint64>; // film code -> ten-thousandths of a film

void addUnits(FilmUnits &to, const FilmUnits &from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        to[it.key()] += it.value();
    }
}

// Shares the films of lines among requests of one slip in their order: each
// takes what its films-used count of the film holds beyond what it already
// holds (held, in the same order); wasted films have no count, and what no
// count takes is the first request's. Each request's share, in that order.
QList<FilmUnits> shareInRequestOrder(const FilmUnits &lines,
                                     const QList<const SlipRequest *> &requests,
                                     const QList<FilmUnits> &held,
                                     bool counted)
{
    QList<FilmUnits> shares(requests.size());
    if (requests.isEmpty()) {
        return shares;
    }
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const auto size = counted ? filmSizeOf(it.key()) : std::nullopt;
        qint64 left = it.value();
        for (qsizetype i = 0; i < requests.size(); ++i) {
            const qint64 room
                = size ? requests.at(i)->films.at(*size) - held.at(i).value(it.key()) : 0;
            const qint64 taken = std::max<qint64>(0, std::min(left, room));
            left -= taken;
            if (taken != 0) {
                shares[i][it.key()] += taken;
            }
        }
        if (left != 0) {
            shares[0][it.key()] += left;
        }
    }
    return shares;
}

} // namespace

QHash<QString, qint64> FilmsIssued(db::Connection &c,
                                   const QString &requestNum,
                                   const QString &revenueID,
                                   const QString &refNum,
                                   const QString &kind)
{
    const QString request = requestNum.trimmed();
    const QString section = revenueID.trimmed();
    const QString slip = refNum.trimmed();
    const QString units = u"SUM(CAST(ROUND(Quantity * 10000) AS BIGINT))"_s;
    // Lines naming a request: the request's own and those of its slip, by
    // section and request ("|request" for a line of the slip naming no
    // section).
    QHash<QString, FilmUnits> own; // section|request -> film code -> units
    for (const db::Row &r : c.select(
             u"SELECT RequestNum, COALESCE(RevenueID, '') AS RevenueID, COALESCE(RefNum, '') AS"
             u" RefNum, ItemID, "_s
                 + units
                 + u" AS Units FROM inventory.tbInvStockCard WHERE TransType = ?"
                   u" AND (RequestNum = ? OR (RefNum = ? AND COALESCE(RequestNum, '') <> ''))"
                   u" GROUP BY RequestNum, COALESCE(RevenueID, ''), COALESCE(RefNum, ''), ItemID"_s,
             {kind, request, slip})) {
        const QString lineSection = r[u"RevenueID"_s].toText().trimmed();
        if (lineSection.isEmpty() && r[u"RefNum"_s].toText().trimmed() != slip) {
            continue; // another request of the same number, on another slip
        }
        own[lineSection + u'|' + r[u"RequestNum"_s].toText().trimmed()]
           [r[u"ItemID"_s].toText().trimmed()]
            += r[u"Units"_s].toInt();
    }
    const auto ownLines = [&own](const QString &lineSection, const QString &lineRequest) {
        FilmUnits lines = own.value(u'|' + lineRequest);
        if (!lineSection.isEmpty()) {
            addUnits(lines, own.value(lineSection + u'|' + lineRequest));
        }
        return lines;
    };
    if (slip.isEmpty()) {
        return ownLines(section, request);
    }
    FilmUnits older;
    for (const db::Row &r : c.select(u"SELECT ItemID, "_s + units
                                         + u" AS Units FROM inventory.tbInvStockCard"
                                           u" WHERE TransType = ? AND COALESCE(RequestNum, '') = ''"
                                           u" AND RefNum = ? GROUP BY ItemID"_s,
                                     {kind, slip})) {
        older[r[u"ItemID"_s].toText().trimmed()] += r[u"Units"_s].toInt();
    }
    const bool unsectioned = std::any_of(
        own.keyBegin(), own.keyEnd(), [](const QString &key) { return key.startsWith(u'|'); });
    if (older.isEmpty() && !unsectioned) {
        return ownLines(section, request);
    }
    const QList<SlipRequest> requests = slipRequests(c, slip, false);
    const auto isThis = [&](const SlipRequest &r) {
        return r.requestNum == request && (section.isEmpty() || r.revenueID == section);
    };
    const auto self = std::find_if(requests.cbegin(), requests.cend(), isThis);
    if (self == requests.cend()) {
        FilmUnits issued = ownLines(section, request);
        addUnits(issued, older);
        return issued;
    }
    const bool counted = kind == u"CS"_s;
    // What each request of the slip holds of the lines naming a request: those
    // naming it and its section, and those naming its number but no section
    // (posted before lines named their section). Where requests of one number
    // in several sections share the slip, a line of that number without a
    // section is shared among them as the slip's older lines are, so it counts
    // once.
    QList<FilmUnits> held;
    QHash<QString, QList<qsizetype>> byNumber;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        held.append(own.value(requests.at(i).revenueID + u'|' + requests.at(i).requestNum));
        byNumber[requests.at(i).requestNum].append(i);
    }
    const QList<FilmUnits> named = held;
    for (auto number = byNumber.cbegin(); number != byNumber.cend(); ++number) {
        const FilmUnits lines = own.value(u'|' + number.key());
        if (lines.isEmpty()) {
            continue;
        }
        QList<const SlipRequest *> sharing;
        QList<FilmUnits> sharingHeld;
        for (const qsizetype i : number.value()) {
            sharing.append(&requests.at(i));
            sharingHeld.append(named.at(i));
        }
        const QList<FilmUnits> shares = shareInRequestOrder(lines, sharing, sharingHeld, counted);
        for (qsizetype j = 0; j < shares.size(); ++j) {
            addUnits(held[number.value().at(j)], shares.at(j));
        }
    }
    const qsizetype index = self - requests.cbegin();
    FilmUnits issued = held.at(index);
    if (!older.isEmpty()) {
        QList<const SlipRequest *> all;
        for (const SlipRequest &r : requests) {
            all.append(&r);
        }
        addUnits(issued, shareInRequestOrder(older, all, held, counted).at(index));
    }
    return issued;
}

void LockFilmRequest(db::Connection &c,
                     const QString &gtype,
                     const QString &requestNum,
                     const QString &refNum)
{
    // The slip's requests first: the films of its older lines are shared among
    // them by their counts.
    if (!refNum.trimmed().isEmpty()) {
        slipRequests(c, refNum.trimmed(), true);
    }
    lockRequest(c, gtype, requestNum);
}

void PostFilmStock(db::Connection &c, const QString &requestNum, const FilmStock &stock)
{
    const auto moves = filmStockMoves(c, requestNum, stock);
    if (stock.refuseShort) {
        if (const auto shortages = shortagesOf(c, moves); !shortages.isEmpty()) {
            throw db::Error(ris::kErrRaised, u"Film stock"_s, shortageText(shortages));
        }
    }
    for (const auto &[code, units] : moves) {
        c.call(u"Radiology..sp_Inv_XRFilmStocks"_s,
               {stock.kind,
                stock.hospNum,
                stock.admission,
                code,
                StoredProcs::GetServerDateTime(c),
                stock.kind,
                stock.refNum,
                double(units) / 10000,
                0,
                0,
                0,
                kFilmLocation,
                stock.employee,
                requestNum.trimmed(),
                stock.revenueID.trimmed()});
    }
}

namespace {

database::ResultSection filmSectionOfType(db::Connection &c, const QString &gtype)
{
    return database::resultSectionOfType(
        c, int(db::Value(QVariant(gtype)).toInt()), u"Film stock"_s);
}

} // namespace

database::LoadedRecord
LoadedFilmCounts(db::Connection &c, const QString &gtype, const QString &requestNum, int sizes)
{
    return database::LoadedRecord::read(c,
                                        {filmSectionOfType(c, gtype).requestTable,
                                         u"RequestNum = ?"_s,
                                         {requestNum.trimmed()},
                                         u"FilmsChangedBy"_s},
                                        comparedCounts(u"Film"_s, sizes, u"the films used"_s));
}

database::LoadedRecord
LoadedWastedFilms(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    return database::LoadedRecord::read(
        c,
        {u"inventory.tbInvStockCard"_s,
         u"StockCardID = (SELECT MAX(StockCardID) FROM inventory.tbInvStockCard"
         u" WHERE TransType = 'CC' AND RequestNum = ? AND RevenueID = ?)"_s,
         {requestNum.trimmed(), revenueID.trimmed()},
         u"UserID"_s},
        {{u"StockCardID"_s, u"the films wasted"_s}});
}

QString countCompared(const QString &column)
{
    return u"COALESCE(NULLIF(TRIM("_s + column + u"), ''), '0')"_s;
}

QList<database::EditedField>
comparedCounts(const QString &prefix, int sizes, const QString &caption)
{
    QList<database::EditedField> fields;
    for (int k = 1; k <= std::clamp(sizes, 0, 8); ++k) {
        fields.append({countCompared(prefix + QString::number(k)), caption});
    }
    return fields;
}

QString filmsOfRequest(const QString &requestNum)
{
    return u"the films of request "_s + requestNum.trimmed();
}

void NoteFilmCountsSaved(db::Connection &c,
                         const QString &gtype,
                         const QString &requestNum,
                         const QString &acting)
{
    c.execute(u"UPDATE "_s + filmSectionOfType(c, gtype).requestTable
                  + u" SET FilmsChangedBy = ? WHERE RequestNum = ?"_s,
              {acting.trimmed(), requestNum.trimmed()});
}

void SaveFilmCorrection(db::Connection &c,
                        const QString &gtype,
                        const QString &requestNum,
                        const database::LoadedRecord &loaded,
                        const QString &acting,
                        const std::optional<FilmStock> &stock,
                        const std::optional<std::array<int, 8>> &films)
{
    db::Transaction tx(c);
    if (stock) {
        LockFilmRequest(c, gtype, requestNum, stock->refNum);
    }
    loaded.refuseIfChanged(c, filmsOfRequest(requestNum));
    if (stock) {
        PostFilmStock(c, requestNum, *stock);
    }
    if (films) {
        UpdateFilmsUsed(c, gtype, requestNum, *films);
        NoteFilmCountsSaved(c, gtype, requestNum, acting);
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
