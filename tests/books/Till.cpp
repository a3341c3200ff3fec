/*
 * Keeps expected money and stock figures for each account in memory and sets them against what the
 * database's documents show. open() takes the documents as a starting point, the recording methods
 * (charged(), cashierPaid(), manualBill(), reverse()) note movements, and expected() adds those
 * movements to the start. read() gathers the same figures from the tables, and compare() lists the
 * differences for the accounts touched since its last run. open() has to run before a step changes
 * an account, or the change counts both in the start and as a movement. Figures are whole
 * ten-thousandths, so they are compared for exact equality.
 */
#include "Till.h"

#include "data/MoneyLines.h"
#include "data/ReportProviders.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "support/AccountCheck.h"

#include <QDate>
#include <QDir>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace dayofwork {

namespace {

// The patient of an admission or a visit (the account twice).
const QString kPatientOf = u"(SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"
                           u" UNION SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = ?) p"_s;

QString tillMoney(qint64 units)
{
    return ris::Currency::fromUnits(units).toText();
}

} // namespace

db::Rows patientLedgerRows(db::Connection &c, const QString &idNum)
{
    // Opened on the first call and kept for later ones, so the providers are registered and the
    // report file is opened before any rows are fetched, not on every call.
    static std::shared_ptr<reporting::Report> report;
    if (!report) {
        reportdata::registerReportProviders();
        report = reporting::Report::open(
            QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(u"PatientLedger.rpt"_s));
    }
    report->setConnection(&c);
    // Names are matched in lower case, and a parameter that is neither of the two known ones is
    // given an empty string, so each has a value before the fetch.
    for (reporting::ParameterField &p : report->parameterFields()) {
        const QString name = p.name().toLower();
        p.addCurrentValue(name == u"idnum"_s ? QVariant(idNum)
                          : name == u"patienttype"_s
                              ? QVariant(database::isAdmissionNumber(idNum) ? u"I"_s : u"O"_s)
                              : QVariant(QString()));
    }
    const db::Rows rows = report->fetchRowsUnsorted();
    // The report outlives this call while the connection belongs to the caller, so the pointer is
    // dropped before returning.
    report->setConnection(nullptr);
    return rows;
}

namespace {

qint64 patientLedgerTotal(db::Connection &c, const QString &idNum)
{
    qint64 total = 0;
    for (const db::Row &r : patientLedgerRows(c, idNum)) {
        total += database::moneyUnits(r[u"Amount"_s].variant());
    }
    return total;
}

} // namespace

// The document's figure comes first and the till's second, the reverse of the order of the fields
// in the struct.
QString TillFinding::toText() const
{
    return u"step "_s + QString::number(step) + u": "_s + document + u" of "_s + account + u", "_s
           + figure + u": "_s + tillMoney(found) + u", the till "_s + tillMoney(till);
}

// The first call for an account looks up its patient, then the patient's funds, then the
// documents. Later calls only mark the account as touched, so its starting figures never move.
void Till::open(db::Connection &c, const QString &idNum)
{
    const QString id = idNum.trimmed();
    if (!m_start.contains(id)) {
        const QString patient = c.scalar(u"SELECT HospNum FROM "_s + kPatientOf, {id, id})
                                    .toText()
                                    .trimmed();
        m_patients.insert(id, patient);
        // Funds belong to the patient, not the account. Reading them again for a second account
        // would pick up draws already posted, and charged() would then subtract those draws twice.
        if (!m_fundsLeft.contains(patient)) {
            // Creates the entry even when the query returns no rows, so a patient without
            // allocations is not looked up again.
            QMap<QString, qint64> &left = m_fundsLeft[patient];
            for (const db::Row &r : c.select(
                     u"SELECT TRIM(DepartmentID), CAST(ROUND(AllocatedFund * 10000) AS BIGINT),"
                     u" CAST(ROUND(UtilizedFund * 10000) AS BIGINT) FROM billing.tbPDAFAllocation"
                     u" WHERE HospNum = ?"_s,
                     {patient})) {
                const qint64 allocated = r[1].toText().toLongLong();
                const qint64 used = r[2].toText().toLongLong();
                // Rows of one department add up, and an overdrawn row counts as nothing left:
                // 50000 allocated with 70000 used adds 0, not -20000, so it does not eat into
                // another row's remainder.
                left[r[0].toText()] += std::max<qint64>(allocated - used, 0);
            }
        }
        m_start.insert(id, read(c, id, census(c), income(c)));
        if (!m_fundsUsed.contains(patient)) { // later draws are the till's own
            m_fundsUsed.insert(patient, m_start[id].fundUsed);
        }
    }
    m_touched.insert(id);
}

