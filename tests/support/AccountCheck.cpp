#include "support/AccountCheck.h"

#include "data/FeeProviders.h"
#include "data/MoneyLines.h"
#include "data/ReferrerIncome.h"
#include "data/ReportProviders.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/StandingFees.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "support/ServedOnceCheck.h"
#include "support/StockCheck.h"

#include <QDir>
#include <QMap>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace accountcheck {

namespace {

using reportdata::moneyUnits;

const QString kBills[2] = {u"billing.tbBillDailyBill"_s, u"billing.tbBillOPDailyOut"_s};
// Lines of a request that are doctors' fees, not exams or supplies.
const QString kFeeCodes = u"('MD', 'RD', 'SN', 'RS')"_s;
const QString kStanding = u"COALESCE(TRIM(L.RecordStatus), '') <> 'C'"_s;
const QString kRequestStands = u"COALESCE(TRIM(r.swfin), '') <> 'C'"_s;

// An amount as the documents print it: two decimals at least.
QString money(qint64 units)
{
    QString text = ris::Currency::fromUnits(units).toText();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        return text + u".00"_s;
    }
    return text.size() - point < 3 ? text + u'0' : text;
}

QString unitsOf(const QString &column)
{
    return u"CAST(ROUND(COALESCE("_s + column + u", 0) * 10000) AS BIGINT)"_s;
}

bool inPatient(const QString &idNum)
{
    const QString t = idNum.trimmed();
    return !t.isEmpty() && t.back().isDigit();
}

class Checker
{
public:
    Checker(db::Connection &c, const Baseline *since)
        : m_c(c)
        , m_since(since)
    {}

    QList<Finding> run()
    {
        if (m_since) {
            // From a baseline, the rules read what changed since: the accounts
            // and slips whose figures differ, and the days of those slips.
            m_slipsNow = slipFingerprints(m_c);
            m_touched = accountsToCompare();
            for (auto it = m_slipsNow.cbegin(); it != m_slipsNow.cend(); ++it) {
                if (m_since->slips.value(it.key()) != it.value()) {
                    m_changedSlips << it.key();
                }
            }
        }
        // The other rules sum amounts in ten-thousandths: over a figure beyond
        // the currency's range those sums would overflow, so they wait until
        // such figures are gone.
        if (!figuresInRange()) {
            return m_findings;
        }
        oneLineOneRecord();
        whatIsOwed();
        servedReceiptsArePaid();
        stock();
        funds();
        discounts();
        lineDiscounts();
        reports();
        feesFollowTheirExams();
        numbers();
        standingFigures();
        m_findings += servedOnce(m_c);
        return m_findings;
    }

    // The books as the check found them, the baseline of the next check:
    // what this one read of them, and the rest read now.
    Baseline baselineNow(bool compareOnHand)
    {
        Baseline b;
        b.compareOnHand = compareOnHand;
        b.accounts = m_accountsNow ? *m_accountsNow : fingerprints(m_c);
        b.slips = m_since ? m_slipsNow : slipFingerprints(m_c);
        b.onHand = m_onHandNow ? *m_onHandNow : onHand(m_c);
        b.lastStockCardLine = lastStockCardLine(m_c);
        return b;
    }
    static qint64 lastStockCardLine(db::Connection &c)
    {
        return c.scalar(u"SELECT COALESCE(MAX(StockCardID), 0) FROM inventory.tbInvStockCard"_s)
            .toInt();
    }

private:
    // What `read` gives for `key`, read once a check: the books do not change
    // while it runs, and several rules read the same accounts and days.
    template<typename Map, typename Read>
    static const typename Map::mapped_type &once(Map &map, const typename Map::key_type &key,
                                                 Read read)
    {
        auto it = map.find(key);
        if (it == map.end()) {
            it = map.emplace(key, read()).first;
        }
        return it->second;
    }

    // One section account of an admission or visit by the money rule.
    const database::SectionAccount &account(const QString &idNum, const QString &revenueId,
                                            bool admission)
    {
        return once(m_accounts, {idNum, revenueId, admission}, [&] {
            return database::sectionAccount(m_c, idNum, revenueId, admission);
        });
    }

    // The fee reports' lines and the income of days first..last.
    const QList<reportdata::FeeLine> &feeLines(const QDate &first, const QDate &last)
    {
        return once(m_feeLines, {first, last},
                    [&] { return reportdata::feeLines(m_c, {first, last, {}, {}}); });
    }
    const QList<reportdata::MoneyLine> &income(const QDate &first, const QDate &last)
    {
        return once(m_incomeLines, {first, last},
                    [&] { return reportdata::incomeLines(m_c, {first, last, {}, false}); });
    }

    void add(const QString &rule,
             const QString &account,
             const QString &slip,
             const QString &line,
             const QString &what,
             const QString &expected = {},
             const QString &found = {})
    {
        m_findings.append({rule, account.trimmed(), slip.trimmed(), line.trimmed(), what, expected, found});
    }

    // With a baseline, a condition that keeps the rows of the accounts that
    // changed (none when none did), its values appended to args; without one,
    // nothing.
    QString onAccounts(const QString &column, QVariantList &args) const
    {
        if (!m_since) {
            return {};
        }
        QStringList marks;
        for (const QString &account : m_touched) {
            marks << u"?"_s;
            args << account;
        }
        return marks.isEmpty() ? u" AND 1 = 0"_s
                               : u" AND TRIM("_s + column + u") IN ("_s + marks.join(u", "_s) + u')';
    }

    // R1. Exam lines go with their request by number and section; fee lines
    // with the request of the fee's doctor on the slip; supplies with their
    // issue on the stock card.
    void oneLineOneRecord()
    {
        for (const QString &bill : kBills) {
            for (const db::Row &r : m_c.select(
                     u"SELECT L.IDNum, L.RefNum, L.RequestNum, L.RevenueID, L.ItemID, "_s
                     + unitsOf(u"L.Amount"_s) + u" AS Units, " + unitsOf(u"r.Amount"_s)
                     + u" AS RequestUnits, r.RequestNum AS Found, r.ItemID AS RequestItem,"
                       u" (SELECT COUNT(*) FROM "_s
                     + bill
                     + u" D WHERE D.RequestNum = L.RequestNum AND D.RevenueID = L.RevenueID"
                       u" AND D.ChargeKind = 'E' AND COALESCE(TRIM(D.RecordStatus), '') <> 'C')"
                       u" AS Charged FROM "_s
                     + bill
                     + u" L LEFT JOIN radiology.tbRadiologyRequests r ON r.RequestNum = L.RequestNum"
                       u" AND r.RevenueID = L.RevenueID AND "_s
                     + kRequestStands + u" WHERE TRIM(L.ChargeKind) = 'E' AND "_s + kStanding
                     + onAccounts(u"L.IDNum"_s, m_args = {}),
                     m_args)) {
                const QString id = r[u"IDNum"_s].toText();
                const QString slip = r[u"RefNum"_s].toText();
                const QString req = r[u"RequestNum"_s].toText();
                if (r[u"Found"_s].isNull()) {
                    add(u"R1"_s, id, slip, req, u"exam charge without its standing request"_s,
                        u"a request "_s + r[u"RevenueID"_s].toText().trimmed() + u' ' + req,
                        u"none"_s);
                    continue;
                }
                if (r[u"Charged"_s].toInt() > 1) {
                    add(u"R1"_s, id, slip, req, u"request charged more than once"_s, u"1"_s,
                        QString::number(r[u"Charged"_s].toInt()));
                }
                if (r[u"RequestItem"_s].toText().trimmed() != r[u"ItemID"_s].toText().trimmed()) {
                    add(u"R1"_s, id, slip, req, u"exam charged is not the exam requested"_s,
                        r[u"RequestItem"_s].toText(), r[u"ItemID"_s].toText());
                }
                if (r[u"Units"_s].toInt() != r[u"RequestUnits"_s].toInt()) {
                    add(u"R1"_s, id, slip, req, u"exam charge differs from its request's amount"_s,
                        money(r[u"RequestUnits"_s].toInt()), money(r[u"Units"_s].toInt()));
                }
            }
        }
        // A supply charged on the bill goes with a request of its slip: its
        // own, or the exam it was used with.
        for (const QString &bill : kBills) {
            for (const db::Row &r : m_c.select(
                     u"SELECT L.IDNum, L.RefNum, L.ItemID FROM "_s + bill
                     + u" L WHERE TRIM(L.ChargeKind) = 'S' AND "_s + kStanding
                     + u" AND NOT EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests r"
                       u" WHERE TRIM(r.RefNum) = TRIM(L.RefNum) AND "_s
                     + kRequestStands
                     + u" AND (r.ItemID = L.ItemID OR r.RequestNum = L.RequestNum))"_s
                     + onAccounts(u"L.IDNum"_s, m_args = {}),
                     m_args)) {
                add(u"R1"_s, r[u"IDNum"_s].toText(), r[u"RefNum"_s].toText(),
                    r[u"ItemID"_s].toText(), u"supply charged without its standing request"_s,
                    u"a request of the slip"_s, u"none"_s);
            }
        }
        feesHaveRequests();
        requestsHaveLines();
    }

