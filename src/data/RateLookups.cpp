/*
 * Answers charge entry's questions about prices, exam rates, rooms and stock, most of them from a
 * single row. Each question has a form that takes a connection and does the work, and a short form
 * that passes appDb() and, where the caller gives no section or rule, gRevenueID or
 * gICURoomClassRule. The fee functions build a PriceListItem for one answer, so code that needs
 * several values of one item should keep one PriceListItem instead. Some look-ups leave their
 * statement in the shared gSQL, and LoadOnHand leaves its answer in gOnHand, where the next call
 * replaces it.
 */
#include "data/RateLookups.h"

#include "database/ExamMasters.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"

#include <optional>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(rateLookups, RIS_RATE_LOOKUP_VALUES)

namespace {

// A money column: a null or empty value counts 0.
ris::Currency moneyOf(const db::Value &v)
{
    // Text of spaces alone also counts 0, because it is trimmed before the test.
    if (v.isNull() || v.toText().trimmed().isEmpty()) {
        return {};
    }
    // The text is tried first so that a decimal amount does not pass through binary floating
    // point; the double below serves only text that fromText declines.
    if (const auto exact = ris::Currency::fromText(v.toText())) {
        return *exact;
    }
    if (const auto near = ris::Currency::fromDouble(v.toDouble())) {
        return *near;
    }
    // An amount that neither conversion takes stops the look-up, since returning 0 here would
    // price the item as free.
    throw db::Error(ris::kErrOverflow, u"tbBillExamListing"_s, u"Overflow"_s);
}

// The column must be "ICURate" or "RateI", the only two fetched; examMasterRow finds the row for
// the section.
double examRate(db::Connection &c,
                const QString &revenueID,
                const QString &examCode,
                const QString &column)
{
    const auto row = database::examMasterRow(c, revenueID, examCode, u"ICURate, RateI"_s);
    return row ? (*row)[column].toDouble() : 0.0;
}

// One text flag of the item's price-list row; "0" without a row or for a null.
QString priceListFlag(db::Connection &c,
                      const QString &column,
                      const QString &revenueID,
                      const QString &itemID)
{
    // The column is one of this file's constants, never input.
    gSQL = u"SELECT COALESCE("_s + column + u", '0') AS "_s + column
           + u" FROM radiology.tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"_s;
    // The alias in the statement repeats the column's name, so the row can be read by that name
    // although the value comes from COALESCE.
    const auto row = c.first(gSQL, {revenueID, itemID});
    return row ? (*row)[column].toText() : u"0"_s;
}

} // namespace