// Finds a slip by account and number together, comparing trimmed text because charged() stores
// both trimmed. The pointer leads into m_slips, so a later append to that list can invalidate it.
Till::Slip *Till::slipOf(const QString &idNum, const QString &number)
{
    for (Slip &s : m_slips) {
        if (s.idNum == idNum.trimmed() && s.number == number.trimmed()) {
            return &s;
        }
    }
    return nullptr;
}

const Till::Slip *Till::slipOf(const QString &idNum, const QString &number) const
{
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<Till *>(this)->slipOf(idNum, number);
}

// Adds up draws over all slips of the patient, whichever account they are on. Reversed lines are
// left out, so a reversal makes its share of the fund available again to the next charge.
qint64 Till::drawn(const QString &patient, const QString &department) const
{
    qint64 out = 0;
    for (const Slip &s : m_slips) {
        if (m_patients.value(s.idNum) == patient) {
            for (const TillLine &l : s.lines) {
                if (!l.reversed && l.fundDepartment == department) {
                    out += l.fund;
                }
            }
        }
    }
    return out;
}

// Works on a copy of each line, fills in its fund draw and stores it on the slip, which is created
// on first use. A second call for the same slip adds to its lines. Line order matters, both for
// the section a supply falls under and for which line reaches the fund first.
void Till::charged(const QString &idNum, const QString &slip, const QList<TillLine> &lines,
                   bool drawsOnFunds)
{
    Slip *s = slipOf(idNum, slip);
    if (!s) {
        m_slips.append({idNum.trimmed(), slip.trimmed(), {}});
        s = &m_slips.last();
    }
    const QString patient = m_patients.value(idNum.trimmed());
    QString section; // a supply draws on the section of the exams before it
    for (TillLine l : lines) {
        if (l.kind == TillLine::Kind::Exam) {
            section = l.section;
        }
        // A doctor's fee typed on a line of its own is charged to the doctor
        // and draws on no fund; one typed on an exam's line draws on "MD".
        const bool ownFeeLine = l.kind == TillLine::Kind::Fee && l.examItem.isEmpty();
        if (drawsOnFunds && !ownFeeLine && m_fundsLeft.contains(patient)) {
            l.fundDepartment = l.kind == TillLine::Kind::Fee ? u"MD"_s
                               : l.kind == TillLine::Kind::Exam ? l.section
                                                                : section;
            // The fund pays what the patient owed on the line: what the
            // window showed less the discount it showed; a line the cashier
            // was paid for owes the fund nothing.
            const qint64 owed = l.receipt.isEmpty() ? l.amount - l.discount : 0;
            // What is left is the starting remainder less every standing draw, including those of
            // lines stored earlier in this loop. With 1000 left, a first line owing 700 draws 700
            // and a second owing 500 draws only 300.
            const qint64 left = m_fundsLeft[patient].value(l.fundDepartment)
                                - drawn(patient, l.fundDepartment);
            // std::clamp needs an upper bound of at least 0, so a line's discount must not exceed
            // its amount here.
            l.fund = std::clamp<qint64>(left, 0, owed);
        }
        // Stored only once its draw is set and before the next line is worked out, because drawn()
        // reads the slips.
        s->lines << l;
    }
    m_touched.insert(idNum.trimmed());
    // Tracing prints the lines as they were passed in, so the fund draws worked out above do not
    // appear.
    if (qEnvironmentVariableIsSet("RIS_DAY_OF_WORK_TRACE")) {
        for (const TillLine &l : lines) {
            qInfo("till: %s slip %s: %s %s%s %s less %s, cashier %s", qPrintable(idNum),
                  qPrintable(slip), l.kind == TillLine::Kind::Exam  ? "exam"
                                    : l.kind == TillLine::Kind::Fee ? "fee"
                                                                    : "supply",
                  qPrintable(l.item), qPrintable(l.examItem.isEmpty() ? QString() : u" on "_s + l.examItem),
                  qPrintable(tillMoney(l.amount)), qPrintable(tillMoney(l.discount)),
                  qPrintable(tillMoney(l.cashier)));
        }
    }
}

