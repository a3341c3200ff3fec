// The money every money report prints (income, audits, out-patient charges,
// cancellations, receivables) comes from here, read by one rule:
//
// - A charge line (an exam line of the in-patient or out-patient bill) counts
//   once, at its amount as stored (NUMERIC, read as Currency; summed, where
//   the engine sums, in whole ten-thousandths, never as floating point), on
//   the day it was posted to the bill: a late charge counts on its posting
//   date, not on its request's.
// - A line's discount is the one the clerk gave it, kept with it; a slip
//   saved before lines kept their own has a discount of the slip, which goes
//   to the slip's standing lines in posting order, none above its line's
//   charge (database::LineDiscounts); the net is the charge less the
//   discount. A discount row is a slip's when its slip number and its
//   section, each trimmed, are the slip's; its lines are those of that
//   number and section,
//   whatever day each was posted, so a slip saved across midnight or given a
//   late charge the next day counts its discount once, each line on its own
//   day with its own share.
// - A line cancelled or credited back (RecordStatus 'C') leaves income and
//   counts in the cancellation report only, with the reason, who cancelled it
//   and when where the cancellation kept them.
// - A cash assessment line counts as income once paid (it bears its official
//   receipt number), on its assessment's date; the out-patient line that later
//   serves the paid line (charged under the receipt or assessment number, same
//   item and section) is the same money and does not count again. Unpaid,
//   expired, revoked and cancelled assessment lines are no income.
// - Payments (receipts on a line, sponsor-fund postings, payments on the
//   account) settle charges; they are never income of their own.
#pragma once

#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace reportdata {

// The patient class an amount is earned under.
enum class PatientClass { InPatient, OutPatient, Cash };

// "In-Patient", "Out-Patient", "Cash".
QString patientClassCaption(PatientClass c);

// A bill of charge lines and the patient class its lines are earned under.
struct ChargeBill
{
    QString table;
    PatientClass patientClass;
};

// The in-patient and the out-patient bill.
extern const ChargeBill kChargeBills[2];

// One amount that counts as income, or one reversed charge line.
struct MoneyLine
{
    PatientClass patientClass = PatientClass::OutPatient;
    QDateTime date; // posting date; the assessment's date for cash
    QString revenueId;
    QString requestNum;
    QString slip;     // the charge slip, or the assessment number for cash
    QString orNumber; // the official receipt, when paid at the cashier
    QString idNum;
    QString hospNum;
    QString patientName; // as typed (back-ticks turned back to apostrophes)
    QString itemId;
    double quantity = 0;
    ris::Currency gross;
    ris::Currency discount;
    ris::Currency net() const { return ris::Currency::fromUnits(gross.units() - discount.units()); }
    // Reversed lines: why, by whom and when, when the cancellation kept it.
    QString reason;
    QString cancelledBy;
    QDateTime cancelledOn;
};

// Days first..last, whole; one section, or every section when empty.
struct MoneyRange
{
    QDate first;
    QDate last;
    QString revenueId;
    // False: the lines come without the patients' names (sums of a section).
    bool withNames = true;
};

// The lines that count as income in the range, each once: standing exam
// charges by posting date and paid cash-assessment lines by assessment date,
// ordered by date.
QList<MoneyLine> incomeLines(db::Connection &c, const MoneyRange &range);

// What a section earned in a range: gross and discount of its income lines.
struct IncomeSum
{
    ris::Currency gross;
    ris::Currency discount;
};

// incomeLines()'s lines of the range summed by section, read by the same rule:
// the gross summed by the engine, only the lines of discounted slips walked
// for their discount (range.withNames is not used).
QMap<QString, IncomeSum> sectionIncome(db::Connection &c, const MoneyRange &range);

// The exam charge lines reversed (cancelled or credited back) in the range: by
// the day of the cancellation where it was kept, else by the posting date. A
// line served on a paid assessment is none: its receipt is the income.
QList<MoneyLine> reversedLines(db::Connection &c, const MoneyRange &range);

// The discounts given to lines, and the amount of a stored NUMERIC value in
// ten-thousandths: the account's own rule.
using database::LineDiscounts;
using database::moneyUnits;
using database::takeDiscount;

// One charge line of a visit's section account, with what settles it.
struct ChargeLine
{
    QString requestNum;
    QString refNum;
    QString itemId;
    QDateTime date;
    bool exam = false;
    qint64 gross = 0;
    qint64 discount = 0;
    qint64 paid = 0;
    qint64 net() const { return gross - discount; }
};

// The standing charges of one admission or visit in one section (its lines on
// the bill and the supplies issued on its slips), oldest first, each with its
// share of the slip's discount and what was paid on it, by the account's rule
// (database::sectionAccount()): a line with an official receipt was paid whole
// at the cashier; otherwise the sponsor-fund postings standing on the line, and
// then the payments received on the account for the section, spent on the
// oldest balances first.
QList<ChargeLine>
settledLines(db::Connection &c, const QString &idNum, const QString &revenueId, bool inPatient);
// The same of an account already read.
QList<ChargeLine> settledLines(const database::SectionAccount &account);

// Pieces of the rule above for sums the engine groups apart from incomeLines()
// (the income per referring doctor), as conditions on a bill line of alias L:
// a line that stands (neither cancelled nor credited back), and one that
// counts as income (a standing exam line serving no paid cash-assessment line:
// a visit's line or an admission's late charge paid at the cashier is the
// receipt's income).
QString standingLineCondition();
QString earningLineCondition();

// A bill line (alias L) whose trimmed slip number has a discount row: the
// lines a discounts' walk reads (their section is matched by the walk).
QString discountedSlipCondition();

// The exact sum of a NUMERIC column in ten-thousandths, as SQL.
QString unitsSumOf(const QString &column);

// The days of the range (and its section, when one is given) as a condition on
// the TransDate and RevenueID of `alias`; its values are appended to args.
QString rangeCondition(const MoneyRange &range, const QString &alias, QVariantList &args);

// The discounts of the slips with a line on `billTable` in the range
// (database::LineDiscounts), less the shares of the slips' own discounts that
// their standing lines posted before the range took: what the range's
// standing lines of those slips take in posting order.
database::LineDiscounts
slipDiscountsOf(db::Connection &c, const QString &billTable, const MoneyRange &range);

// What the earning lines of one key (a section, a referring doctor) add up to:
// how many, their gross and their shares of their slips' discounts, in
// ten-thousandths.
struct KeyedIncome
{
    int lines = 0;
    qint64 gross = 0;
    qint64 discount = 0;
};

// How an earning bill line (alias L) finds its key: `join`, SQL joined to L
// (none when empty), `key`, the key as SQL over L and what is joined, and
// `condition`, a further condition on the line (none when empty).
struct IncomeKey
{
    QString join;
    QString key;
    QString condition;
};

// PostgreSQL: the earning lines of `billTable` in the range (earningLineCondition())
// added to `sums` by their key, by the rule above, in one statement: the server
// finds the earning lines once and sums them by key; of the discounted slips it
// hands over only those with an earning line, each slip's discount and then, in
// posting order, the slip's standing lines, which share it here through
// takeDiscount(). A line with two keys counts for each; its share goes to the
// first.
void addKeyedIncome(db::Connection &c,
                    const QString &billTable,
                    const MoneyRange &range,
                    const IncomeKey &key,
                    QMap<QString, KeyedIncome> &sums);

} // namespace reportdata
