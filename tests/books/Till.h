// The day-of-work walk's own till: what the walk did, written from its own
// actions and never read back from the tables (the figures each window showed
// when Save was pressed, what the cashier took on each receipt line, what each
// manual bill paid and for which fee, which exam each fee was typed for, what
// each reversal took back, what each assessment's lines were paid, each
// supply issued). After a step every document of the accounts the step
// touched must agree with it: the bill, the statement of account, the section
// ledgers, the patient ledger, the fee list and the fee census, the income
// (what each section earned, its discounts and the cash taken), the stock card
// and the credit memo's refund. The documents are compared by what they moved
// since the till first met the account, so the demo's own history stays out.
// A disagreement names the step, the document, the figure, the till's figure
// and the document's.
#pragma once

#include "platform/db/Row.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace dayofwork {

// One line a window charged, as it showed it when Save was pressed.
struct TillLine
{
    enum class Kind { Exam, Fee, Supply };
    Kind kind = Kind::Exam;
    QString item;       // the exam or supply code, or the fee's doctor
    QString section;    // the department the line was charged under
    QString examItem;   // of a fee typed on an exam's line: that exam (else empty)
    qint64 amount = 0;  // as shown, in ten-thousandths
    qint64 discount = 0; // as shown (an exam line)
    qint64 quantity = 0; // as shown, in ten-thousandths (a supply line)
    QString location;    // the stock location it is issued from (a supply line)
    // An exam line's own supplies the window listed for it: "item|location"
    // -> quantity, in ten-thousandths.
    QMap<QString, qint64> supplies;
    QString receipt;    // the receipt the line was served from (an exam line)
    qint64 cashier = 0; // what the cashier took on that receipt's line
    bool paidLineKnown = false; // the till saw the cashier take that line
    qint64 billed = 0;  // what manual bills paid on it (a fee)
    QString fundDepartment; // the fund department the save draws the line on
    qint64 fund = 0;        // what it drew there, by the fund rule
    bool reversed = false;
};

// What the documents of one account show, in ten-thousandths.
struct TillFigures
{
    qint64 bill = 0;          // standing on the bills and the stock card
    qint64 fees = 0;          // the statement's doctors' fees
    qint64 discounts = 0;     // the statement's discounts
    qint64 payments = 0;      // the statement's payments, sponsor funds aside
    qint64 funds = 0;         // the statement's payments by sponsor funds
    qint64 balance = 0;       // the statement's balance due
    qint64 ledgers = 0;       // the section ledgers' closing balances
    qint64 patientLedger = 0; // the patient ledger's total charges
    qint64 feeList = 0;       // the account's fee list (fees to be paid)
    qint64 census = 0;        // the fee census's fees of the account
    qint64 censusOpen = 0;    // of them, those the census calls unsettled
    // The income by section: gross and discount of the exams charged, and
    // what the cashier took on paid assessment lines.
    QMap<QString, qint64> earned;
    QMap<QString, qint64> discounted;
    QMap<QString, qint64> cash;
    // The stock card: what stands issued to the account, "item|location".
    QMap<QString, qint64> issued;
    // The patient's sponsor funds: what stands used of them, by department.
    QMap<QString, qint64> fundUsed;
};

// The patient ledger document of the admission or visit, as the ledger
// window prints it.
db::Rows patientLedgerRows(db::Connection &c, const QString &idNum);

struct TillFinding
{
    int step = 0;
    QString document;
    QString account;
    QString figure;
    qint64 till = 0;
    qint64 found = 0;
    QString toText() const;
};