// Amounts for the same item on one receipt are kept apart in the order taken. The receipt is also
// noted in m_taken, so took() still answers yes after serve() has used up its lines.
void Till::cashierTook(const QString &receipt, const QString &item, qint64 amount)
{
    m_receipts[receipt.trimmed() + u'|' + item.trimmed()] << amount;
    m_taken.insert(receipt.trimmed());
}

void Till::cashierPaid(const QString &idNum, const QString &section, qint64 amount)
{
    const QString id = idNum.trimmed();
    // An account not yet opened is skipped on purpose: its starting figures will be read after
    // this payment and already hold it, so recording it here would count it twice.
    if (m_start.contains(id)) {
        m_cash[id][section.trimmed()] += amount;
        m_touched.insert(id);
    }
}

bool Till::took(const QString &receipt) const
{
    return m_taken.contains(receipt.trimmed());
}

// Hands out amounts first in, first out: after 500 and then 300 were taken for an item, the calls
// return 500, then 300, then nothing. The key must be built exactly as in cashierTook().
std::optional<qint64> Till::serve(const QString &receipt, const QString &item)
{
    QList<qint64> &open = m_receipts[receipt.trimmed() + u'|' + item.trimmed()];
    if (open.isEmpty()) {
        return std::nullopt;
    }
    return open.takeFirst();
}

void Till::manualBill(const QString &idNum,
                      const QString &slip,
                      const QString &doctor,
                      qint64 amount,
                      qint64 fee)
{
    const QString id = idNum.trimmed();
    // The payment counts for the account whether or not a fee is found below, and it stays counted
    // if that fee is reversed later.
    m_manualBills[id] += amount;
    m_touched.insert(id);
    if (Slip *s = slipOf(id, slip)) {
        for (TillLine &l : s->lines) {
            // Takes the first standing fee of the doctor that is not fully paid. A fee of 1000
            // with 400 billed still matches; after another 600 it no longer does, and a further
            // bill goes to the next matching fee.
            if (l.kind == TillLine::Kind::Fee && !l.reversed && l.item == doctor.trimmed()
                && l.billed < l.amount && (fee == 0 || l.amount == fee)) {
                l.billed += amount;
                return;
            }
        }
    }
    // A fee the till did not see charged (the demo's): its documents no
    // longer follow from the till.
    forget(id);
}

// Marks the first standing line that matches and returns a copy of it. With `fee` false, exams and
// supplies both match; with it true, `item` is the doctor. The account is marked as touched even
// when nothing is found.
std::optional<TillLine> Till::reverse(const QString &idNum, const QString &slip,
                                      const QString &item, bool fee)
{
    const QString id = idNum.trimmed();
    m_touched.insert(id);
    Slip *s = slipOf(id, slip);
    TillLine *line = nullptr;
    for (qsizetype i = 0; s && i < s->lines.size() && !line; ++i) {
        TillLine &l = s->lines[i];
        if (!l.reversed && l.item == item.trimmed() && (l.kind == TillLine::Kind::Fee) == fee) {
            line = &l;
        }
    }
    if (!line) {
        forget(id);
        return std::nullopt;
    }
    // Set before the exams are counted below, so the exam being reversed does not count as one
    // still standing.
    line->reversed = true;
    if (line->kind == TillLine::Kind::Exam) {
        // A doctor's fee follows the exam it was typed for; one typed on its
        // own follows the slip's exams: it falls with the last of them.
        bool examsLeft = false;
        for (const TillLine &l : std::as_const(s->lines)) {
            examsLeft = examsLeft || (l.kind == TillLine::Kind::Exam && !l.reversed);
        }
        for (TillLine &l : s->lines) {
            // Take exams A and B, one fee typed on A and one typed on its own. Reversing A drops
            // the first fee; the second stands until B is reversed too.
            if (l.kind == TillLine::Kind::Fee && !l.reversed
                && (l.examItem.isEmpty() ? !examsLeft : l.examItem == line->item)) {
                l.reversed = true;
            }
        }
    }
    return *line;
}

