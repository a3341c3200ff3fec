#include "data/MoneyProviders.h"

#include "data/MoneyLines.h"
#include "database/procedures/ChargedNames.h"
#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// The value of the first of the parameters named (ignoring case) that the
// template declares: the named-parameter templates call their range
// "@FirstDay" or "@StartDate" where the others say "FromDate".
QVariant param(const reporting::ProviderRequest &request, const QStringList &names)
{
    for (const QString &name : names) {
        for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                return it.value();
            }
        }
    }
    return {};
}

bool declares(const reporting::ProviderRequest &request, const QStringList &names)
{
    for (const QString &name : names) {
        for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
    }
    return false;
}

const QStringList kFirstDay = {u"FromDate"_s, u"@FirstDay"_s, u"@StartDate"_s};
const QStringList kLastDay = {u"ToDate"_s, u"@LastDay"_s, u"@EndDate"_s};
const QStringList kSection = {u"RevenueID"_s, u"@RevenueID"_s};

// The range and section the template's parameters give. A template without
// its range is a fault of the template; a range without dates is no range.
MoneyRange rangeOf(const reporting::ProviderRequest &request)
{
    if (!declares(request, kFirstDay) || !declares(request, kLastDay)) {
        throw std::runtime_error("The report has no date range parameters.");
    }
    MoneyRange range;
    range.first = param(request, kFirstDay).toDate();
    range.last = param(request, kLastDay).toDate();
    range.revenueId = param(request, kSection).toString().trimmed();
    return range;
}

double amount(ris::Currency c)
{
    // Exact for the two decimals printed: the shortest text of four decimals.
    return c.toText().toDouble();
}

double amount(qint64 units)
{
    return amount(ris::Currency::fromUnits(units));
}

ris::Currency plus(ris::Currency a, ris::Currency b)
{
    return ris::Currency::fromUnits(a.units() + b.units());
}

// The names the lines were charged under, their requests read at once.
database::ChargedNames chargedNames(db::Connection &c, const QList<MoneyLine> &lines)
{
    database::ChargedNames names(c);
    for (const MoneyLine &l : lines) {
        names.want(l.revenueId, l.requestNum);
    }
    return names;
}

// The name a line was charged under: a paid cash line's is its served
// request's.
QString chargedName(database::ChargedNames &names, const MoneyLine &l)
{
    return l.patientClass == PatientClass::Cash
               ? names.ofAssessment(l.revenueId, l.slip, l.orNumber, l.itemId)
               : names.of(l.revenueId, l.requestNum, l.itemId);
}

// The sections' names by revenue code (the code itself for one not set up).
QHash<QString, QString> sectionNames(db::Connection &c)
{
    QHash<QString, QString> names;
    for (const db::Row &r : c.select(u"SELECT RevenueID, SectionName, Description"
                                     u" FROM radiology.tbRadiologyRevenues"_s)) {
        QString name = r[u"SectionName"_s].toText().trimmed();
        if (name.isEmpty()) {
            name = r[u"Description"_s].toText().trimmed();
        }
        names.insert(r[u"RevenueID"_s].toText().trimmed(), name);
    }
    return names;
}

QString sectionName(const QHash<QString, QString> &names, const QString &revenueId)
{
    const QString name = names.value(revenueId);
    return name.isEmpty() ? revenueId : name;
}

// The slip a line is listed under: the receipt for cash.
QString slipOf(const MoneyLine &l)
{
    return l.patientClass == PatientClass::Cash ? u"O.R. "_s + l.orNumber : l.slip;
}

// The audit: every line that counts as income, by day: the slip (the receipt
// for cash), the patient, the exam, quantity, gross, discount and net.
db::Rows auditRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QList<MoneyLine> lines = incomeLines(c, rangeOf(request));
    database::ChargedNames names = chargedNames(c, lines);
    db::RowsBuilder out({u"Day"_s, u"TransDate"_s, u"Slip"_s, u"PatientClass"_s,
                         u"PatientName"_s, u"Exam"_s, u"Quantity"_s, u"Gross"_s,
                         u"Discount"_s, u"Net"_s});
    for (const MoneyLine &l : lines) {
        out.add({l.date.date(),
                 l.date,
                 slipOf(l),
                 patientClassCaption(l.patientClass),
                 l.patientName,
                 chargedName(names, l),
                 l.quantity,
                 amount(l.gross),
                 amount(l.discount),
                 amount(l.net())});
    }
    return out.rows();
}