class Till
{
public:
    // Before a step touches an account: its documents as they stand, taken
    // once (the till's figures move from there).
    void open(db::Connection &c, const QString &idNum);
    // A save charged these lines to the account under the slip. A save that
    // draws on the patient's sponsor funds (`drawsOnFunds`) posts each line
    // in order on its department's funds: the exam and a supply on the
    // line's section, a doctor's fee typed on an exam's line on "MD", each
    // up to what is left there.
    void charged(const QString &idNum, const QString &slip, const QList<TillLine> &lines,
                 bool drawsOnFunds = false);
    // The cashier took `amount` for a line of the item on the receipt.
    void cashierTook(const QString &receipt, const QString &item, qint64 amount);
    // What the cashier took for a line of the item on the receipt not yet
    // served (the next one), taken off the receipt; none when the till knows
    // no such line.
    std::optional<qint64> serve(const QString &receipt, const QString &item);
    // The cashier took something on the receipt (whatever its number).
    bool took(const QString &receipt) const;
    // The cashier was paid `amount` on an assessment line of the account
    // under the section: the income's cash. An account the till has not met
    // yet has it in the figures it starts from.
    void cashierPaid(const QString &idNum, const QString &section, qint64 amount);
    // A manual bill paid `amount` on the account's fee of the doctor on the
    // slip: the one charged `fee` (any, when 0) not yet paid in full.
    void manualBill(const QString &idNum, const QString &slip, const QString &doctor,
                    qint64 amount, qint64 fee = 0);
    // A reversal took back the slip's standing line of the item: the till's
    // record of it, after it fell (a fee typed for it, or the slip's fees when
    // it was the slip's last exam, falls too). None when the till never saw
    // the slip charged: the account is then no longer compared.
    std::optional<TillLine> reverse(const QString &idNum, const QString &slip,
                                    const QString &item, bool fee = false);
    // The account's documents no longer follow from the till (a reversal of
    // a line the walk did not charge).
    void forget(const QString &idNum);

    // The till's line of the slip's item, standing, when it has one.
    const TillLine *line(const QString &idNum, const QString &slip, const QString &item) const;

    // What the till says the documents of the account show.
    TillFigures expected(const QString &idNum) const;
    // What they show; the fee census of every account is read once and
    // handed in (census()).
    using Census = QHash<QString, std::pair<qint64, qint64>>; // account -> fees, unsettled
    static Census census(db::Connection &c);
    // The income of every account, read once (income()) and handed in.
    using Income = QHash<QString, TillFigures>; // account -> earned, discounted, cash
    static Income income(db::Connection &c);
    static TillFigures read(db::Connection &c, const QString &idNum, const Census &fees,
                            const Income &earnings);

    // Every document of the accounts touched since the last comparison
    // against the till; the step names the findings.
    QList<TillFinding> compare(db::Connection &c, int step);
    // The same for a refund recorded by a credit memo against what the till
    // says was paid for the line.
    void expectRefund(int step, const QString &idNum, qint64 till, qint64 found);

    int comparisons() const { return m_comparisons; }

private:
    struct Slip
    {
        QString idNum;
        QString number;
        QList<TillLine> lines;
    };
    Slip *slipOf(const QString &idNum, const QString &number);
    const Slip *slipOf(const QString &idNum, const QString &number) const;

    // The patient (hospital number) of each account, and what each patient's
    // sponsor funds had left and had used by department when the till first
    // met one of the patient's accounts.
    QHash<QString, QString> m_patients;
    QHash<QString, QMap<QString, qint64>> m_fundsLeft;
    QHash<QString, QMap<QString, qint64>> m_fundsUsed;
    qint64 drawn(const QString &patient, const QString &department) const;
    QHash<QString, TillFigures> m_start; // each account's documents when first met
    QSet<QString> m_forgotten;
    QSet<QString> m_touched;
    QList<Slip> m_slips;
    QHash<QString, qint64> m_manualBills; // account -> paid by manual bills
    QHash<QString, QMap<QString, qint64>> m_cash; // account -> section -> paid at the cashier
    // receipt|item -> what the cashier took for each of its lines not yet served
    QHash<QString, QList<qint64>> m_receipts;
    QSet<QString> m_taken; // every receipt the cashier took something on
    QList<TillFinding> m_pending;
    int m_comparisons = 0;
};

} // namespace dayofwork