// Lasts for the life of the till: nothing takes an account out of this set, and compare() skips it
// from then on.
void Till::forget(const QString &idNum)
{
    m_forgotten.insert(idNum.trimmed());
}

// Kind is not looked at, so the first standing line with that code is returned, be it exam, fee or
// supply. The pointer leads into the slip's own list, so do not keep it across a later charged().
const TillLine *Till::line(const QString &idNum, const QString &slip, const QString &item) const
{
    if (const Slip *s = slipOf(idNum, slip)) {
        for (const TillLine &l : s->lines) {
            if (!l.reversed && l.item == item.trimmed()) {
                return &l;
            }
        }
    }
    return nullptr;
}

// Starts from a copy of the first figures and adds the standing lines, manual bills and cash. For
// one exam of 1000 with 100 discount and 300 drawn from a fund, the bill rises by 1000, discounts
// by 100, funds by 300, and the balance by 1000 - 100 - 300 = 600.
TillFigures Till::expected(const QString &idNum) const
{
    const QString id = idNum.trimmed();
    TillFigures f = m_start.value(id);
    qint64 paid = m_manualBills.value(id);
    qint64 charged = 0, discounts = 0;
    for (const Slip &s : m_slips) {
        if (s.idNum != id) {
            continue;
        }
        for (const TillLine &l : s.lines) {
            // A reversal is never booked as a negative movement; leaving the line out here takes
            // it out of each figure that lines feed.
            if (l.reversed) {
                continue;
            }
            charged += l.amount;
            discounts += l.discount;
            // An exam earns what it was charged; one served from a receipt
            // earned what the cashier took, on the day it was paid.
            if (l.kind == TillLine::Kind::Exam && l.receipt.isEmpty()) {
                f.earned[l.section] += l.amount;
                f.discounted[l.section] += l.discount;
            }
            if (l.kind == TillLine::Kind::Supply) {
                f.issued[l.item + u'|' + l.location] += l.quantity;
            }
            // These keys already have the "item|location" form, so an exam's own supplies add to
            // the same entries as supply lines.
            for (auto it = l.supplies.cbegin(); it != l.supplies.cend(); ++it) {
                f.issued[it.key()] += it.value();
            }
            // A receipt line pays what the cashier took for it, no more than
            // the line asks.
            paid += std::min(l.cashier, l.amount - l.discount);
            f.funds += l.fund;
            f.patientLedger += l.amount;
            if (l.kind == TillLine::Kind::Fee) {
                f.fees += l.amount;
                f.census += l.amount;
                if (l.billed < l.amount) { // a part payment leaves it to be paid
                    // The whole fee is added, not what remains of it: a fee of 1000 with 400
                    // billed still shows as 1000.
                    f.feeList += l.amount;
                    f.censusOpen += l.amount;
                }
            }
        }
    }
    const QMap<QString, qint64> cash = m_cash.value(id);
    // Cash goes into the income figures only. It does not join `paid`, which is fed by manual
    // bills and by receipt lines once they are charged.
    for (auto it = cash.cbegin(); it != cash.cend(); ++it) {
        f.cash[it.key()] += it.value();
    }
    // f.funds also holds what was drawn before the till met the account, and the starting balance
    // already reflects that. With 200 at the start and 300 drawn since, f.funds is 500 and only
    // 300 may lower the balance.
    const qint64 funds = f.funds - m_start.value(id).funds;
    f.bill += charged;
    f.discounts += discounts;
    f.payments += paid;
    f.balance += charged - discounts - paid - funds;
    f.ledgers += charged - discounts - paid - funds;
    // The patient's funds are used by the standing draws of all the
    // patient's accounts.
    const QString patient = m_patients.value(id);
    // Replaces the account's own starting value with the one taken at the patient's first account.
    // If account A draws 300 before account B is opened, B's start already shows that 300, and
    // adding drawn() to it would give 600.
    f.fundUsed = m_fundsUsed.value(patient);
    const QMap<QString, qint64> left = m_fundsLeft.value(patient);
    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        f.fundUsed[it.key()] += drawn(patient, it.key());
    }
    return f;
}