namespace ModFunc {

// Reads the whole row once, and every member answers from that copy, so a later change in the
// table is not seen. The item is bound before the section, the reverse of the parameters; both are
// strings, so the compiler would not notice a swap.
PriceListItem::PriceListItem(db::Connection &c, const QString &revenueID, const QString &itemID)
    : m_row(
        c.first(u"SELECT * FROM radiology.tbBillExamListing WHERE ItemID = ? AND RevenueID = ?"_s,
                {itemID, revenueID}))
{}

// The fee of the class from one family of price-list columns ("ReaderFee",
// "HMORate", ...) whose classes run from "A" to lastClass; outside the range
// the A column. 0 without a row.
ris::Currency
PriceListItem::fee(const QString &family, const QString &rateClass, QChar lastClass) const
{
    if (!m_row) {
        return {};
    }
    // The size is tested first, so an empty class never reaches rateClass[0]. With family
    // "ReaderFee" and lastClass 'G', "C" reads ReaderFeeC, while "H", "c", "AB" and an empty class
    // read ReaderFeeA.
    const bool inRange = rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= lastClass;
    return moneyOf((*m_row)[family + (inRange ? rateClass : u"A"_s)]);
}

ris::Currency PriceListItem::readerFee(const QString &rateClass, bool useHMOFees) const
{
    // Both families run to G, so the class "G" that GetRoomClass gives under the intensive-care
    // rule has its own column here.
    return fee(useHMOFees ? u"HMOReaderFee"_s : u"ReaderFee"_s, rateClass, u'G');
}

ris::Currency PriceListItem::profFee(const QString &rateClass) const
{
    // The range ends at E: classes "F" and "G", which have a reader's fee of their own, take
    // ProfFeeA.
    return fee(u"ProfFee"_s, rateClass, u'E');
}

ris::Currency PriceListItem::hmoRate(const QString &rateClass) const
{
    // "F" reads HMORateF, but "G" is past the range and takes HMORateA.
    return fee(u"HMORate"_s, rateClass, u'F');
}

bool PriceListItem::isFreeItem() const
{
    return m_row && (*m_row)[u"isFreeItem"_s].toText() == u"1"_s;
}

std::optional<bool> PriceListItem::openQuantity() const
{
    if (!m_row) {
        return std::nullopt;
    }
    const db::Value v = (*m_row)[u"OpenQuantity"_s];
    // A null goes through the same conversion as a stored "0", so the two cannot give different
    // answers.
    return v.isNull() ? db::Value(u"0"_s).toBool(true) : v.toBool(true);
}

std::optional<QString> PriceListItem::fixRate() const
{
    // Only a missing row gives nullopt; a null FixRate in an existing row still gives a text.
    return m_row ? std::optional<QString>((*m_row)[u"FixRate"_s].toText()) : std::nullopt;
}

ris::Currency GetReaderFee(db::Connection &c,
                           const QString &revenueID,
                           const QString &ItemID,
                           const QString &RateClass,
                           bool useHMOFees)
{
    return PriceListItem(c, revenueID, ItemID).readerFee(RateClass, useHMOFees);
}

ris::Currency
GetReaderFee(const QString &ItemID, const QString &RateClass, bool /*isHMO*/, bool useHMOFees)
{
    return GetReaderFee(appDb(), gRevenueID, ItemID, RateClass, useHMOFees);
}

ris::Currency GetProfFee(db::Connection &c,
                         const QString &revenueID,
                         const QString &ItemID,
                         const QString &RateClass)
{
    return PriceListItem(c, revenueID, ItemID).profFee(RateClass);
}

ris::Currency GetProfFee(const QString &ItemID, const QString &RateClass)
{
    return GetProfFee(appDb(), gRevenueID, ItemID, RateClass);
}

ris::Currency GetHMORate(db::Connection &c,
                         const QString &revenueID,
                         const QString &ItemID,
                         const QString &RateClass)
{
    return PriceListItem(c, revenueID, ItemID).hmoRate(RateClass);
}

ris::Currency GetHMORate(const QString &ItemID, const QString &RateClass)
{
    return GetHMORate(appDb(), gRevenueID, ItemID, RateClass);
}

QString GetRoomClass(db::Connection &c, const QString &IdNum, bool icuRoomClassRule)
{
    // The left join keeps the patient's row when no room matches; the room's columns are then
    // null, which COALESCE turns into empty text. Both statements below share this part.
    const QString from = u" FROM patient_data.tbPatient P"
                         u" LEFT OUTER JOIN build_file.tbCoRoom R ON R.RoomID = P.RoomID"
                         u" WHERE IDNum = ?"_s;
    gSQL = u"SELECT COALESCE(RoomClassID, '') AS RoomClassID"_s + from;
    const auto room = c.first(gSQL, {IdNum.trimmed()});
    QString roomClass = room ? (*room)[u"RoomClassID"_s].toText() : QString();
    if (icuRoomClassRule) {
        gSQL = u"SELECT COALESCE(StationID, '') AS StationID"_s + from;
        const auto station = c.first(gSQL, {IdNum.trimmed()});
        // The station overrides whatever class was found, even an empty one: a class "B" room in
        // station "ICU" gives "G" with the rule on and "B" with it off. Stations "NUR" and "PICU",
        // which IsICUPatient accepts, keep their room's class.
        if (station && (*station)[u"StationID"_s].toText() == u"ICU"_s) {
            roomClass = u"G"_s;
        }
    }
    return roomClass;
}

QString GetRoomClass(const QString &IdNum)
{
    return GetRoomClass(appDb(), IdNum, gICURoomClassRule);
}

} // namespace ModFunc