    // Each standing fee line and each standing fee request, matched one to one
    // by visit, slip, doctor and amount.
    void feesHaveRequests()
    {
        using Key = std::tuple<QString, QString, QString, qint64>;
        QMap<Key, int> balance; // fee lines less fee requests
        for (const QString &bill : kBills) {
            for (const db::Row &r : m_c.select(u"SELECT TRIM(L.IDNum) AS IdNum, TRIM(L.RefNum) AS RefNum,"
                                               u" TRIM(L.ItemID) AS ItemID, "_s
                                               + unitsOf(u"L.Amount"_s) + u" AS Units FROM "_s + bill
                                               + u" L WHERE TRIM(L.ChargeKind) = 'D' AND "_s
                                               + kStanding + onAccounts(u"L.IDNum"_s, m_args = {}),
                                               m_args)) {
                ++balance[{r[u"IdNum"_s].toText(), r[u"RefNum"_s].toText(),
                           r[u"ItemID"_s].toText(), r[u"Units"_s].toInt()}];
            }
        }
        for (const db::Row &r : m_c.select(u"SELECT TRIM(r.IdNum) AS IdNum, TRIM(r.RefNum) AS RefNum,"
                                           u" TRIM(r.ItemID) AS ItemID, "_s
                                           + unitsOf(u"r.Amount"_s)
                                           + u" AS Units FROM radiology.tbRadiologyRequests r"
                                             u" WHERE r.LineDepartment IN "_s
                                           + kFeeCodes + u" AND "_s + kRequestStands
                                           + onAccounts(u"r.IdNum"_s, m_args = {}),
                                           m_args)) {
            --balance[{r[u"IdNum"_s].toText(), r[u"RefNum"_s].toText(), r[u"ItemID"_s].toText(),
                       r[u"Units"_s].toInt()}];
        }
        for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
            const auto &[id, slip, doctor, units] = it.key();
            if (it.value() > 0) {
                add(u"R1"_s, id, slip, doctor, u"doctor's fee charged without its request"_s,
                    money(units) + u" on a request"_s,
                    QString::number(it.value()) + u" fee line(s) of "_s + money(units)
                        + u" without one"_s);
            } else if (it.value() < 0) {
                add(u"R1"_s, id, slip, doctor, u"doctor's fee requested but not charged"_s,
                    money(units) + u" on the bill"_s,
                    QString::number(-it.value()) + u" request(s) of "_s + money(units)
                        + u" without a fee line"_s);
            }
        }
    }

    // A standing exam request with an amount is on a bill; a standing supply
    // request has its issue on the stock card, net of returns.
    void requestsHaveLines()
    {
        for (const db::Row &r : m_c.select(
                 u"SELECT r.IdNum, r.RefNum, r.RequestNum, r.RevenueID, r.ItemID, r.PatientType,"
                 u" COALESCE(r.LineDepartment, r.RevenueID) AS Department, "_s
                 + unitsOf(u"r.Amount"_s) + u" AS Units, "_s + unitsOf(u"r.Quantity"_s)
                 + u" AS Quantity FROM radiology.tbRadiologyRequests r WHERE "_s + kRequestStands
                 + u" AND COALESCE(r.Amount, 0) <> 0 AND COALESCE(r.LineDepartment, '') NOT IN "_s
                 + kFeeCodes + onAccounts(u"r.IdNum"_s, m_args = {}),
                 m_args)) {
            const QString id = r[u"IdNum"_s].toText();
            const QString slip = r[u"RefNum"_s].toText();
            const QString req = r[u"RequestNum"_s].toText();
            const bool exam = r[u"Department"_s].toText().trimmed()
                              == r[u"RevenueID"_s].toText().trimmed();
            if (exam) {
                const qint64 lines = m_c.scalar(
                    u"SELECT (SELECT COUNT(*) FROM billing.tbBillDailyBill L WHERE L.RequestNum = ?"
                    u" AND L.RevenueID = ? AND TRIM(L.ChargeKind) = 'E' AND "_s + kStanding
                        + u") + (SELECT COUNT(*) FROM billing.tbBillOPDailyOut L WHERE"
                          u" L.RequestNum = ? AND L.RevenueID = ? AND TRIM(L.ChargeKind) = 'E' AND "_s
                        + kStanding + u')',
                    {req, r[u"RevenueID"_s].variant(), req, r[u"RevenueID"_s].variant()})
                                         .toInt();
                if (lines == 0) {
                    add(u"R1"_s, id, slip, req, u"exam requested with an amount but not charged"_s,
                        money(r[u"Units"_s].toInt()) + u" on the bill"_s, u"no standing line"_s);
                }
                continue;
            }
            const qint64 issued = m_c.scalar(u"SELECT COALESCE(SUM("_s + unitsOf(u"s.Quantity"_s)
                                                 + u"), 0) FROM inventory.tbInvStockCard s"
                                                   u" WHERE TRIM(s.RefNum) = TRIM(?) AND s.ItemID = ?"
                                                   u" AND s.EntryKind IN ('I', 'R')"_s,
                                             {slip, r[u"ItemID"_s].variant()})
                                      .toInt();
            if (issued <= 0) {
                add(u"R1"_s, id, slip, req,
                    u"supply requested with an amount but not issued"_s,
                    u"an issue of "_s + r[u"ItemID"_s].toText().trimmed(), u"none standing"_s);
            }
        }
    }

    // R2. The accounts to compare: all, or those that changed since the baseline.
    QStringList accountsToCompare()
    {
        m_accountsNow = fingerprints(m_c);
        const QHash<QString, QString> &now = *m_accountsNow;
        QStringList out;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (!m_since || m_since->accounts.value(it.key()) != it.value()) {
                out << it.key();
            }
        }
        if (m_since) {
            for (auto it = m_since->accounts.cbegin(); it != m_since->accounts.cend(); ++it) {
                if (!now.contains(it.key())) {
                    out << it.key();
                }
            }
        }
        out.sort();
        return out;
    }

    // Adds each row's figures to the fingerprint of its key (the first column).
    static void foldFigures(db::Connection &c, const QString &sql, QHash<QString, QString> &out)
    {
        for (const db::Row &r : c.select(sql)) {
            QString &f = out[r[0].toText().trimmed()];
            for (int i = 1; i < r.count(); ++i) {
                f += r[i].toText() + u'/';
            }
            f += u';';
        }
    }