// Asks the census for each section in turn and adds the fees up by account, so one reading serves
// every account. A fee without an OR number also counts as unsettled.
Till::Census Till::census(db::Connection &c)
{
    Census out;
    const QDate first(2000, 1, 1);
    const QDate last(2100, 1, 1);
    for (const db::Row &s : c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"_s)) {
        for (const db::Row &r : c.call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                                       {first, last, s[0].toText(), QString()})) {
            auto &[fees, open] = out[r[u"IdNum"_s].toText().trimmed()];
            const qint64 fee = database::moneyUnits(r[u"ProfFee"_s].variant());
            fees += fee;
            if (r[u"ORNum"_s].toText().trimmed().isEmpty()) {
                open += fee;
            }
        }
    }
    return out;
}

// Fills only the three income maps of each account's figures; the rest stay 0. Cash lines add
// their gross to `cash`, and all other lines add gross and discount to `earned` and `discounted`.
Till::Income Till::income(db::Connection &c)
{
    Income out;
    for (const reportdata::MoneyLine &l :
         reportdata::incomeLines(c, {QDate(2000, 1, 1), QDate(2100, 1, 1), {}, false})) {
        TillFigures &f = out[l.idNum.trimmed()];
        if (l.patientClass == reportdata::PatientClass::Cash) {
            f.cash[l.revenueId] += l.gross.units();
        } else {
            f.earned[l.revenueId] += l.gross.units();
            f.discounted[l.revenueId] += l.discount.units();
        }
    }
    return out;
}

// The counterpart of expected(): the two must fill the same fields with the same signs and map
// keys, or compare() reports differences that are not there. Census and income cover all accounts,
// so they are passed in rather than read again for each one.
TillFigures Till::read(db::Connection &c, const QString &idNum, const Census &fees,
                       const Income &earnings)
{
    TillFigures f;
    f.bill = accountcheck::billedUnits(c, idNum);
    for (const db::Row &r : database::statementRows(c, idNum)) {
        const QString part = r[u"Part"_s].toText();
        const qint64 amount = database::moneyUnits(r[u"Amount"_s].variant());
        f.balance += amount;
        // Every row counts in the balance, while the first character of its part sorts it further.
        // Discounts and payments are subtracted to turn reductions into positive totals: a
        // discount row of -100 raises `discounts` by 100.
        if (part.startsWith(u'2')) {
            f.fees += amount;
        } else if (part.startsWith(u'3')) {
            f.discounts -= amount;
        } else if (part.startsWith(u'4')) {
            (r[u"Department"_s].toText().startsWith(u"Sponsor funds"_s) ? f.funds : f.payments)
                -= amount;
        }
    }
    f.ledgers = accountcheck::ledgersBalance(c, idNum);
    f.patientLedger = patientLedgerTotal(c, idNum);
    for (const db::Row &r : c.call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {idNum})) {
        f.feeList += database::moneyUnits(r[u"Amount"_s].variant());
    }
    // An account the census does not list gets 0 for both figures.
    std::tie(f.census, f.censusOpen) = fees.value(idNum.trimmed());
    // Sums over the patient, so draws made through the patient's other accounts are included, as
    // they are in expected(). The subquery has two placeholders, hence the account passed twice.
    for (const db::Row &r :
         c.select(u"SELECT TRIM(a.DepartmentID), SUM(CAST(ROUND(a.UtilizedFund * 10000) AS BIGINT))"
                  u" FROM billing.tbPDAFAllocation a WHERE a.HospNum IN (SELECT HospNum FROM "_s
                      + kPatientOf + u") GROUP BY TRIM(a.DepartmentID)"_s,
                  {idNum.trimmed(), idNum.trimmed()})) {
        f.fundUsed[r[0].toText()] = r[1].toText().toLongLong();
    }
    const TillFigures earned = earnings.value(idNum.trimmed());
    f.earned = earned.earned;
    f.discounted = earned.discounted;
    f.cash = earned.cash;
    // The charge windows' issues to the patient and their returns (the film
    // room's lines are its own).
    for (const db::Row &r : c.select(
             u"SELECT TRIM(ItemID), TRIM(LocationID), SUM(CAST(ROUND(Quantity * 10000) AS BIGINT))"
             u" FROM inventory.tbInvStockCard WHERE TRIM(IDNum) = ? AND EntryKind IN ('I', 'R')"
             u" AND TransType = 'PRN'"
             u" GROUP BY TRIM(ItemID), TRIM(LocationID)"_s,
             {idNum.trimmed()})) {
        f.issued[r[0].toText() + u'|' + r[1].toText()] = r[2].toText().toLongLong();
    }
    return f;
}

