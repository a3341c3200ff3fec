#include "Till.h"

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

QString tillMoney(qint64 units)
{
    return ris::Currency::fromUnits(units).toText();
}

} // namespace

db::Rows patientLedgerRows(db::Connection &c, const QString &idNum)
{
    static std::shared_ptr<reporting::Report> report;
    if (!report) {
        reportdata::registerReportProviders();
        report = reporting::Report::open(
            QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(u"PatientLedger.rpt"_s));
    }
    report->setConnection(&c);
    for (reporting::ParameterField &p : report->parameterFields()) {
        const QString name = p.name().toLower();
        p.addCurrentValue(name == u"idnum"_s ? QVariant(idNum)
                          : name == u"patienttype"_s
                              ? QVariant(database::isAdmissionNumber(idNum) ? u"I"_s : u"O"_s)
                              : QVariant(QString()));
    }
    const db::Rows rows = report->fetchRowsUnsorted();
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

QString TillFinding::toText() const
{
    return u"step "_s + QString::number(step) + u": "_s + document + u" of "_s + account + u", "_s
           + figure + u": "_s + tillMoney(found) + u", the till "_s + tillMoney(till);
}

Till::Till(QSet<QString> fundAccounts)
    : m_fundAccounts(std::move(fundAccounts))
{}

void Till::open(db::Connection &c, const QString &idNum)
{
    const QString id = idNum.trimmed();
    if (!m_start.contains(id)) {
        m_start.insert(id, read(c, id, census(c)));
    }
    m_touched.insert(id);
}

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
    return const_cast<Till *>(this)->slipOf(idNum, number);
}

void Till::charged(const QString &idNum, const QString &slip, const QList<TillLine> &lines)
{
    Slip *s = slipOf(idNum, slip);
    if (!s) {
        m_slips.append({idNum.trimmed(), slip.trimmed(), {}});
        s = &m_slips.last();
    }
    s->lines << lines;
    m_touched.insert(idNum.trimmed());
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

void Till::cashierTook(const QString &receipt, const QString &item, qint64 amount)
{
    m_receipts[receipt.trimmed() + u'|' + item.trimmed()] << amount;
    m_taken.insert(receipt.trimmed());
}

bool Till::took(const QString &receipt) const
{
    return m_taken.contains(receipt.trimmed());
}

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
    m_manualBills[id] += amount;
    m_touched.insert(id);
    if (Slip *s = slipOf(id, slip)) {
        for (TillLine &l : s->lines) {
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
    line->reversed = true;
    if (line->kind == TillLine::Kind::Exam) {
        // A doctor's fee follows the exam it was typed for; one typed on its
        // own follows the slip's exams: it falls with the last of them.
        bool examsLeft = false;
        for (const TillLine &l : std::as_const(s->lines)) {
            examsLeft = examsLeft || (l.kind == TillLine::Kind::Exam && !l.reversed);
        }
        for (TillLine &l : s->lines) {
            if (l.kind == TillLine::Kind::Fee && !l.reversed
                && (l.examItem.isEmpty() ? !examsLeft : l.examItem == line->item)) {
                l.reversed = true;
            }
        }
    }
    return *line;
}

void Till::forget(const QString &idNum)
{
    m_forgotten.insert(idNum.trimmed());
}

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
            if (l.reversed) {
                continue;
            }
            charged += l.amount;
            discounts += l.discount;
            paid += std::min(l.cashier, l.amount - l.discount); // what the line takes of it
            if (l.kind != TillLine::Kind::Supply) {
                f.patientLedger += l.amount;
            }
            if (l.kind == TillLine::Kind::Fee) {
                f.fees += l.amount;
                f.census += l.amount;
                if (l.billed < l.amount) { // a part payment leaves it to be paid
                    f.feeList += l.amount;
                    f.censusOpen += l.amount;
                }
            }
        }
    }
    f.bill += charged;
    f.discounts += discounts;
    f.payments += paid;
    f.balance += charged - discounts - paid;
    f.ledgers += charged - discounts - paid;
    return f;
}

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

TillFigures Till::read(db::Connection &c, const QString &idNum, const Census &fees)
{
    TillFigures f;
    f.bill = accountcheck::billedUnits(c, idNum);
    for (const db::Row &r : database::statementRows(c, idNum)) {
        const QString part = r[u"Part"_s].toText();
        const qint64 amount = database::moneyUnits(r[u"Amount"_s].variant());
        f.balance += amount;
        if (part.startsWith(u'2')) {
            f.fees += amount;
        } else if (part.startsWith(u'3')) {
            f.discounts -= amount;
        } else if (part.startsWith(u'4')
                   && !r[u"Department"_s].toText().startsWith(u"Sponsor funds"_s)) {
            f.payments -= amount;
        }
    }
    f.ledgers = accountcheck::ledgersBalance(c, idNum);
    f.patientLedger = patientLedgerTotal(c, idNum);
    for (const db::Row &r : c.call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {idNum})) {
        f.feeList += database::moneyUnits(r[u"Amount"_s].variant());
    }
    std::tie(f.census, f.censusOpen) = fees.value(idNum.trimmed());
    return f;
}

void Till::expectRefund(int step, const QString &idNum, qint64 till, qint64 found)
{
    if (till != found) {
        m_pending.append({step, u"refund slip"_s, idNum.trimmed(), u"refund"_s, till, found});
    }
}

QList<TillFinding> Till::compare(db::Connection &c, int step)
{
    QList<TillFinding> out = std::exchange(m_pending, {});
    std::optional<Census> fees;
    for (const QString &id : std::as_const(m_touched)) {
        if (m_forgotten.contains(id) || !m_start.contains(id)) {
            continue;
        }
        ++m_comparisons;
        const TillFigures want = expected(id);
        if (!fees) {
            fees = census(c);
        }
        const TillFigures found = read(c, id, *fees);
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
        if (!m_fundAccounts.contains(id)) {
            check(u"statement of account", u"balance due", want.balance, found.balance);
            check(u"section ledgers", u"balance", want.ledgers, found.ledgers);
        }
        check(u"patient ledger", u"total charges", want.patientLedger, found.patientLedger);
        check(u"fee list", u"fees to be paid", want.feeList, found.feeList);
        check(u"fee census", u"fees", want.census, found.census);
        check(u"fee census", u"fees unsettled", want.censusOpen, found.censusOpen);
    }
    m_touched.clear();
    return out;
}

} // namespace dayofwork