public:
    // Each account's lines and what settles them, in a few figures.
    static QHash<QString, QString> fingerprints(db::Connection &c)
    {
        QHash<QString, QString> out;
        const auto fold = [&](const QString &sql) { foldFigures(c, sql, out); };
        for (const QString &bill : kBills) {
            fold(u"SELECT TRIM(IDNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
                 + u"), SUM(CASE WHEN COALESCE(TRIM(RecordStatus), '') = 'C' THEN 1 ELSE 0 END),"
                   u" SUM(CASE WHEN COALESCE(TRIM(ORNumber), '') <> '' THEN 1 ELSE 0 END) FROM "_s
                 + bill + u" GROUP BY TRIM(IDNum) ORDER BY 1"_s);
        }
        fold(u"SELECT TRIM(IDNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
             + u") FROM billing.tbBillPayment GROUP BY TRIM(IDNum) ORDER BY 1"_s);
        fold(u"SELECT TRIM(IdNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
             + u") FROM radiology.tbRadioDiscounts GROUP BY TRIM(IdNum) ORDER BY 1"_s);
        fold(u"SELECT TRIM(IDNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
             + u") FROM radiology.tbRadManualBill GROUP BY TRIM(IDNum) ORDER BY 1"_s);
        fold(u"SELECT TRIM(IdNum), COUNT(*), SUM(CASE WHEN ReversedBy IS NULL AND ReversalOf IS NULL"
             u" THEN "_s
             + unitsOf(u"Amount"_s)
             + u" ELSE 0 END) FROM billing.tbPDAFPayment GROUP BY TRIM(IdNum) ORDER BY 1"_s);
        fold(u"SELECT TRIM(IdNum), COUNT(*), SUM(CASE WHEN COALESCE(TRIM(swfin), '') = 'C' THEN 1"
             u" ELSE 0 END) FROM radiology.tbRadiologyRequests GROUP BY TRIM(IdNum) ORDER BY 1"_s);
        out.remove(QString());
        return out;
    }

    // Each slip's lines and requests, in a few figures.
    static QHash<QString, QString> slipFingerprints(db::Connection &c)
    {
        QHash<QString, QString> out;
        const auto fold = [&](const QString &sql) { foldFigures(c, sql, out); };
        for (const QString &bill : kBills) {
            fold(u"SELECT TRIM(RefNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
                 + u"), SUM(CASE WHEN COALESCE(TRIM(RecordStatus), '') = 'C' THEN 1 ELSE 0 END)"
                   u" FROM "_s
                 + bill + u" GROUP BY TRIM(RefNum)"_s);
        }
        fold(u"SELECT TRIM(RefNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
             + u"), SUM(CASE WHEN COALESCE(TRIM(swfin), '') = 'C' THEN 1 ELSE 0 END)"
               u" FROM radiology.tbRadiologyRequests GROUP BY TRIM(RefNum)"_s);
        fold(u"SELECT TRIM(RefNum), COUNT(*), SUM("_s + unitsOf(u"Amount"_s)
             + u"), SUM(CASE WHEN COALESCE(TRIM(ORNumber), '') <> '' THEN 1 ELSE 0 END),"
               u" MIN(COALESCE(RecordStatus, '')), MAX(COALESCE(RecordStatus, ''))"
               u" FROM billing.tbCashAssessment GROUP BY TRIM(RefNum)"_s);
        return out;
    }

private:
    // What the money rule leaves owed on an account: every revenue code its
    // lines were charged under, each by settledLines().
    qint64 ruleOwed(const QString &idNum, bool admission)
    {
        const QString bill = admission ? kBills[0] : kBills[1];
        qint64 owed = 0;
        for (const db::Row &r : m_c.select(u"SELECT DISTINCT IDNum, RevenueID FROM "_s + bill
                                           + u" WHERE TRIM(IDNum) = ?"_s,
                                           {idNum})) {
            const database::SectionAccount &a
                = account(r[u"IDNum"_s].toText(), r[u"RevenueID"_s].toText(), admission);
            for (const reportdata::ChargeLine &line : reportdata::settledLines(a)) {
                owed += line.net() - line.paid;
            }
            // A payment left over once its line fell (a fee whose exam was
            // credited) stays on the account as a credit, as the ledger keeps it.
            owed -= a.unspentPayments();
        }
        return owed;
    }

    qint64 ledgerOwed(const QString &idNum, bool) { return ledgersBalance(m_c, idNum); }

    // The balance due of the statement of account: what its template's query
    // gives, summed.
    std::optional<qint64> statementOwed(const QString &idNum)
    {
        if (!m_statement) {
            const QString path = QDir(QStringLiteral(RIS_ACCOUNT_CHECK_REPORTS))
                                     .filePath(u"StatementOfAccountPatientsLedgerByDepartment.rpt"_s);
            reportdata::registerReportProviders();
            m_statement = reporting::Report::open(path);
            m_statement->setConnection(&m_c);
        }
        for (reporting::ParameterField &p : m_statement->parameterFields()) {
            p.addCurrentValue(p.name().compare(u"IdNum"_s, Qt::CaseInsensitive) == 0
                                  ? QVariant(idNum)
                                  : QVariant(QString()));
        }
        qint64 owed = 0;
        for (const db::Row &r : m_statement->fetchRowsUnsorted()) {
            owed += moneyUnits(r[u"Amount"_s].variant());
        }
        return owed;
    }

    // The slips of the account as the credit-memo window lists them (its open
    // exam and fee lines) against the slips' standing lines on the bill.
    void slipsAsListed(const QString &idNum, bool admission)
    {
        const QString bill = admission ? kBills[0] : kBills[1];
        for (const db::Row &s : m_c.select(
                 u"SELECT TRIM(L.RefNum) AS RefNum, SUM("_s + unitsOf(u"L.Amount"_s) + u") FROM "_s
                 + bill + u" L WHERE TRIM(L.IDNum) = ? AND TRIM(L.ChargeKind) IN ('E', 'D') AND "_s
                 + kStanding + u" AND COALESCE(TRIM(L.RefNum), '') <> ''"
                               u" GROUP BY TRIM(L.RefNum) ORDER BY 1"_s,
                 {idNum})) {
            const QString slip = s[0].toText();
            if (m_since && m_since->slips.value(slip) == m_slipsNow.value(slip)) {
                continue;
            }
            qint64 listed = 0;
            for (const db::Row &r :
                 m_c.call(u"RADIOLOGY..spRadio_LoadChargeSlip"_s, {QString(), slip})) {
                const QString department = r[u"RevenueID"_s].toText().trimmed();
                const bool supply = !r[u"LocationID"_s].isNull()
                                    || !r[u"InventoryCode"_s].isNull();
                if (r[u"Status"_s].toText().trimmed().isEmpty() && !supply
                    && !department.isEmpty()) {
                    listed += moneyUnits(r[u"Amount"_s].variant());
                }
            }
            if (listed != s[1].toInt()) {
                add(u"R2"_s, idNum, slip, {},
                    u"the credit memo lists other lines than the bill holds for the slip"_s,
                    money(s[1].toInt()), money(listed));
            }
        }
    }

    void whatIsOwed()
    {
        for (const QString &idNum : m_since ? m_touched : accountsToCompare()) {
            slipsAsListed(idNum, inPatient(idNum));
            const bool admission = inPatient(idNum);
            const qint64 rule = ruleOwed(idNum, admission);
            const qint64 ledger = ledgerOwed(idNum, admission);
            if (ledger != rule) {
                add(u"R2"_s, idNum, {}, {}, u"the department ledgers' balance is not what is owed"_s,
                    money(rule), money(ledger));
            }
            const auto statement = statementOwed(idNum);
            if (statement && *statement != rule) {
                add(u"R2"_s, idNum, {}, {},
                    u"the statement of account's balance due is not what is owed"_s, money(rule),
                    money(*statement));
            }
        }
    }

    // R2. A bill line serving a paid cash-assessment line (charged under its
    // receipt or assessment number, the same item and section), a visit's or
    // an admission's, was paid at the cashier what the cashier took for it:
    // the money rule counts that paid, no more and no less (up to its net).
    void servedReceiptsArePaid()
    {
        const QString serves = u"(A.ORNumber = L.RefNum OR A.RefNum = L.RefNum)"
                               u" AND A.ItemID = L.ItemID AND A.SectionID = L.RevenueID"
                               u" AND COALESCE(TRIM(A.ORNumber), '') <> ''"
                               u" AND COALESCE(A.RecordStatus, '') NOT IN ('R', 'C')"_s;
        for (const QString &bill : kBills) {
            const bool admission = bill == kBills[0];
            for (const db::Row &r : m_c.select(
                     u"SELECT L.IDNum, L.RevenueID, L.RefNum, L.RequestNum, L.ItemID,"
                     u" (SELECT MIN(A.ORNumber) FROM billing.tbCashAssessment A WHERE "_s
                     + serves + u") AS Receipt, (SELECT SUM("_s + unitsOf(u"A.Amount"_s)
                     + u") FROM billing.tbCashAssessment A WHERE "_s + serves
                     + u") AS Taken FROM "_s + bill
                     + u" L WHERE TRIM(L.ChargeKind) = 'E' AND "_s + kStanding
                     + onAccounts(u"L.IDNum"_s, m_args = {}),
                     m_args)) {
                if (r[u"Receipt"_s].isNull()) {
                    continue;
                }
                const QString id = r[u"IDNum"_s].toText();
                const QString slip = r[u"RefNum"_s].toText();
                const QString req = r[u"RequestNum"_s].toText().trimmed();
                const qint64 taken = r[u"Taken"_s].toInt();
                for (const reportdata::ChargeLine &line :
                     reportdata::settledLines(account(id, r[u"RevenueID"_s].toText(), admission))) {
                    const qint64 expected = std::min(line.net(), taken);
                    if (line.exam && line.requestNum.trimmed() == req
                        && line.itemId.trimmed() == r[u"ItemID"_s].toText().trimmed()
                        && line.refNum.trimmed() == slip.trimmed() && line.paid != expected) {
                        add(u"R2"_s, id, slip, req,
                            line.paid > expected
                                ? u"line served on a paid receipt is paid beyond what the cashier took"_s
                                : u"line served on a paid receipt is owed again"_s,
                            money(expected) + u" paid"_s, money(line.paid) + u" paid"_s);
                    }
                }
            }
        }
    }