// A difference waits here under its own step number until the next compare() hands it out. It is
// reported even for a forgotten account and does not add to the comparison count.
void Till::expectRefund(int step, const QString &idNum, qint64 till, qint64 found)
{
    if (till != found) {
        m_pending.append({step, u"refund slip"_s, idNum.trimmed(), u"refund"_s, till, found});
    }
}

QList<TillFinding> Till::compare(db::Connection &c, int step)
{
    // Takes the waiting refund findings and empties the list in one go, so each is reported once.
    QList<TillFinding> out = std::exchange(m_pending, {});
    std::optional<Census> fees;
    std::optional<Income> earnings;
    for (const QString &id : std::as_const(m_touched)) {
        // An account that was touched but never opened has no starting figures to compare from.
        if (m_forgotten.contains(id) || !m_start.contains(id)) {
            continue;
        }
        ++m_comparisons;
        const TillFigures want = expected(id);
        // Read at the first account that needs them and shared by the rest of this call. They are
        // not kept for the next call, since later steps change the tables.
        if (!fees) {
            fees = census(c);
            earnings = income(c);
        }
        const TillFigures found = read(c, id, *fees, *earnings);
        const auto check = [&](const char16_t *document, const char16_t *figure, qint64 till,
                               qint64 shown) {
            if (till != shown) {
                out.append({step, QString::fromUtf16(document), id, QString::fromUtf16(figure),
                            till, shown});
            }
        };
        check(u"bill", u"charges standing", want.bill, found.bill);
        check(u"statement of account", u"doctors' fees", want.fees, found.fees);
        check(u"statement of account", u"discounts", want.discounts, found.discounts);
        check(u"statement of account", u"payments", want.payments, found.payments);
        check(u"statement of account", u"sponsor funds", want.funds, found.funds);
        check(u"statement of account", u"balance due", want.balance, found.balance);
        check(u"section ledgers", u"balance", want.ledgers, found.ledgers);
        check(u"patient ledger", u"total charges", want.patientLedger, found.patientLedger);
        check(u"fee list", u"fees to be paid", want.feeList, found.feeList);
        check(u"fee census", u"fees", want.census, found.census);
        check(u"fee census", u"fees unsettled", want.censusOpen, found.censusOpen);
        const auto checkEach = [&](const char16_t *document, const QString &figure,
                                   const QMap<QString, qint64> &till,
                                   const QMap<QString, qint64> &shown) {
            // Keys from both sides are checked, so an entry only one side has is still found. A
            // missing key counts as 0 and therefore agrees with an entry of 0.
            QStringList keys = till.keys() + shown.keys();
            keys.removeDuplicates();
            for (const QString &key : std::as_const(keys)) {
                if (till.value(key) != shown.value(key)) {
                    // A stock key such as "X|Y" reads "issued X at Y" in the finding.
                    out.append({step, QString::fromUtf16(document), id,
                                figure + QString(key).replace(u'|', u" at "_s), till.value(key),
                                shown.value(key)});
                }
            }
        };
        checkEach(u"income", u"gross of "_s, want.earned, found.earned);
        checkEach(u"income", u"discount of "_s, want.discounted, found.discounted);
        checkEach(u"income", u"cash taken for "_s, want.cash, found.cash);
        checkEach(u"stock card", u"issued "_s, want.issued, found.issued);
        checkEach(u"sponsor funds", u"used of "_s, want.fundUsed, found.fundUsed);
    }
    // Starting figures are not moved up to the present, so a difference that remains is reported
    // again whenever the account is next touched and compared.
    m_touched.clear();
    return out;
}

} // namespace dayofwork

