#include "database/procedures/DiscountProcedures.h"

#include "database/MoneyJournal.h"
#include "database/demo/RowInsert.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// RADIOLOGY..spRadio_GetDiscountType (hospital number, visit number): the
// patient's discount type, DiscType: the visit's own entry, else the patient's
// standing one (entered without a visit), the latest entry first. No row when
// the patient has none.
db::Rows getDiscountType(db::Connection &c, const db::Args &a)
{
    const QString idNum = a[1].toText().trimmed();
    return c.select(u"SELECT DiscType FROM radiology.tbRadioPatientDiscount"
                    u" WHERE HospNum = ? AND (IdNum = ? OR COALESCE(IdNum, '') = '')"
                    u" ORDER BY CASE WHEN IdNum = ? THEN 0 ELSE 1 END, PatientDiscountID DESC"
                    u" LIMIT 1"_s,
                    {a[0].toText().trimmed(), idNum, idNum});
}

// RADIOLOGY..spRadio_GetDiscount (revenue code, item, discount type, MSS
// classification, with mark-up -1 or 0): the item's Price (rate A of the
// section's price list), its Discount (the type's percent for the
// classification, else for every classification, rounded to the centavo; 0
// without a rate) and NetAmount (price less discount). No row for an item the
// price list does not hold. The price list keeps one price per item, so the
// mark-up flag leaves the price as it is.
db::Rows getDiscount(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"spRadio_GetDiscount"_s;
    const QString revenueID = a[0].toText().trimmed();
    const auto item = c.first(u"SELECT RateA FROM radiology.tbBillExamListing"
                              u" WHERE RevenueID = ? AND ItemID = ?"_s,
                              {revenueID, a[1].toText().trimmed()});
    db::RowsBuilder out({u"Price"_s, u"Discount"_s, u"NetAmount"_s});
    if (!item) {
        return out.rows();
    }
    const double price = (*item)[u"RateA"_s].toDouble();
    const auto rate = c.first(u"SELECT DiscountPercent FROM radiology.tbRadioDiscountRates"
                              u" WHERE DiscType = ? AND RevenueID = ?"
                              u" AND (MSSClassification = ? OR MSSClassification = '')"
                              u" ORDER BY MSSClassification DESC LIMIT 1"_s,
                              {a[2].toText().trimmed(), revenueID, a[3].toText().trimmed()});
    const double percent = rate ? (*rate)[u"DiscountPercent"_s].toDouble() : 0.0;
    const auto discount = ris::Currency::fromDouble(std::round(price * percent) / 100.0);
    const auto priced = ris::Currency::fromDouble(price);
    if (!discount || !priced) {
        throw db::Error(ris::kErrOverflow, kName, u"Overflow"_s);
    }
    out.add({priced->toDouble(),
             discount->toDouble(),
             ris::Currency::fromUnits(priced->units() - discount->units()).toDouble()});
    return out.rows();
}

// The journal's entry of a discount saved: on the exam line that charges the
// request on the slip, or on the slip as a whole when it names no request.
void journalDiscount(db::Connection &c, const db::Args &a, const QString &requestNum)
{
    const QString idNum = a[0].toText().trimmed();
    journal::Entry discount;
    discount.kind = journal::Kind::Discount;
    discount.idNum = idNum;
    discount.revenueId = a[3].toText();
    discount.requestNum = requestNum;
    discount.documentNum = a[4].toText();
    discount.amount = moneyUnits(a.raw(5));
    discount.userId = a[6].toText();
    if (!requestNum.isEmpty()) {
        const QString bill = isAdmissionNumber(idNum) ? u"billing.tbBillDailyBill"_s
                                                      : u"billing.tbBillOPDailyOut"_s;
        if (const auto line
            = c.first(u"SELECT BillID FROM "_s + bill
                          + u" WHERE TRIM(IDNum) = ? AND TRIM(RefNum) = ? AND RequestNum = ?"
                            u" AND ChargeKind = 'E' ORDER BY BillID DESC LIMIT 1"_s,
                      {idNum, discount.documentNum.trimmed(), requestNum})) {
            discount.line = journal::Line::Bill;
            discount.lineId = (*line)[u"BillID"_s].toText();
        }
    }
    journal::write(c, discount);
}

// RADIOLOGY..spRadio_SaveDiscount (visit number, hospital number, discount
// type, revenue code, charge slip, amount, user[, request]): records a discount
// on the charge slip under the section: the discount of the line that charges
// the request when one is given, else the slip's discount for all its lines.
db::Rows saveDiscount(db::Connection &c, const db::Args &a)
{
    const QString requestNum = a[7].toText().trimmed();
    c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID,"
              u" RefNum, RequestNum, Amount, UserID, TransDate)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {a[0].toText().trimmed(),
               a[1].toText().trimmed(),
               a[2].toText(),
               a[3].toText(),
               a[4].toText(),
               requestNum.isEmpty() ? QVariant() : QVariant(requestNum),
               a.raw(5),
               a[6].toText(),
               c.serverDateTime()});
    journalDiscount(c, a, requestNum);
    return {};
}

} // namespace