// The exam section an exam is filed under: the sub-section the exam master
// gives it (its name, else its code); an exam the master files under none
// stays with the section it was charged in.
class ExamSections
{
public:
    explicit ExamSections(db::Connection &c)
        : m_c(c)
    {
    }

    QString operator()(const QString &revenueId, const QString &itemId, const QString &charged)
    {
        const auto key = std::pair{revenueId, itemId};
        if (const auto found = m_sections.constFind(key); found != m_sections.constEnd()) {
            return found->isEmpty() ? charged : *found;
        }
        QString section;
        const db::Rows rows = m_c.call(u"RADIOLOGY..spRadio_LoadExamEntry"_s, {revenueId, itemId});
        if (!rows.isEmpty()) {
            section = rows.first()[u"Section"_s].toText().trimmed();
            if (section.isEmpty()) {
                section = rows.first()[u"SectionID"_s].toText().trimmed();
            }
        }
        m_sections.insert(key, section);
        return section.isEmpty() ? charged : section;
    }

private:
    db::Connection &m_c;
    QHash<std::pair<QString, QString>, QString> m_sections;
};

// Income per exam: in-patients, out-patients and cash apart, with the number
// of exams, gross, discount and net of each, summed as Currency. With GroupBy
// "1" each exam section (the sub-section the exam master files the exam
// under) is a group of its own; otherwise every line is one group. An exam
// charged under two names (renamed between its charges) has a row for each.
db::Rows incomeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const bool bySection = param(request, {u"GroupBy"_s}).toString().trimmed() == u"1";
    const QHash<QString, QString> names = sectionNames(c);
    ExamSections examSections(c);
    struct Sum
    {
        double count = 0;
        ris::Currency gross, discount, net;
    };
    // By section, class, exam and name, in that order.
    QMap<std::tuple<QString, QString, QString, QString>, Sum> sums;
    const QList<MoneyLine> lines = incomeLines(c, rangeOf(request));
    database::ChargedNames exams = chargedNames(c, lines);
    for (const MoneyLine &l : lines) {
        Sum &s = sums[{
            l.revenueId, patientClassCaption(l.patientClass), l.itemId, chargedName(exams, l)}];
        s.count += l.quantity;
        s.gross = plus(s.gross, l.gross);
        s.discount = plus(s.discount, l.discount);
        s.net = plus(s.net, l.net());
    }
    db::RowsBuilder out({u"ExamSection"_s, u"SectionName"_s, u"PatientClass"_s, u"ItemID"_s,
                         u"Exam"_s, u"ExamCount"_s, u"Gross"_s, u"Discount"_s, u"Net"_s});
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        const auto &[revenueId, patientClass, itemId, exam] = it.key();
        const QString section = sectionName(names, revenueId);
        out.add({bySection ? examSections(revenueId, itemId, section) : u"All exam sections"_s,
                 section,
                 patientClass,
                 itemId,
                 exam,
                 it->count,
                 amount(it->gross),
                 amount(it->discount),
                 amount(it->net)});
    }
    return out.rows();
}

// Gross, discount and net of every section with income in the range.
db::Rows grossIncomeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    MoneyRange range = rangeOf(request);
    range.revenueId.clear();
    const QHash<QString, QString> names = sectionNames(c);
    const QMap<QString, IncomeSum> sums = sectionIncome(c, range);
    db::RowsBuilder out(
        {u"RevenueID"_s, u"SectionName"_s, u"Gross"_s, u"Discount"_s, u"Net"_s});
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        out.add({it.key(),
                 sectionName(names, it.key()),
                 amount(it->gross),
                 amount(it->discount),
                 amount(it->gross.units() - it->discount.units())});
    }
    return out.rows();
}

