/*
 * Builds the stock-card component's argument lists, posts them and records the charge in the money
 * journal. commonValues fills the first 17 positions and each builder adds its own tail; the Post
 * functions supply the time and employee and pass the list to appendToStockCard. The journal step
 * tells the postings apart by list length: 31 for a return, 22 for an issue or adjustment, 21 for
 * a pharmacy or central-supply issue. A change to a list's length or order must therefore be made
 * in journalStockLine as well.
 */
#include "data/StockCard.h"

#include "data/ServerClock.h"
#include "database/MoneyJournal.h"
#include "platform/base/Currency.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/HelperObjects.h"

#include <QLocale>
#include <QTime>

using namespace Qt::StringLiterals;

namespace ModFunc {

namespace {

// Positions 1 to 17, common to the issue and the return.
QVariantList
commonValues(const StockCardLine &line, const QDateTime &postedAt, const QString &employee)
{
    const QTime t = postedAt.time();
    // Seconds are dropped, so 14:05:37 is posted as 14:05. List indexes run one behind the
    // positions: the price, at position 8, is read back as values[7].
    return {line.HospNum,
            line.IdNum,
            line.ItemID,
            QDateTime(postedAt.date(), QTime(t.hour(), t.minute())),
            line.RefNum,
            line.Quantity,
            qint16(0),
            line.Price,
            employee,
            u"PRN"_s,
            line.RequestedBy,
            line.LocationID,
            QString(),
            line.RoomID,
            qint16(0),
            line.InventoryCode,
            line.InventoryCode};
}

// The invalid values hold the places of omitted arguments, so that whatever is appended next lands
// at its proper position.
void omit(QVariantList &values, int count)
{
    for (int i = 0; i < count; ++i) {
        values.append(QVariant());
    }
}

// Position 21, left out of the issue and the return, names the line's request
// when it has one.
void nameRequest(QVariantList &values, const StockCardLine &line)
{
    if (!line.RequestNum.isEmpty()) {
        // Index 20 is position 21, so the list must already hold at least 21 values when this
        // runs.
        values[20] = line.RequestNum;
    }
}

// The journal's charge of a supply issued to a patient at a price (a return,
// its reversal in part, is charged negative), in the section that issued it:
// the one the line names, else the current section.
void journalStockLine(const QVariantList &values)
{
    const bool isReturn = values.size() == 31;
    // An adjustment also has 22 values, but its last one is "A". It matches none of the three
    // kinds and leaves no journal entry.
    const bool isIssue = values.size() == 22 && values[21].toString() != u"A"_s;
    const bool namesSection = values.size() == 21;
    const auto price = ris::Currency::fromDouble(values[7].toDouble());
    // A price that cannot be converted or comes to zero, or a blank admission number, also means
    // there is no patient charge to record.
    if ((!isReturn && !isIssue && !namesSection) || !price || price->units() == 0
        || values[1].toString().trimmed().isEmpty()) {
        return;
    }
    db::Connection &c = appDb();
    // Finds the stock line just posted as the highest StockCardID for the same admission, item and
    // reference number. This works only after the component has added the line.
    const auto line = c.first(u"SELECT MAX(StockCardID) FROM inventory.tbInvStockCard"
                              u" WHERE IDNum = ? AND ItemID = ? AND RefNum = ?"_s,
                              {values[1], values[2], values[4]});
    database::journal::Entry charge;
    charge.kind = database::journal::Kind::Charge;
    charge.idNum = values[1].toString();
    // Only the 21-value list carries a section at index 17. An issue has an empty string there and
    // a return has "*", so those two take the current section.
    charge.revenueId = namesSection && !values[17].toString().trimmed().isEmpty()
                           ? values[17].toString()
                           : gRevenueID;
    charge.line = database::journal::Line::Stock;
    charge.lineId = line ? (*line)[0].toText() : QString();
    charge.requestNum = values[20].toString();
    charge.documentNum = values[4].toString();
    charge.amount = price->units();
    charge.userId = values[8].toString();
    database::journal::write(c, charge);
}

void appendToStockCard(const QVariantList &values)
{
    if (!gDrugInfo) {
        throw db::Error(
            -1, u"PrjPestleDll.clsDrug"_s, u"The supplies information component is not loaded."_s);
    }
    // The component goes first: if it throws, no journal entry is written, and the journal can
    // look up the new line.
    gDrugInfo->Drug().AppendStockCard(values);
    journalStockLine(values);
}

} // namespace

QVariantList StockCardIssueValues(const StockCardLine &line,
                                  const QDateTime &postedAt,
                                  const QString &actingEmployee)
{
    // 17 common values, one empty, three omitted and the "O" make 22. The request is set last
    // because its place exists only after the omitted ones are added.
    QVariantList values = commonValues(line, postedAt, actingEmployee);
    values.append(QString());
    omit(values, 3);
    values.append(u"O"_s);
    nameRequest(values, line);
    return values;
}

QVariantList StockCardReturnValues(const StockCardLine &line,
                                   const QString &ReturnRemark,
                                   double ReturnNumber,
                                   const QDateTime &postedAt,
                                   const QString &employee)
{
    // 17 common values, "*", three omitted, the remark at 22, eight omitted and the return number
    // at 31. The number is written as plain decimal text, so 1200345 does not turn into exponent
    // form.
    QVariantList values = commonValues(line, postedAt, employee);
    values.append(u"*"_s);
    omit(values, 3);
    values.append(ReturnRemark);
    omit(values, 8);
    values.append(QString::number(ReturnNumber, 'f', QLocale::FloatingPointShortest));
    nameRequest(values, line);
    return values;
}

QVariantList StockCardAdjustmentValues(const StockCardLine &line,
                                       const QDateTime &postedAt,
                                       const QString &actingEmployee)
{
    QVariantList values = StockCardIssueValues(line, postedAt, actingEmployee);
    // Starts from the issue's list and overwrites position 10 ("PRN") and position 22 ("O"). The
    // "A" also keeps the adjustment out of the journal.
    values[9] = u"ADJ"_s;
    values[21] = u"A"_s;
    return values;
}

QVariantList StockPharmaCSRValues(const StockCardLine &line,
                                  const QString &RevenueID,
                                  const QString &RequestNum,
                                  const QDateTime &postedAt,
                                  const QString &actingEmployee)
{
    // Changes a copy, so the caller's line keeps its own code. "CS" then fills positions 16 and
    // 17, and the section and request take 18 and 21. The request comes from the argument; the
    // line's own RequestNum is not read.
    StockCardLine supply = line;
    supply.InventoryCode = u"CS"_s;
    QVariantList values = commonValues(supply, postedAt, actingEmployee);
    values.append(RevenueID);
    omit(values, 2);
    values.append(RequestNum);
    return values;
}

void PostDrugStockCardIssue(const StockCardLine &line)
{
    appendToStockCard(StockCardIssueValues(
        line, StoredProcs::GetServerDateTime(), ModFunc::ActingEmployeeCode()));
}

void PostDrugStockCardReturn(const StockCardLine &line,
                             const QString &ReturnRemark,
                             double ReturnNumber)
{
    // Signs are passed on untouched: a line that arrives with quantity -2 and price -50 is posted
    // that way, and its journal charge is negative.
    appendToStockCard(StockCardReturnValues(line,
                                            ReturnRemark,
                                            ReturnNumber,
                                            QDateTime::currentDateTime(),
                                            Session::currentEmployeeCode()));
}

void PostStockPharmaCSRItem(const StockCardLine &line,
                            const QString &RevenueID,
                            const QString &RequestNum)
{
    appendToStockCard(StockPharmaCSRValues(line,
                                           RevenueID,
                                           RequestNum,
                                           StoredProcs::GetServerDateTime(),
                                           ModFunc::ActingEmployeeCode()));
}

void PostStockCardAdjustment(const StockCardLine &line)
{
    appendToStockCard(StockCardAdjustmentValues(
        line, StoredProcs::GetServerDateTime(), ModFunc::ActingEmployeeCode()));
}

} // namespace ModFunc