namespace StoredProcs {

// Makes the same comparison as PriceListItem::isFreeItem; a null flag arrives as "0" and so gives
// false.
bool IsFreeItem(db::Connection &c, const QString &RevenueID, const QString &ItemID)
{
    return priceListFlag(c, u"isFreeItem"_s, RevenueID, ItemID) == u"1"_s;
}

bool IsFreeItem(const QString &RevenueID, const QString &ItemID)
{
    return IsFreeItem(appDb(), RevenueID, ItemID);
}

qint16 GetChargeCount(db::Connection &c, const QString &RevenueID, const QString &ItemID)
{
    gSQL = u"SELECT COALESCE(ChargeCount, 0) AS ChargeCount FROM radiology.tbBillExamListing"
           u" WHERE RevenueID = ? AND ItemID = ?"_s;
    const auto row = c.first(gSQL, {RevenueID, ItemID});
    return row ? qint16((*row)[u"ChargeCount"_s].toInt()) : qint16(0);
}

qint16 GetChargeCount(const QString &RevenueID, const QString &ItemID)
{
    return GetChargeCount(appDb(), RevenueID, ItemID);
}

bool IsEmailCharge(db::Connection &c, const QString &RevenueID, const QString &ItemID)
{
    return priceListFlag(c, u"isEmailCharge"_s, RevenueID, ItemID) == u"1"_s;
}

bool IsEmailCharge(const QString &RevenueID, const QString &ItemID)
{
    return IsEmailCharge(appDb(), RevenueID, ItemID);
}

// The answer is text, and "False" is not an empty string, so callers must compare it with "True".
// The inner join gives no row for a patient without a known room, which leaves the station empty.
QString IsICUPatient(db::Connection &c, const QString &IdNum)
{
    const auto row = c.first(u"SELECT B.StationID FROM patient_data.tbPatient A"
                             u" INNER JOIN build_file.tbCoRoom B ON A.RoomID = B.RoomID"
                             u" WHERE A.IDNum = ?"_s,
                             {IdNum});
    const QString station = row ? (*row)[u"StationID"_s].toText() : QString();
    return station == u"ICU"_s || station == u"NUR"_s || station == u"PICU"_s ? u"True"_s
                                                                              : u"False"_s;
}

QString IsICUPatient(const QString &IdNum)
{
    return IsICUPatient(appDb(), IdNum);
}

double GetICURate(db::Connection &c, const QString &revenueID, const QString &ExamCode)
{
    return examRate(c, revenueID, ExamCode, u"ICURate"_s);
}

double GetICURate(const QString &ExamCode, const QString &)
{
    return GetICURate(appDb(), gRevenueID, ExamCode);
}

double GetRateI(db::Connection &c, const QString &revenueID, const QString &ExamCode)
{
    return examRate(c, revenueID, ExamCode, u"RateI"_s);
}

double GetRateI(const QString &ExamCode, const QString &)
{
    return GetRateI(appDb(), gRevenueID, ExamCode);
}

void LoadOnHand(db::Connection &c, const QString &ItemID, const QString &LocationID)
{
    // Cleared before the query, so a missing row or a database error leaves 0 and not the previous
    // item's stock.
    gOnHand = 0;
    const auto row = c.first(u"SELECT COALESCE(OnHand, 0) AS Onhand FROM inventory.tbinvent"
                             u" WHERE ItemID = ? AND LocationID = ?"_s,
                             {ItemID, LocationID});
    if (row) {
        gOnHand = (*row)[u"Onhand"_s].toDouble();
    }
}

void LoadOnHand(const QString &ItemID, const QString &LocationID)
{
    LoadOnHand(appDb(), ItemID, LocationID);
}

} // namespace StoredProcs