// The out-patients' exam charges of the section, by day: those on the bill and
// those paid at the cashier (on the assessment's day, listed under the
// receipt; the bill line that later serves one is the same charge): slip,
// patient, exam and the amount charged.
db::Rows opdChargeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QList<MoneyLine> lines = incomeLines(c, rangeOf(request));
    database::ChargedNames names = chargedNames(c, lines);
    db::RowsBuilder out({u"Day"_s, u"TransDate"_s, u"Slip"_s, u"PatientName"_s, u"Exam"_s,
                         u"Amount"_s});
    for (const MoneyLine &l : lines) {
        if (l.patientClass == PatientClass::InPatient) {
            continue;
        }
        out.add({l.date.date(),
                 l.date,
                 slipOf(l),
                 l.patientName,
                 chargedName(names, l),
                 amount(l.gross)});
    }
    return out.rows();
}

// The employees' names by code, for who cancelled.
class EmployeeNames
{
public:
    explicit EmployeeNames(db::Connection &c)
        : m_c(c)
    {
    }

    QString operator()(const QString &code)
    {
        if (code.isEmpty()) {
            return {};
        }
        if (!m_names.contains(code)) {
            QString name = code;
            if (const auto row = m_c.first(u"SELECT LastName, FirstName FROM password.tbPasswordMain"
                                           u" WHERE EmployeeID = ?"_s,
                                           {code})) {
                name = QString((*row)[u"LastName"_s].toText() + u", "_s
                               + (*row)[u"FirstName"_s].toText())
                           .replace(u'`', u'\'');
            }
            m_names.insert(code, name);
        }
        return m_names.value(code);
    }

private:
    db::Connection &m_c;
    QHash<QString, QString> m_names;
};

// The exam charges reversed in the range: when, the slip, the patient, the
// exam, the amount that left income, the reason, who cancelled and when.
db::Rows cancellationRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QList<MoneyLine> lines = reversedLines(c, rangeOf(request));
    database::ChargedNames names = chargedNames(c, lines);
    EmployeeNames employees(c);
    db::RowsBuilder out({u"TransDate"_s, u"Slip"_s, u"RequestNum"_s, u"PatientName"_s,
                         u"Exam"_s, u"Amount"_s, u"Reason"_s, u"CancelledBy"_s,
                         u"CancelledOn"_s});
    for (const MoneyLine &l : lines) {
        out.add({l.date,
                 l.slip,
                 l.requestNum,
                 l.patientName,
                 chargedName(names, l),
                 amount(l.gross),
                 l.reason,
                 employees(l.cancelledBy),
                 l.cancelledOn.isValid() ? QVariant(l.cancelledOn) : QVariant()});
    }
    return out.rows();
}

// The section's exam charges of the range not yet settled: the patient, the
// admission or visit, the slip, the net charged, what was paid on it and the
// balance left.
db::Rows receivableRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const MoneyRange range = rangeOf(request);
    const QDateTime from = range.first.startOfDay();
    const QDateTime to = range.last.addDays(1).startOfDay();
    // The accounts charged in the range, in the order first charged.
    QList<MoneyLine> accounts;
    QSet<QString> met;
    for (const MoneyLine &l : incomeLines(c, range)) {
        if (l.patientClass == PatientClass::Cash) {
            continue;
        }
        const QString key = patientClassCaption(l.patientClass) + u'\n' + l.idNum + u'\n'
                            + l.revenueId;
        if (!met.contains(key)) {
            met.insert(key);
            accounts << l;
        }
    }
    db::RowsBuilder out({u"PatientName"_s, u"HospNum"_s, u"Account"_s, u"PatientClass"_s,
                         u"TransDate"_s, u"Slip"_s, u"RequestNum"_s, u"Amount"_s, u"Paid"_s,
                         u"Balance"_s});
    for (const MoneyLine &a : accounts) {
        const bool inPatient = a.patientClass == PatientClass::InPatient;
        for (const ChargeLine &line : settledLines(c, a.idNum, a.revenueId, inPatient)) {
            const qint64 balance = line.net() - line.paid;
            if (!line.exam || balance <= 0 || line.date < from || line.date >= to) {
                continue;
            }
            out.add({a.patientName,
                     a.hospNum,
                     a.idNum,
                     patientClassCaption(a.patientClass),
                     line.date,
                     line.refNum.trimmed(),
                     line.requestNum.trimmed(),
                     amount(line.net()),
                     amount(line.paid),
                     amount(balance)});
        }
    }
    return out.rows();
}

