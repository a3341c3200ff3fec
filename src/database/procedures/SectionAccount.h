// What one admission or visit owes one section, worked out by the receivables
// rule: the section's charges (its lines on the bill and the supplies issued
// on its slips) less what settles them. Every document that shows what a
// patient owes reads it: the money reports through reportdata::settledLines(),
// the section ledger and the statement of account directly.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace database {

// The amount of a stored NUMERIC value in ten-thousandths (0 for null).
qint64 moneyUnits(const QVariant &stored);

// A slip's discount given to its lines in order: the share of a line charged
// `gross`, none above the charge, taken from what is left of the discount.
qint64 takeDiscount(qint64 &discountLeft, qint64 gross);

// What a line's discount is made of: the discount the clerk gave the line
// itself, and its share of a discount its slip kept for all its lines.
struct LineDiscount
{
    qint64 own = 0;
    qint64 shared = 0;
    qint64 total() const { return own + shared; }
};

// The discounts of slips as every reader gives them to lines. A discount row
// that names its line (the request the exam line charges, under its slip and
// section) is that line's own: readers hand over the request of an exam line
// only (discountedRequest()), so another line charged under the exam's request
// takes none of it. A row that names none is its slip's (slips
// saved before each line kept its own, and what their cancellations took
// back): it goes to the slip's standing lines in the order they are handed
// over (posting order), through takeDiscount(). Slips and sections are
// matched trimmed, as sameSlip() matches them.
// The request a bill line (alias) hands over to LineDiscounts, as SQL: its
// request when it is an exam line, else null.
QString discountedRequest(const QString &line);

class LineDiscounts
{
public:
    void
    add(const QString &revenueId, const QString &slip, const QString &requestNum, qint64 units);
    // The discount of a standing line charged `gross`: its own (none above the
    // charge), then its share of its slip's discount over what is left of the
    // charge. Each line is handed over once, in posting order.
    LineDiscount
    take(const QString &revenueId, const QString &slip, const QString &requestNum, qint64 gross);
    bool isEmpty() const { return m_slips.isEmpty() && m_lines.isEmpty(); }

private:
    using Slip = std::pair<QString, QString>;
    QHash<Slip, qint64> m_slips;
    QHash<std::pair<Slip, QString>, qint64> m_lines;
};

// Whether discount row `discount` belongs to the slip of bill line `line` (two
// table aliases): the discount's slip number and section, each trimmed, are the
// line's. Every reader matches a discount to its slip's lines by this one rule;
// the bills' indexes of trimmed slip numbers answer it from a discount's side.
QString sameSlip(const QString &discount, const QString &line);

// A paid cash-assessment line, as a condition on its alias: it bears its
// official receipt and was neither revoked nor cancelled.
QString paidAssessment(const QString &assessment);

// One charge of a section account, with what settles it, in ten-thousandths.
struct AccountCharge
{
    QString billId; // of a bill line: its BillID
    QString requestNum;
    QString refNum;
    QString itemId;
    QString kind; // the bill's ChargeKind: "E" exam, "D" doctor's fee, "S" supply
    QDateTime date;
    QVariant quantity;
    bool stock = false;    // a supply issued from stock on the slip, not a bill line
    bool reversed = false; // credited back or cancelled (a bill line), returned whole
                           // (stock), a doctor's fee whose exam fell (feeStands())
    qint64 charged = 0;    // as charged
    qint64 returned = 0;   // stock returned since, none above the charge
    QString orNumber;      // the receipt of a line paid at the cashier
    // What the cashier took on the receipt lines the line serves (none: the
    // line was collected itself, whole).
    std::optional<qint64> taken;
    QString doctor; // of a doctor's fee: the doctor it is charged for
    // Of a standing charge: its discount (LineDiscounts), what the cashier
    // received on it, the sponsor funds' postings standing on it and the
    // payments on the account spent on it.
    qint64 discount = 0;
    qint64 receipt = 0;
    qint64 fund = 0;
    qint64 payment = 0;

    qint64 gross() const { return reversed ? 0 : charged - returned; }
    qint64 net() const { return gross() - discount; }
    qint64 paid() const { return receipt + fund + payment; }
    qint64 owed() const { return net() - paid(); }
};

// A payment received on the account for the section.
struct AccountPayment
{
    QDateTime date;
    QString orNumber;
    QString remarks;
    qint64 amount = 0;
    bool manualBill = false; // a manual bill of a doctor's fee (radiology.tbRadManualBill)
};

// A stock return of a supply of the section's slips.
struct StockReturn
{
    QDateTime date;
    QString refNum;
    QString itemId;
    QVariant quantity; // as returned (negative)
    qint64 amount = 0; // what it takes off the charge (positive)
};

struct SectionAccount
{
    // Every charge, standing or reversed, oldest first: the bill lines of the
    // section, then the supplies issued on its slips.
    QList<AccountCharge> charges;
    QList<StockReturn> returns;
    QList<AccountPayment> payments;

    // What the standing charges leave owed: the sum of net less paid.
    qint64 owed() const;
    // What the payments on the account brought beyond the standing charges.
    qint64 unspentPayments() const;
};

// The account of one admission (in-patient bill) or visit (out-patient bill)
// with one section. A charge is settled, in this order: a line with an
// official receipt was paid at the cashier what the cashier took for it (the
// receipt lines it serves, spent on their serving lines in order; a line that
// bears its own receipt was taken whole), no more; otherwise the sponsor-fund
// postings standing on the slip's item (neither reversed nor reversing); then
// the payments received on the account for the section, spent on the oldest
// balances first. A doctor's fee is paid first by the manual bills written
// for it (a fee that fell leaves its bills on the account as payments). A
// standing bill line takes its discount by LineDiscounts;
// a supply is not discounted. A stock return takes
// its amount off the supply's earliest issues of the slip and item.
SectionAccount
sectionAccount(db::Connection &c, const QString &idNum, const QString &revenueId, bool inPatient);

// Whether the number is an admission's (in-patient bill): admission numbers
// end in a digit, visit numbers in a letter.
bool isAdmissionNumber(const QString &idNum);

// The sections an admission or visit has an account with, in code order: the
// revenue codes of its lines on its bill and the sections of the slips its
// supplies were issued on.
QStringList accountSections(db::Connection &c, const QString &idNum);

} // namespace database