qint64 reverseDiscountShare(db::Connection &c,
                            const QString &billTable,
                            qint64 billId,
                            const QString &employee)
{
    // The discount rows of the line's slip and section, as every reader
    // matches them (sameSlip()).
    const db::Rows discounts
        = c.select(u"SELECT D.IdNum, D.HospNum, D.DiscType, D.RevenueID, D.RefNum, D.RequestNum,"
                   u" D.Amount FROM radiology.tbRadioDiscounts D, "_s
                       + billTable + u" L WHERE L.BillID = ? AND "_s + sameSlip(u"D"_s, u"L"_s)
                       + u" ORDER BY D.DiscountID"_s,
                   {billId});
    if (discounts.isEmpty()) {
        return 0;
    }
    LineDiscounts given;
    for (const db::Row &d : discounts) {
        given.add(d[u"RevenueID"_s].toText(),
                  d[u"RefNum"_s].toText(),
                  d[u"RequestNum"_s].toText(),
                  moneyUnits(d[u"Amount"_s].variant()));
    }
    // The slip's standing lines of the section take their discounts in
    // posting order, as the receivables rule and the money lines walk them.
    LineDiscount taken;
    QString requestNum;
    for (const db::Row &s :
         c.select(u"SELECT S.BillID, S.RevenueID, S.RefNum, "_s + discountedRequest(u"S"_s)
                      + u" AS RequestNum, S.Amount FROM "_s + billTable + u" S, "_s + billTable
                      + u" L WHERE L.BillID = ? AND "_s
                        u"TRIM(S.RefNum) = TRIM(L.RefNum) AND COALESCE(TRIM("
                        u"S.RevenueID), '') = COALESCE(TRIM(L.RevenueID), '')"
                        u" AND COALESCE(TRIM(S.RecordStatus), '') <> 'C'"
                        u" ORDER BY S.TransDate, S.BillID"_s,
                  {billId})) {
        const LineDiscount d = given.take(s[u"RevenueID"_s].toText(),
                                          s[u"RefNum"_s].toText(),
                                          s[u"RequestNum"_s].toText(),
                                          moneyUnits(s[u"Amount"_s].variant()));
        if (s[u"BillID"_s].toInt() == billId) {
            taken = d;
            requestNum = s[u"RequestNum"_s].toText().trimmed();
            break;
        }
    }
    // What the line held goes back as it was given: its own discount under
    // its request, its share of the slip's under the slip, so every other
    // line keeps what it had.
    const db::Row &first = discounts.first();
    const auto giveBack = [&](qint64 units, const QVariant &request) {
        if (units == 0) {
            return;
        }
        insertRow(c,
                  u"radiology.tbRadioDiscounts"_s,
                  {{u"IdNum"_s, first[u"IdNum"_s].variant()},
                   {u"HospNum"_s, first[u"HospNum"_s].variant()},
                   {u"DiscType"_s, first[u"DiscType"_s].variant()},
                   {u"RevenueID"_s, first[u"RevenueID"_s].variant()},
                   {u"RefNum"_s, first[u"RefNum"_s].variant()},
                   {u"RequestNum"_s, request},
                   {u"Amount"_s, ris::Currency::fromUnits(-units).toText()},
                   {u"UserID"_s, employee},
                   {u"TransDate"_s, c.serverDateTime()}});
    };
    giveBack(taken.own, requestNum);
    giveBack(taken.shared, QVariant());
    return taken.total();
}

void registerDiscountProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_GetDiscountType"_s,
                 {db::textParam(u"@HospNum"_s), db::textParam(u"@IdNum"_s)},
                 getDiscountType);
    registry.add(u"RADIOLOGY..spRadio_GetDiscount"_s,
                 {db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@ItemID"_s),
                  db::textParam(u"@DiscType"_s),
                  db::textParam(u"@MSSClassification"_s),
                  db::integerParam(u"@WithMarkUp"_s)},
                 getDiscount);
    registry.add(u"RADIOLOGY..spRadio_SaveDiscount"_s,
                 {db::textParam(u"@IdNum"_s),
                  db::textParam(u"@HospNum"_s),
                  db::textParam(u"@DiscType"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@RefNum"_s),
                  db::numberParam(u"@Amount"_s),
                  db::textParam(u"@UserID"_s),
                  db::optionalParam(db::textParam(u"@RequestNum"_s))},
                 saveDiscount);
}

} // namespace database