public:
    static QHash<QString, qint64> onHand(db::Connection &c)
    {
        QHash<QString, qint64> out;
        for (const db::Row &r : c.select(u"SELECT ItemID, LocationID, "_s + unitsOf(u"OnHand"_s)
                                         + u" FROM inventory.tbinvent"_s)) {
            out[r[0].toText().trimmed() + u'|' + r[1].toText().trimmed()] = r[2].toInt();
        }
        return out;
    }

private:
    // R3. An issue names what caused it: a supply request of its slip (the item
    // itself, or an exam of the slip whose build list holds it) or a film count
    // of the request it was made for. On-hand moves by the card's lines.
    void stock()
    {
        for (const db::Row &r : m_c.select(
                 u"SELECT s.StockCardID, s.IDNum, s.RefNum, s.ItemID, s.TransType, s.RequestNum"
                 u" FROM inventory.tbInvStockCard s WHERE s.EntryKind = 'I' AND NOT EXISTS"
                 u" (SELECT 1 FROM radiology.tbRadiologyRequests r WHERE TRIM(r.RefNum) ="
                 u" TRIM(s.RefNum) AND (r.ItemID = s.ItemID OR EXISTS (SELECT 1 FROM"
                 u" radiology.tbRadioBuildSupplies b WHERE b.RevenueID = r.RevenueID AND"
                 u" b.ExamCode = r.ItemID AND b.ItemID = s.ItemID)))"
                 u" AND NOT EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests r"
                 u" WHERE r.RequestNum = TRIM(s.RefNum) OR r.RequestNum = TRIM(s.RequestNum))"
                 u" AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessment a WHERE"
                 u" TRIM(a.RefNum) = TRIM(s.RefNum))"
                 // Film lines posted before lines named their request count
                 // among the requests of their slip.
                 u" AND NOT (s.TransType IN ('CS', 'CC') AND COALESCE(s.RequestNum, '') = ''"
                 u" AND EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests r"
                 u" WHERE TRIM(r.RefNum) = TRIM(s.RefNum)))"_s)) {
            add(u"R3"_s, r[u"IDNum"_s].toText(), r[u"RefNum"_s].toText(), r[u"ItemID"_s].toText(),
                u"stock issued without the charge or film count that caused it"_s,
                u"a request or assessment of the reference"_s, u"none"_s);
        }
        // Films used against the stock card, stock above zero under the stock
        // check, an exam's supply naming its request (support/StockCheck.h).
        m_findings += stockRules(m_c);
        if (!m_since || !m_since->compareOnHand) {
            return;
        }
        QHash<QString, qint64> moved;
        for (const db::Row &r : m_c.select(u"SELECT ItemID, LocationID, SUM("_s
                                               + unitsOf(u"Quantity"_s)
                                               + u") FROM inventory.tbInvStockCard"
                                                 u" WHERE StockCardID > ? GROUP BY ItemID, LocationID"_s,
                                           {m_since->lastStockCardLine})) {
            moved[r[0].toText().trimmed() + u'|' + r[1].toText().trimmed()] = r[2].toInt();
        }
        m_onHandNow = onHand(m_c);
        const QHash<QString, qint64> &now = *m_onHandNow;
        for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
            // Only stock kept at a location is counted there.
            if (!now.contains(it.key()) && !m_since->onHand.contains(it.key())) {
                continue;
            }
            const qint64 before = m_since->onHand.value(it.key());
            const qint64 after = now.value(it.key());
            if (after != before - it.value()) {
                add(u"R3"_s, it.key().section(u'|', 1), {}, it.key().section(u'|', 0, 0),
                    u"stock on hand did not move by the stock card's lines"_s,
                    money(before - it.value()), money(after));
            }
        }
    }

    // R4.
    void funds()
    {
        for (const db::Row &r : m_c.select(
                 u"SELECT a.AllocationID, a.HospNum, a.DepartmentID, "_s
                 + unitsOf(u"a.UtilizedFund"_s) + u" AS Used, (SELECT COALESCE(SUM("_s
                 + unitsOf(u"p.Amount"_s)
                 + u"), 0) FROM billing.tbPDAFPayment p WHERE p.AllocationID = a.AllocationID"
                   u" AND p.ReversalOf IS NULL AND p.ReversedBy IS NULL) AS Posted"
                   u" FROM billing.tbPDAFAllocation a"_s)) {
            if (r[u"Used"_s].toInt() != r[u"Posted"_s].toInt()) {
                add(u"R4"_s, r[u"HospNum"_s].toText(), {},
                    u"fund "_s + r[u"AllocationID"_s].toText(),
                    u"the fund's used amount is not the sum of its standing postings"_s,
                    money(r[u"Posted"_s].toInt()), money(r[u"Used"_s].toInt()));
            }
        }
        // Each standing posting on a standing line, never more than the line's
        // charge. A doctor's fee stands by the fee rule: one whose exam fell
        // holds no posting, whatever its own record says.
        for (const db::Row &r : m_c.select(
                 u"SELECT TRIM(p.IdNum) AS IdNum, TRIM(p.RefNum) AS RefNum, p.ItemID, SUM("_s
                 + unitsOf(u"p.Amount"_s)
                 + u") AS Posted FROM billing.tbPDAFPayment p WHERE p.ReversalOf IS NULL AND"
                   u" p.ReversedBy IS NULL GROUP BY TRIM(p.IdNum), TRIM(p.RefNum), p.ItemID"_s)) {
            qint64 charged = 0;
            for (const QString &bill : kBills) {
                charged += m_c.scalar(u"SELECT COALESCE(SUM("_s + unitsOf(u"L.Amount"_s)
                                          + u"), 0) FROM "_s + bill
                                          + u" L WHERE TRIM(L.IDNum) = ? AND TRIM(L.RefNum) = ?"
                                            u" AND L.ItemID = ? AND "_s
                                          + kStanding + u" AND (TRIM(L.ChargeKind) <> 'D' OR "_s
                                          + database::feeStands(bill, u"L"_s) + u')',
                                      {r[u"IdNum"_s].variant(), r[u"RefNum"_s].variant(),
                                       r[u"ItemID"_s].variant()})
                               .toInt();
            }
            // A supply is charged by its issues on the stock card, less returns.
            charged += m_c.scalar(u"SELECT COALESCE(SUM("_s + unitsOf(u"s.Amount"_s)
                                      + u"), 0) FROM inventory.tbInvStockCard s"
                                        u" WHERE TRIM(s.IDNum) = ? AND TRIM(s.RefNum) = ?"
                                        u" AND s.ItemID = ? AND s.EntryKind IN ('I', 'R')"_s,
                                  {r[u"IdNum"_s].variant(), r[u"RefNum"_s].variant(),
                                   r[u"ItemID"_s].variant()})
                           .toInt();
            const qint64 posted = r[u"Posted"_s].toInt();
            if (charged == 0) {
                add(u"R4"_s, r[u"IdNum"_s].toText(), r[u"RefNum"_s].toText(),
                    r[u"ItemID"_s].toText(), u"fund posting on no standing line"_s,
                    u"a standing line"_s, money(posted) + u" posted"_s);
            } else if (posted > charged) {
                add(u"R4"_s, r[u"IdNum"_s].toText(), r[u"RefNum"_s].toText(),
                    r[u"ItemID"_s].toText(), u"fund postings exceed the line's charge"_s,
                    money(charged), money(posted));
            }
        }
    }

    // The days that hold lines, first and last, or nothing when none do.
    // The days that hold lines; from a baseline, the days of the slips that
    // changed, unless `whole`.
    std::optional<std::pair<QDate, QDate>> dataDays(bool whole = false)
    {
        const bool scoped = m_since && !whole;
        if (scoped && m_changedSlips.isEmpty()) {
            return std::nullopt;
        }
        QVariantList slipArgs;
        QString onSlips;
        if (scoped) {
            QStringList marks;
            for (const QString &slip : m_changedSlips) {
                marks << u"?"_s;
                slipArgs << slip;
            }
            onSlips = u" WHERE TRIM(RefNum) IN ("_s + marks.join(u", "_s) + u')';
        }
        QDate first;
        QDate last;
        const auto widen = [&](const QString &sql) {
            const auto row = m_c.first(sql, slipArgs);
            if (!row || (*row)[0].isNull()) {
                return;
            }
            const QDate a = (*row)[0].toDateTime().date();
            const QDate b = (*row)[1].toDateTime().date();
            first = first.isValid() ? std::min(first, a) : a;
            last = last.isValid() ? std::max(last, b) : b;
        };
        for (const QString &bill : kBills) {
            widen(u"SELECT MIN(TransDate), MAX(TransDate) FROM "_s + bill + onSlips);
        }
        widen(u"SELECT MIN(TransDate), MAX(TransDate) FROM billing.tbCashAssessment"_s + onSlips);
        if (!first.isValid()) {
            return std::nullopt;
        }
        return std::make_pair(first, last);
    }

    const QList<reportdata::MoneyLine> &allIncome()
    {
        if (!m_income) {
            m_income = QList<reportdata::MoneyLine>();
            if (const auto days = dataDays()) {
                m_income = income(days->first, days->second);
            }
        }
        return *m_income;
    }

    // R5. The discount of a slip in a section, shared over its standing exam
    // lines: what every reader gives it, never above the discount.
    void discounts()
    {
        QHash<std::pair<QString, QString>, qint64> given;
        for (const db::Row &r : m_c.select(u"SELECT TRIM(RevenueID), TRIM(RefNum), SUM("_s
                                           + unitsOf(u"Amount"_s)
                                           + u") FROM radiology.tbRadioDiscounts"
                                             u" GROUP BY TRIM(RevenueID), TRIM(RefNum)"_s)) {
            given[{r[0].toText(), r[1].toText()}] = r[2].toInt();
        }
        if (given.isEmpty()) {
            return;
        }
        QHash<std::pair<QString, QString>, qint64> whole;
        QHash<std::pair<QString, QString>, QSet<QDate>> days;
        for (const reportdata::MoneyLine &l : allIncome()) {
            const std::pair key{l.revenueId.trimmed(), l.slip.trimmed()};
            if (given.contains(key)) {
                whole[key] += l.discount.units();
                days[key].insert(l.date.date());
            }
        }
        // Read day by day, as the daily income does, the shares add up to the same.
        QHash<std::pair<QString, QString>, qint64> daily;
        QSet<QDate> allDays;
        for (const auto &d : std::as_const(days)) {
            allDays.unite(d);
        }
        for (const QDate &day : std::as_const(allDays)) {
            for (const reportdata::MoneyLine &l : income(day, day)) {
                const std::pair key{l.revenueId.trimmed(), l.slip.trimmed()};
                if (given.contains(key)) {
                    daily[key] += l.discount.units();
                }
            }
        }
        // A discount no standing line of its slip can take is a discount the
        // patient's documents cannot show: it stands above the slip's charges.
        QHash<std::pair<QString, QString>, qint64> charged;
        for (const QString &bill : kBills) {
            for (const db::Row &r : m_c.select(u"SELECT TRIM(L.RevenueID), TRIM(L.RefNum), SUM("_s
                                               + unitsOf(u"L.Amount"_s) + u") FROM "_s + bill
                                               + u" L WHERE TRIM(L.ChargeKind) = 'E' AND "_s
                                               + kStanding
                                               + u" AND TRIM(L.RefNum) IN (SELECT TRIM(D.RefNum)"
                                                 u" FROM radiology.tbRadioDiscounts D)"
                                                 u" GROUP BY TRIM(L.RevenueID), TRIM(L.RefNum)"_s)) {
                charged[{r[0].toText(), r[1].toText()}] += r[2].toInt();
            }
        }
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            const auto &[revenue, slip] = it.key();
            const qint64 discount = it.value();
            if (discount > charged.value(it.key())) {
                add(u"R5"_s, {}, slip, revenue, u"discount above the slip's standing charges"_s,
                    money(charged.value(it.key())) + u" at most"_s, money(discount));
            }
            const qint64 shared = whole.value(it.key());
            if (shared > discount) {
                add(u"R5"_s, {}, slip, revenue, u"discount shared beyond the slip's discount"_s,
                    money(discount), money(shared));
            }
            if (daily.value(it.key()) != shared) {
                add(u"R5"_s, {}, slip, revenue,
                    u"the slip's discount shares differ read day by day"_s, money(shared),
                    money(daily.value(it.key())));
            }
        }
    }

    // R5. A discount kept with its line (the row names the line's request)
    // belongs to a line the slip charges in that section; while the line
    // stands, the money rule and the income give it exactly that discount;
    // once it is reversed, the discount went back with it.
    void lineDiscounts()
    {
        QMap<std::tuple<QString, QString, QString>, qint64> income;
        for (const reportdata::MoneyLine &l : allIncome()) {
            if (!l.requestNum.isEmpty()) {
                income[{l.revenueId, l.slip, l.requestNum}] += l.discount.units();
            }
        }
        for (const db::Row &d : m_c.select(
                 u"SELECT TRIM(D.RevenueID) AS RevenueID, TRIM(D.RefNum) AS RefNum,"
                 u" TRIM(D.RequestNum) AS RequestNum, SUM("_s
                 + unitsOf(u"D.Amount"_s)
                 + u") AS Units FROM radiology.tbRadioDiscounts D"
                   u" WHERE COALESCE(TRIM(D.RequestNum), '') <> ''"_s
                 + onAccounts(u"D.IdNum"_s, m_args = {})
                 + u" GROUP BY TRIM(D.RevenueID), TRIM(D.RefNum), TRIM(D.RequestNum)"_s,
                 m_args)) {
            const QString revenue = d[u"RevenueID"_s].toText();
            const QString slip = d[u"RefNum"_s].toText();
            const QString req = d[u"RequestNum"_s].toText();
            const qint64 stored = d[u"Units"_s].toInt();
            std::optional<db::Row> line;
            bool admission = false;
            for (const QString &bill : kBills) {
                line = m_c.first(u"SELECT L.IDNum, L.RecordStatus FROM "_s + bill
                                     + u" L WHERE TRIM(L.RevenueID) = ? AND TRIM(L.RefNum) = ?"
                                       u" AND TRIM(L.RequestNum) = ? AND TRIM(L.ChargeKind) = 'E'"
                                       u" ORDER BY CASE WHEN "_s
                                     + kStanding + u" THEN 0 ELSE 1 END LIMIT 1"_s,
                                 {revenue, slip, req});
                if (line) {
                    admission = bill == kBills[0];
                    break;
                }
            }
            if (!line) {
                add(u"R5"_s, {}, slip, req, u"discount kept for a line the slip does not charge"_s,
                    u"an exam line "_s + revenue + u' ' + req, u"none"_s);
                continue;
            }
            const QString id = (*line)[u"IDNum"_s].toText();
            if ((*line)[u"RecordStatus"_s].toText().trimmed() == u"C") {
                if (stored != 0) {
                    add(u"R5"_s, id, slip, req, u"reversed line keeps its discount"_s, money(0),
                        money(stored));
                }
                continue;
            }
            for (const reportdata::ChargeLine &l :
                 reportdata::settledLines(account(id, revenue, admission))) {
                if (l.exam && l.requestNum.trimmed() == req && l.refNum.trimmed() == slip
                    && l.discount != stored) {
                    add(u"R5"_s, id, slip, req,
                        u"the line's discount on the account is not the one stored for it"_s,
                        money(stored), money(l.discount));
                }
            }
            const auto earned = income.constFind({revenue, slip, req});
            if (earned != income.cend() && *earned != stored) {
                add(u"R5"_s, id, slip, req,
                    u"the line's discount in income is not the one stored for it"_s,
                    money(stored), money(*earned));
            }
        }
    }

    // R6.
    void reports()
    {
        const auto days = dataDays();
        if (!days) {
            return;
        }
        const reportdata::MoneyRange range{days->first, days->second, {}, false};
        // Income plus the cancellation report is what was posted: every exam
        // line posted (standing or reversed) that serves no paid assessment,
        // and every paid assessment line.
        qint64 income = 0;
        for (const reportdata::MoneyLine &l : allIncome()) {
            income += l.gross.units();
        }
        // The lines of the range reversed since, whenever that was.
        qint64 reversed = 0;
        for (const reportdata::MoneyLine &l :
             reportdata::reversedLines(m_c, {days->first, QDate(2999, 12, 31), {}, false})) {
            if (l.date.date() >= days->first && l.date.date() <= days->second) {
                reversed += l.gross.units();
            }
        }
        const auto inDays = [&](const QString &alias, QVariantList &args) -> QString {
            args << days->first.startOfDay() << days->second.addDays(1).startOfDay();
            return u" AND "_s + alias + u".TransDate >= ? AND "_s + alias + u".TransDate < ?"_s;
        };
        QVariantList args;
        QString sql = u"SELECT COALESCE(SUM("_s + unitsOf(u"A.Amount"_s)
                      + u"), 0) FROM billing.tbCashAssessment A WHERE"
                        u" COALESCE(TRIM(A.ORNumber), '') <> '' AND"
                        u" COALESCE(A.RecordStatus, '') NOT IN ('R', 'C') AND A.RevenueID NOT IN "_s
                      + kFeeCodes + inDays(u"A"_s, args);
        qint64 posted = m_c.scalar(sql, args).toInt();
        // A line of either bill serving a paid assessment line is the
        // receipt's money, counted with the receipt.
        for (const QString &bill : kBills) {
            args.clear();
            sql = u"SELECT COALESCE(SUM("_s + unitsOf(u"L.Amount"_s) + u"), 0) FROM "_s + bill
                  + u" L WHERE TRIM(L.ChargeKind) = 'E'"_s + inDays(u"L"_s, args)
                  + u" AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessment A"
                    u" WHERE (A.ORNumber = L.RefNum OR A.RefNum = L.RefNum)"
                    u" AND A.ItemID = L.ItemID AND A.SectionID = L.RevenueID"
                    u" AND COALESCE(TRIM(A.ORNumber), '') <> ''"
                    u" AND COALESCE(A.RecordStatus, '') NOT IN ('R', 'C'))"_s;
            posted += m_c.scalar(sql, args).toInt();
        }
        if (income + reversed != posted) {
            add(u"R6"_s, {}, {}, {}, u"income and cancellations are not what was posted"_s,
                money(posted), money(income) + u" income + "_s + money(reversed) + u" cancelled"_s);
        }
        // Every earning line is credited to one referring doctor, or to none.
        qint64 net = 0;
        for (const reportdata::MoneyLine &l : allIncome()) {
            net += l.net().units();
        }
        qint64 credited = 0;
        const auto referred = reportdata::referrerIncome(m_c, range);
        for (auto it = referred.cbegin(); it != referred.cend(); ++it) {
            credited += it->net().units();
        }
        if (credited != net) {
            add(u"R6"_s, {}, {}, {},
                u"the referring doctors' revenue is not the income's net"_s, money(net),
                money(credited));
        }
        fees(*days);
    }

    // R6. A doctor's fee stands on the bill (its account's money rule) exactly
    // when it stands on the fee documents (the fee reports' lines), fee by fee:
    // by account, slip, doctor, the time charged and the amount.
    void feesFollowTheirExams()
    {
        using Key = std::tuple<QString, QString, QString, QDateTime, qint64>;
        QMap<Key, int> balance; // on the bill less on the documents
        std::set<std::tuple<QString, QString, bool>> accounts;
        QDateTime first;
        QDateTime last;
        for (const QString &bill : kBills) {
            for (const db::Row &r : m_c.select(
                     u"SELECT DISTINCT L.IDNum, L.RevenueID FROM "_s + bill
                     + u" L WHERE TRIM(L.ChargeKind) = 'D'"_s
                     + onAccounts(u"L.IDNum"_s, m_args = {}),
                     m_args)) {
                accounts.insert({r[0].toText(), r[1].toText(), bill == kBills[0]});
            }
            if (const auto days = m_c.first(u"SELECT MIN(TransDate), MAX(TransDate) FROM "_s
                                             + bill + u" WHERE TRIM(ChargeKind) = 'D'"_s);
                days && !(*days)[0].isNull()) {
                const QDateTime a = (*days)[0].toDateTime();
                const QDateTime b = (*days)[1].toDateTime();
                first = first.isValid() ? std::min(first, a) : a;
                last = last.isValid() ? std::max(last, b) : b;
            }
        }
        QSet<QString> ids;
        for (const auto &[id, revenue, admission] : accounts) {
            ids.insert(id.trimmed());
            for (const database::AccountCharge &charge :
                 account(id, revenue, admission).charges) {
                if (charge.kind == u"D"_s && !charge.reversed) {
                    ++balance[{id.trimmed(), charge.refNum.trimmed(), charge.itemId.trimmed(),
                               charge.date, charge.charged}];
                }
            }
        }
        if (first.isValid()) {
            for (const reportdata::FeeLine &f :
                 feeLines(first.date(), last.date())) {
                if (ids.contains(f.idNum)) {
                    --balance[{f.idNum, f.slip, f.doctorId, f.date, f.fee.units()}];
                }
            }
        }
        for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
            const auto &[id, slip, doctor, when, units] = it.key();
            if (it.value() > 0) {
                add(u"R6"_s, id, slip, doctor,
                    u"a doctor's fee stands on the bill but on no fee document"_s,
                    money(units) + u" on the fee documents"_s, u"none"_s);
            } else if (it.value() < 0) {
                add(u"R6"_s, id, slip, doctor,
                    u"a doctor's fee stands on the fee documents but not on the bill"_s,
                    money(units) + u" on the bill"_s, u"none"_s);
            }
        }
    }

    // The fee documents count the same fees: the fee reports' lines, the
    // professional-fee census of every section and the fee lists of the
    // accounts.
    void fees(const std::pair<QDate, QDate> &days)
    {
        qint64 reported = 0;
        qint64 unsettled = 0;
        QSet<QString> accounts;
        for (const reportdata::FeeLine &f :
             feeLines(days.first, days.second)) {
            reported += f.fee.units();
            unsettled += f.settled ? 0 : f.fee.units();
            accounts.insert(f.idNum.trimmed());
        }
        qint64 census = 0;
        qint64 censusUnsettled = 0;
        for (const db::Row &s : m_c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"_s)) {
            for (const db::Row &r : m_c.call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                                             {days.first, days.second, s[0].toText(), QString()})) {
                census += moneyUnits(r[u"ProfFee"_s].variant());
                if (r[u"ORNum"_s].toText().trimmed().isEmpty()) {
                    censusUnsettled += moneyUnits(r[u"ProfFee"_s].variant());
                }
            }
        }
        if (census != reported) {
            add(u"R6"_s, {}, {}, {}, u"the fee census does not count the fee reports' fees"_s,
                money(reported), money(census));
        }
        if (censusUnsettled != unsettled) {
            add(u"R6"_s, {}, {}, {}, u"the fee census does not settle the fees the reports settle"_s,
                money(unsettled) + u" unsettled"_s, money(censusUnsettled) + u" unsettled"_s);
        }
        // The accounts' fee lists hold their fees still to be paid, of any day,
        // each account's list its own. From a baseline, the lists of the
        // accounts that changed: a list reads only its account's lines,
        // requests and bills, which the account's fingerprint covers.
        QHash<QString, qint64> listed;
        QStringList lists = m_since ? m_touched : QStringList(accounts.cbegin(), accounts.cend());
        lists.sort();
        for (const QString &idNum : lists) {
            qint64 &sum = listed[idNum];
            for (const db::Row &r : m_c.call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {idNum})) {
                sum += moneyUnits(r[u"Amount"_s].variant());
            }
        }
        QHash<QString, qint64> unsettledOf;
        if (const auto whole = m_since ? dataDays(true) : std::optional(days)) {
            for (const reportdata::FeeLine &f : feeLines(whole->first, whole->second)) {
                if (!f.settled && listed.contains(f.idNum.trimmed())) {
                    unsettledOf[f.idNum.trimmed()] += f.fee.units();
                }
            }
        }
        for (const QString &idNum : std::as_const(lists)) {
            if (listed.value(idNum) != unsettledOf.value(idNum)) {
                add(u"R6"_s, idNum, {}, {},
                    u"the account's fee list does not count the fee reports' unsettled fees"_s,
                    money(unsettledOf.value(idNum)), money(listed.value(idNum)));
            }
        }
    }

    // R8. Every standing figure is one the charge windows could have taken: a
    // doctor's fee names a doctor of the doctor master, and no charge is below
    // zero or beyond the largest amount a line may hold. The comparisons are
    // the engine's on the stored figure, so nothing is summed here.
    struct ChargeTable
    {
        QString table;
        QString idNum;
        QString standing;
    };
    static QList<ChargeTable> chargeTables()
    {
        return {{kBills[0], u"L.IDNum"_s, kStanding},
                {kBills[1], u"L.IDNum"_s, kStanding},
                {u"billing.tbCashAssessment"_s,
                 u"L.IdNum"_s,
                 u"COALESCE(TRIM(L.RecordStatus), '') NOT IN ('C', 'R')"_s}};
    }
    // False when a figure lies beyond the range: the other rules sum amounts
    // in ten-thousandths, which would overflow over such a figure, and are not
    // run then.
    bool figuresInRange()
    {
        const QString ceiling = u"999999999.99"_s;
        bool inRange = true;
        QList<ChargeTable> tables = chargeTables();
        tables.append({u"radiology.tbRadiologyRequests"_s, u"L.IdNum"_s, {}});
        for (const ChargeTable &t : tables) {
            for (const db::Row &r : m_c.select(
                     u"SELECT "_s + t.idNum + u", L.RefNum, L.ItemID, L.Amount FROM "_s + t.table
                     + u" L WHERE L.Amount > "_s + ceiling + u" OR L.Amount < -"_s + ceiling)) {
                inRange = false;
                add(u"R8"_s, r[0].toText(), r[1].toText(), r[2].toText(),
                    u"a charge lies beyond the largest amount a line may hold"_s,
                    ceiling, r[3].toText());
            }
        }
        return inRange;
    }
    void standingFigures()
    {
        for (const ChargeTable &t : chargeTables()) {
            for (const db::Row &r : m_c.select(
                     u"SELECT "_s + t.idNum + u", L.RefNum, L.ItemID FROM "_s + t.table
                     + u" L WHERE TRIM(L.RevenueID) IN "_s + kFeeCodes + u" AND "_s + t.standing
                     + u" AND NOT EXISTS (SELECT 1 FROM build_file.tbCoDoctor d"
                       u" WHERE TRIM(d.DoctorID) = TRIM(L.ItemID))"_s)) {
                add(u"R8"_s, r[0].toText(), r[1].toText(), r[2].toText(),
                    u"a standing doctor's fee names no doctor of the doctor master"_s);
            }
            for (const db::Row &r : m_c.select(
                     u"SELECT "_s + t.idNum + u", L.RefNum, L.ItemID FROM "_s + t.table
                     + u" L WHERE L.Amount < 0 AND "_s + t.standing)) {
                add(u"R8"_s, r[0].toText(), r[1].toText(), r[2].toText(),
                    u"a standing charge is below zero"_s);
            }
        }
        // A manual bill pays a fee: it pays something, for the fee line it
        // names (one written before bills named their line: a fee of its time)
        // of its account and doctor (standing or since reversed).
        QString feeCharged;
        for (const QString &bill : kBills) {
            feeCharged += u" AND NOT EXISTS (SELECT 1 FROM "_s + bill
                          + u" F WHERE TRIM(F.ChargeKind) = 'D' AND F.IDNum = M.IDNum"
                            u" AND COALESCE(F.DoctorID, F.ItemID) = M.ItemID"
                            u" AND (F.BillID = M.FeeBillID"
                            u" OR (M.FeeBillID IS NULL AND F.TransDate = M.TransDate)))"_s;
        }
        for (const db::Row &r : m_c.select(
                 u"SELECT M.IDNum, M.RefNum, M.ItemID, M.Amount FROM radiology.tbRadManualBill M"
                 u" WHERE M.Amount <= 0 OR (1 = 1"_s + feeCharged + u")"_s)) {
            add(u"R8"_s, r[0].toText(), r[1].toText(), r[2].toText(),
                u"a manual fee bill settles no fee: nothing paid, or no fee of its doctor"
                u" on its account at its time"_s,
                u"a fee paid above 0.00"_s, r[3].toText());
        }
    }

    // R7. A slip or assessment number names one patient.
    void numbers()
    {
        for (const db::Row &r : m_c.select(
                 u"SELECT Slip, MIN(HospNum), MAX(HospNum) FROM ("
                 u" SELECT TRIM(RefNum) AS Slip, TRIM(HospNum) AS HospNum"
                 u" FROM radiology.tbRadiologyRequests"
                 u" UNION SELECT TRIM(RefNum), TRIM(HospNum) FROM billing.tbCashAssessment"
                 u" UNION SELECT TRIM(RefNum), TRIM(HospNum) FROM billing.tbBillOPDailyOut"
                 u" UNION SELECT TRIM(RefNum), TRIM(HospNum) FROM billing.tbBillDailyBill) n"
                 u" WHERE COALESCE(Slip, '') <> '' AND COALESCE(HospNum, '') <> ''"
                 u" GROUP BY Slip HAVING COUNT(DISTINCT HospNum) > 1 ORDER BY Slip"_s)) {
            add(u"R7"_s, {}, r[0].toText(), {}, u"one number covers two patients"_s,
                r[1].toText(), r[2].toText());
        }
    }

    db::Connection &m_c;
    const Baseline *m_since;
    QList<Finding> m_findings;
    std::shared_ptr<reporting::Report> m_statement;
    std::optional<QList<reportdata::MoneyLine>> m_income;
    QHash<QString, QString> m_slipsNow;
    // What the check read of the books as they are now, for the baseline that
    // follows it.
    std::optional<QHash<QString, QString>> m_accountsNow;
    std::optional<QHash<QString, qint64>> m_onHandNow;
    QStringList m_touched;      // from a baseline: the accounts that changed
    QStringList m_changedSlips; // and the slips
    QVariantList m_args;        // the values of a statement's account condition
    std::map<std::tuple<QString, QString, bool>, database::SectionAccount> m_accounts;
    std::map<std::pair<QDate, QDate>, QList<reportdata::FeeLine>> m_feeLines;
    std::map<std::pair<QDate, QDate>, QList<reportdata::MoneyLine>> m_incomeLines;
};

} // namespace

