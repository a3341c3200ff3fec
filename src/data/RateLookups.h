// The price-list questions of charge entry: the reader's, professional and HMO
// fees of an item for a rate class, the item's flags, the room class of an
// admission (with the intensive-care rule), whether it lies in an intensive-care
// station, the intensive-care and emergency-room rates of an exam, and the stock
// on hand of a supply.
#pragma once

#include "platform/base/Currency.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The stock on hand that the last LoadOnHand found.
#define RIS_RATE_LOOKUP_VALUES(X) X(double, gOnHand, 0)
RIS_DECLARE_PROGRAM_VALUES(RIS_RATE_LOOKUP_VALUES)

// A rate class is one capital letter ("A", "B", ...), compared exactly: a
// lower-case letter or any other text is outside every family's range. Each
// look-up without a connection runs on the program's connection in the current
// section (gRevenueID); database errors go to the caller.

namespace ModFunc {

// One item's row of a section's price list, read once for the fees and flags a
// priced line takes from it; each look-up below that reads the row on its own
// gives the same answer as the member of the same name.
class PriceListItem
{
public:
    PriceListItem(db::Connection &c, const QString &revenueID, const QString &itemID);

    ris::Currency readerFee(const QString &rateClass, bool useHMOFees) const;
    ris::Currency profFee(const QString &rateClass) const;
    ris::Currency hmoRate(const QString &rateClass) const;
    // StoredProcs::IsFreeItem's answer.
    bool isFreeItem() const;
    // Whether the quantity may be typed (a null counts "0"); none without a row.
    std::optional<bool> openQuantity() const;
    // The row's FixRate column as text; none without a row.
    std::optional<QString> fixRate() const;

private:
    ris::Currency fee(const QString &family, const QString &rateClass, QChar lastClass) const;

    std::optional<db::Row> m_row;
};

// The item's reader's fee for the class: ReaderFeeA..G, or HMOReaderFeeA..G
// when useHMOFees is set; a class outside A..G gives the A column. 0 when the
// section's price list has no row for the item; a null column counts 0. The
// caller's own HMO finding (isHMO) is not consulted: only useHMOFees chooses.
ris::Currency
GetReaderFee(const QString &ItemID, const QString &RateClass, bool isHMO, bool useHMOFees);
ris::Currency GetReaderFee(db::Connection &c,
                           const QString &revenueID,
                           const QString &ItemID,
                           const QString &RateClass,
                           bool useHMOFees);

// ProfFeeA..E by class, the A column outside A..E; 0 without a row.
ris::Currency GetProfFee(const QString &ItemID, const QString &RateClass);
ris::Currency GetProfFee(db::Connection &c,
                         const QString &revenueID,
                         const QString &ItemID,
                         const QString &RateClass);

// HMORateA..F by class, the A column outside A..F; 0 without a row.
ris::Currency GetHMORate(const QString &ItemID, const QString &RateClass);
ris::Currency GetHMORate(db::Connection &c,
                         const QString &revenueID,
                         const QString &ItemID,
                         const QString &RateClass);

// The class of the admission's room; empty for an unknown admission, one
// without a known room or a room without a class. Under the intensive-care
// room-class rule a patient in station "ICU" (that exact text) gets "G".
// Without a connection: on the program's connection, under the workstation's
// feature setting gICURoomClassRule.
QString GetRoomClass(const QString &IdNum);
QString GetRoomClass(db::Connection &c, const QString &IdNum, bool icuRoomClassRule);

} // namespace ModFunc

namespace StoredProcs {

// True when the item's isFreeItem is "1"; False without a row.
bool IsFreeItem(const QString &RevenueID, const QString &ItemID);
bool IsFreeItem(db::Connection &c, const QString &RevenueID, const QString &ItemID);

// The item's charge counter; 0 without a row or for a null counter.
qint16 GetChargeCount(const QString &RevenueID, const QString &ItemID);
qint16 GetChargeCount(db::Connection &c, const QString &RevenueID, const QString &ItemID);

// True when the item is the section's e-mail service fee (isEmailCharge "1").
bool IsEmailCharge(const QString &RevenueID, const QString &ItemID);
bool IsEmailCharge(db::Connection &c, const QString &RevenueID, const QString &ItemID);

// "True" when the admission's room lies in station "ICU", "NUR" or "PICU"
// (exactly), "False" otherwise, also for an admission without room.
QString IsICUPatient(const QString &IdNum);
QString IsICUPatient(db::Connection &c, const QString &IdNum);

// The exam's intensive-care rate (ICURate) and emergency-room rate (RateI) from
// the exam master of the section: "CT", "XR", "US" and "NU" have their own,
// any other section's items are in the other-revenue master under the
// section. 0 without a row or for a null rate. The second argument (the
// callers pass the column's name) is not consulted.
double GetICURate(const QString &ExamCode, const QString &unused = {});
double GetICURate(db::Connection &c, const QString &revenueID, const QString &ExamCode);
double GetRateI(const QString &ExamCode, const QString &unused = {});
double GetRateI(db::Connection &c, const QString &revenueID, const QString &ExamCode);

// Sets gOnHand to the item's stock at the location: 0 first, then the stock
// row's quantity when there is one (a null counts 0), so no earlier answer
// survives the call.
void LoadOnHand(const QString &ItemID, const QString &LocationID);
void LoadOnHand(db::Connection &c, const QString &ItemID, const QString &LocationID);

} // namespace StoredProcs