// A patient's ledger: every charge standing on the admission (PatientType
// "I") or the visit ("O") in each section, as the receivables rule gives it
// (database::sectionAccount): its bill lines, a doctor's fee only while it
// stands (it falls with its exam), and the supplies issued on its slips from
// stock, less what came back. Slips by the time first charged, each slip's
// lines in the order charged (its bill lines, then its issues), each named as
// it was charged (a supply by its stock item).
db::Rows patientLedgerRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString type = param(request, {u"PatientType"_s}).toString().trimmed();
    const QString idNum = param(request, {u"IdNum"_s}).toString();
    db::RowsBuilder out({u"TransDate"_s,
                         u"RefNum"_s,
                         u"RevenueID"_s,
                         u"ItemID"_s,
                         u"Description"_s,
                         u"Quantity"_s,
                         u"Amount"_s});
    if (type != u"I"_s && type != u"O"_s) {
        return out.rows();
    }
    struct Line
    {
        QString revenueId;
        database::AccountCharge charge;
    };
    QList<Line> lines;
    QHash<QString, QDateTime> slipCharged; // each slip's first charge
    database::ChargedNames names(c);
    for (const QString &revenueId : database::accountSections(c, idNum)) {
        const database::SectionAccount account
            = database::sectionAccount(c, idNum, revenueId, type == u"I"_s);
        for (const database::AccountCharge &charge : account.charges) {
            if (charge.gross() == 0) {
                continue;
            }
            const QString slip = charge.refNum.trimmed();
            if (!slipCharged.contains(slip) || charge.date < slipCharged.value(slip)) {
                slipCharged.insert(slip, charge.date);
            }
            names.want(revenueId.trimmed(), charge.requestNum.trimmed());
            lines.append({revenueId, charge});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [&](const Line &a, const Line &b) {
        const QString slipA = a.charge.refNum.trimmed();
        const QString slipB = b.charge.refNum.trimmed();
        const auto key = [&](const Line &l, const QString &slip) {
            return std::tuple(slipCharged.value(slip), slip, l.charge.stock,
                              l.charge.billId.toLongLong());
        };
        return key(a, slipA) < key(b, slipB);
    });
    QHash<QString, QString> stockNames;
    for (const Line &l : std::as_const(lines)) {
        const database::AccountCharge &charge = l.charge;
        QString name;
        if (charge.stock) {
            const QString item = charge.itemId.trimmed();
            if (!stockNames.contains(item)) {
                stockNames.insert(item,
                                  c.scalar(u"SELECT ItemName FROM inventory.tbInvMaster"
                                           u" WHERE ItemID = ?"_s,
                                           {item})
                                      .toText());
            }
            name = stockNames.value(item);
        }
        if (name.isEmpty()) {
            name = names.of(l.revenueId.trimmed(), charge.requestNum.trimmed(), charge.itemId.trimmed());
        }
        out.add({charge.date,
                 charge.refNum,
                 l.revenueId,
                 charge.itemId,
                 name,
                 charge.quantity,
                 amount(charge.gross())});
    }
    return out.rows();
}

} // namespace

void registerMoneyProviders()
{
    reporting::registerProvider(u"radiology.moneyaudit"_s, auditRows);
    reporting::registerProvider(u"radiology.income"_s, incomeRows);
    reporting::registerProvider(u"radiology.grossincome"_s, grossIncomeRows);
    reporting::registerProvider(u"radiology.opdcharges"_s, opdChargeRows);
    reporting::registerProvider(u"radiology.cancellations"_s, cancellationRows);
    reporting::registerProvider(u"radiology.receivables"_s, receivableRows);
    reporting::registerProvider(u"radiology.patientledger"_s, patientLedgerRows);
}

} // namespace reportdata