qint64 ledgersBalance(db::Connection &c, const QString &idNum)
{
    const bool admission = inPatient(idNum);
    qint64 owed = 0;
    for (const db::Row &s : c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRequests"
                                     u" WHERE TRIM(IdNum) = ? UNION SELECT RevenueID FROM "_s
                                         + (admission ? kBills[0] : kBills[1])
                                         + u" WHERE TRIM(IDNum) = ? ORDER BY 1"_s,
                                     {idNum, idNum})) {
        const QString revenue = s[0].toText().trimmed();
        c.call(u"RADIOLOGY..spRadio_Ledger"_s,
               {admission ? u"I"_s : u"O"_s, idNum, revenue, u"ACCOUNTCHECK"_s});
        const db::Rows rows = database::preparedLedgerRows(c);
        if (!rows.isEmpty()) {
            owed += moneyUnits(rows.last()[u"Balance"_s].variant());
        }
    }
    return owed;
}

QString Finding::toText() const
{
    QStringList parts{rule + u':'};
    if (!account.isEmpty()) {
        parts << u"account "_s + account;
    }
    if (!slip.isEmpty()) {
        parts << u"slip "_s + slip;
    }
    if (!line.isEmpty()) {
        parts << u"line "_s + line;
    }
    parts << u"- "_s + what;
    if (!expected.isEmpty() || !found.isEmpty()) {
        parts << u"(expected "_s + expected + u", found "_s + found + u')';
    }
    return parts.join(u' ');
}

Baseline takeBaseline(db::Connection &c, bool compareOnHand)
{
    Baseline b;
    b.compareOnHand = compareOnHand;
    b.accounts = Checker::fingerprints(c);
    b.slips = Checker::slipFingerprints(c);
    b.onHand = Checker::onHand(c);
    b.lastStockCardLine = Checker::lastStockCardLine(c);
    return b;
}

qint64 billedUnits(db::Connection &c, const QString &idNum)
{
    qint64 billed = 0;
    for (const QString &bill : kBills) {
        // A doctor's fee stands while its exam does (the fee rule).
        billed += c.scalar(u"SELECT COALESCE(SUM("_s + unitsOf(u"L.Amount"_s) + u"), 0) FROM "_s
                               + bill + u" L WHERE TRIM(L.IDNum) = ? AND "_s + kStanding
                               + u" AND (COALESCE(TRIM(L.ChargeKind), '') <> 'D' OR "_s
                               + database::feeStands(bill, u"L"_s) + u')',
                           {idNum.trimmed()})
                      .toInt();
    }
    // Supplies are charged by their issues on the stock card, less returns.
    return billed
           + c.scalar(u"SELECT COALESCE(SUM("_s + unitsOf(u"Amount"_s)
                          + u"), 0) FROM inventory.tbInvStockCard WHERE TRIM(IDNum) = ?"
                            u" AND EntryKind IN ('I', 'R')"_s,
                      {idNum.trimmed()})
                 .toInt();
}

QList<Finding> check(db::Connection &c, const Baseline *since)
{
    return Checker(c, since).run();
}

QString describe(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings) {
        lines << f.toText();
    }
    return lines.join(u'\n');
}

namespace {

::testing::AssertionResult verdict(const QList<Finding> &findings)
{
    if (findings.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the books disagree in " << findings.size()
                                         << " place(s):\n"
                                         << describe(findings).toStdString();
}

} // namespace

::testing::AssertionResult booksBalance(db::Connection &c)
{
    return verdict(check(c));
}

::testing::AssertionResult booksBalance(db::Connection &c, Baseline &since)
{
    Checker checker(c, &since);
    auto result = verdict(checker.run());
    since = checker.baselineNow(since.compareOnHand);
    return result;
}

} // namespace accountcheck
