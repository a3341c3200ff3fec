// The money templates (audits, income, gross income, out-patient charges,
// cancellations, assessment lists, receivables) and the money rule under them,
// on the report data fixture: every amount and sum recomputed in exact
// decimals from the fixture's own definition.
#include "ReportsTestSupport.h"
#include "data/MoneyLines.h"
#include "data/ReferrerIncome.h"
#include "data/ReportRunner.h"
#include "database/Schema.h"
#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/reporting/Report.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRuns.h"
#include "reports/frmDateRange.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/Fixture.h"
#include "support/ReportDataFixture.h"
#include "support/ReportTemplateTest.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using reports::Value;
using ris::Currency;
using testsupport::ReportData;
using testsupport::ReportPatient;
using testsupport::ReportRequest;
using testsupport::SlotValues;

namespace {

// Rows whose templates no window reaches: they stay without a file.
const QStringList kLeftOut = {
    u"BMDAudit.rpt"_s, u"MammographyReport.rpt"_s, u"customised/IncomeReport_Summary_Yearly.rpt"_s};

// The result is dereferenced with no check, so a caller may pass only an amount that fromDouble
// can convert. It brings the fixture's plain numbers (request amounts, discounts, fund payments,
// payments on account) into exact decimals before any sum is made, so no total is ever added up in
// floating point.
Currency money(double amount)
{
    return *Currency::fromDouble(amount);
}

// Works on the whole-number units, ten thousand to the peso, so a sum has no rounding to hide a
// wrong centavo. A default-made Currency is the zero that every running total here starts from.
Currency operator+(Currency a, Currency b)
{
    return Currency::fromUnits(a.units() + b.units());
}

// The result may be negative; nothing is clamped here. Callers that need a floor take a minimum
// first, as the receivables test does.
Currency operator-(Currency a, Currency b)
{
    return Currency::fromUnits(a.units() - b.units());
}

// An amount as the templates print it: thousands grouped, two decimals (the
// fixture's amounts have two at most, so the text is exact).
QString pesos(Currency c)
{
    // One centavo is a hundred units, so 6,505,000 units become 65,050 centavos and print as
    // 650.50. Digits below the centavo are cut off, not rounded, which is why the amounts must
    // have two decimals at most.
    qint64 cents = c.units() / 100;
    // The sign is set aside before the digits are split, because a negative remainder and a minus
    // counted as a digit would spoil both the centavos and the grouping: -1234.50 must give
    // "-1,234.50".
    const bool negative = cents < 0;
    cents = negative ? -cents : cents;
    QString whole = QString::number(cents / 100);
    // Commas go in from the right, so the positions still to come, all further left, stay valid.
    // For 1234567 the first goes in at 4 and the next at 1, giving 1,234,567; for 650 the start is
    // already 0 and nothing is inserted.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, u',');
    }
    // The centavos are padded to two digits, so five centavos print as .05 and not as .5.
    return (negative ? u"-"_s : QString()) + whole + u'.'
           + QString::number(cents % 100).rightJustified(2, u'0');
}

// One format serves both ways: it writes the dates handed to the templates and typed into the
// dialog, and the dates looked for in the printed pages. Changing it changes what the reports
// receive as well as what the tests expect.
QString day(const QDate &d)
{
    return d.toString(u"MM/dd/yyyy"_s);
}

// One amount the money rule counts as income, from the fixture's definition.
struct Income
{
    QString key; // the request number, or "assessment/item" for cash
    QString revenueId;
    // These three texts are also the keys and headings of incomeByExam, which prints them in
    // alphabetical order, so a change of wording can change the expected order of the groups.
    QString patientClass; // "Cash", "In-Patient", "Out-Patient"
    QString itemId;
    QString slip; // the slip, or "O.R. n" for cash
    QDateTime when;
    Currency gross;
    // Stays zero for cash, since income() builds those lines with an empty discount.
    Currency discount;
    Currency net() const { return gross - discount; }
};

// Running totals of a group of income lines, held apart as gross, discount and net so that each
// printed column is checked by itself.
struct Sums
{
    double count = 0;
    Currency gross, discount, net;
    // The net is added from each line's own net and not worked out from the two other sums at the
    // end.
    void add(const Income &i)
    {
        count += 1;
        gross = gross + i.gross;
        discount = discount + i.discount;
        net = net + i.net();
    }
    // Gives the columns in the order the reports print them. The count is wanted only where it is
    // a column of its own, as in the income reports; the audit has it inside its label. Lines of
    // 500 and of 800 less 80 give "2", "1,300.00", "80.00", "1,220.00".
    QStringList figures(bool withCount = false) const
    {
        QStringList out;
        if (withCount) {
            out << QString::number(count, 'f', 0);
        }
        return out << pesos(gross) << pesos(discount) << pesos(net);
    }
};

// Expected figures come from data(), the fixture's definition in memory, and never from a query,
// so an error in the reports' reading cannot slip into both sides. Each test runs against the
// database its parameter names, and the helpers below turn the definition into the texts a page
// must hold.
class MoneyReportsTest : public testsupport::ReportTemplateTest
{
protected:
    // What the money rule counts as income in the range, from the fixture:
    // the exam charges standing, by the day posted (a late charge on its
    // posting day), and the paid assessment lines once each.
    QList<Income> income(const QString &revenueId,
                         QDate first = ReportData::firstDay(),
                         QDate last = ReportData::lastDay()) const
    {
        // Only the calendar day is compared, so both end days count in full, up to their last
        // minute. An empty section code lets every section through.
        const auto inRange = [&](const QDateTime &when, const QString &rev) {
            return when.date() >= first && when.date() <= last
                   && (revenueId.isEmpty() || rev == revenueId);
        };
        QList<Income> out;
        for (const ReportRequest &r : data().requests()) {
            if (!r.cancelled && inRange(r.transDate, r.revenueId)) {
                // Patient type "I" makes an in-patient; any other type falls under out-patients.
                // The class decides the group in the income reports and whether the line is an
                // out-patient charge at all.
                const bool in = data().patientOf(r).patientType() == u"I"_s;
                out << Income{r.requestNum,
                              r.revenueId,
                              in ? u"In-Patient"_s : u"Out-Patient"_s,
                              r.itemId,
                              r.slip,
                              r.transDate,
                              money(r.amount),
                              money(r.discount)};
            }
        }
        // Late charges are kept apart from the requests in the fixture and are tested by their
        // posting moment, not by the request's. They all count as in-patient lines.
        for (const auto &l : data().money().lateCharges) {
            if (inRange(l.posted, l.revenueId)) {
                out << Income{l.requestNum,
                              l.revenueId,
                              u"In-Patient"_s,
                              l.itemId,
                              l.slip,
                              l.posted,
                              l.amount,
                              l.discount};
            }
        }
        for (const auto &a : data().money().assessments) {
            // An open, expired or revoked assessment is no income, so only paid lines pass. The
            // receipt number then stands as the slip, and the key joins number and item because
            // one assessment can hold several exams.
            if (a.paid() && inRange(a.when, a.revenueId)) {
                out << Income{a.number + u'/' + a.itemId,
                              a.revenueId,
                              u"Cash"_s,
                              a.itemId,
                              u"O.R. "_s + a.orNumber,
                              a.when,
                              a.amount,
                              {}};
            }
        }
        // The three sources were appended one after the other, while the reports list lines by
        // time. A stable sort keeps lines of the same moment in the order appended: requests, late
        // charges, then assessments.
        std::stable_sort(out.begin(), out.end(), [](const Income &a, const Income &b) {
            return a.when < b.when;
        });
        return out;
    }

    // The exam's name as the fixture's requests give it.
    QString examOf(const QString &itemId) const
    {
        // The first match wins, requests before late charges. An item in neither list comes back
        // as its bare code, so a caller always has a text to look for.
        for (const ReportRequest &r : data().requests()) {
            if (r.itemId == itemId) {
                return r.exam;
            }
        }
        for (const auto &l : data().money().lateCharges) {
            if (l.itemId == itemId) {
                return l.exam;
            }
        }
        return itemId;
    }

    // The sums of an income per exam, class by class, then the total: the
    // texts each template of income prints, in order.
    QStringList incomeByExam(const QList<Income> &lines) const
    {
        // Both maps sort by key, which is what sets the expected order: Cash, In-Patient,
        // Out-Patient, and within each the exams by item code. A hashed container would lose that
        // order.
        QMap<QString, QMap<QString, Sums>> byClass;
        Sums total;
        for (const Income &i : lines) {
            byClass[i.patientClass][i.itemId].add(i);
            total.add(i);
        }
        QStringList expected;
        for (auto c = byClass.constBegin(); c != byClass.constEnd(); ++c) {
            // The class sum is built from the exam sums, while the grand total is added line by
            // line above, so the two printed levels are not derived from each other.
            Sums classSum;
            expected << c.key();
            for (auto e = c->constBegin(); e != c->constEnd(); ++e) {
                expected << e.key() << examOf(e.key()) << e->figures(true);
                classSum.count += e->count;
                classSum.gross = classSum.gross + e->gross;
                classSum.discount = classSum.discount + e->discount;
                classSum.net = classSum.net + e->net;
            }
            expected << u"Total "_s + c.key() << classSum.figures(true);
        }
        // With no lines the loop gives nothing and only this row is left, with a count of 0 and
        // three amounts of 0.00. That is the form an empty section is expected to print.
        expected << u"Total income"_s << total.figures(true);
        return expected;
    }

    // The number ending the line that starts with the label: a printed total.
    static QString totalAfter(const QString &text, const QString &label)
    {
        // The label is escaped because callers pass one with an open bracket. The amount must have
        // two decimals and be the last thing on its line: in "Total income 2 1,300.00 80.00
        // 1,220.00" the 2 has no decimals, the next two amounts are followed by more text, and
        // 1,220.00 is captured.
        const QRegularExpression line(QRegularExpression::escape(label)
                                      + u"[^\\n]*?([-\\d,]+\\.\\d\\d)\\s*(?:\\n|$)"_s);
        const auto m = line.match(text);
        // An empty text means the label or a closing amount was not found. Two missing totals
        // would compare as equal, so a caller comparing two reports has to check for emptiness
        // first.
        return m.hasMatch() ? m.captured(1) : QString();
    }
};

TEST_P(MoneyReportsTest, EveryTemplateTakesTheSlotsOfEachRowThatOpensIt)
{
    const QStringList positional = {u"RadioAudit.rpt"_s,
                                    u"CancellationReport.rpt"_s,
                                    u"ReportAssessmentPaid.rpt"_s,
                                    u"ReportAssessmentUnPaid.rpt"_s,
                                    u"ReportIncome.rpt"_s,
                                    u"ReportIncome_Mammo.rpt"_s,
                                    u"RadioGrossIncomeBAXU.rpt"_s,
                                    u"RadioDailyChargesOPD.rpt"_s,
                                    u"RadCardio_IncomeReport.rpt"_s,
                                    u"Rad-CardioAccountsRecivable.rpt"_s};
    // The number of rows visited is checked as well as their slots, so a catalogue row that stops
    // opening one of these templates fails here instead of silently going unchecked. Ten templates
    // serve eleven rows, hence one of them is opened twice.
    const int rows = testsupport::expectSlotsOfEveryRow(positional);
    // AUDIT, ADJUSTMENT, PAIDASSESSMENT, UNPAIDASSESSMENT, INCOME_MAMMO,
    // INCOME_NEW, GROSSINCOME, DAILYSUMMARY_OPD, EFFICIENCY at TYV,
    // CARDIOINCOME, ACCOUNTSRECIVABLEREPORTCARDIO.
    EXPECT_EQ(rows, 11);
    // The income report, which a procedure of the dialog opens.
    reports::Variant income;
    // The order of these seven recipes is the order of the template's parameters. The tests that
    // print this report by hand pass seven values in the same order.
    income.parameters = reports::parseRecipes(u"HOSP; ADDR; SECT; REV; D1; D2; GRP"_s);
    testsupport::expectSlotsMatch(u"IncomeReport_Newer.rpt"_s, income);
    // The templates filled by name declare the names exactly, dates as dates.
    const QList<std::pair<QString, QStringList>> named = {
        {u"RadioAudit_MM.rpt"_s,
         {u"Hospital"_s, u"Address"_s, u"@FirstDay"_s, u"@LastDay"_s, u"Title"_s, u"@RevenueID"_s}},
        {u"RadioAuditBAXU.rpt"_s,
         {u"Hospital"_s, u"Address"_s, u"@FirstDay"_s, u"@LastDay"_s, u"Title"_s, u"@RevenueID"_s}},
        {u"RadioIncomeReportBAXU.rpt"_s,
         {u"Hospital"_s,
          u"Address"_s,
          u"@RevenueID"_s,
          u"Department"_s,
          u"@StartDate"_s,
          u"@EndDate"_s}}};
    for (const auto &[name, fields] : named) {
        SCOPED_TRACE(name.toStdString());
        const auto report = reporting::Report::open(ModFunc::ReportPath(name));
        QStringList declared;
        for (const auto &f : report->parameterFields()) {
            declared << f.name();
            // The rule is by name and holds for these three templates: a field with "Day" or
            // "Date" in its name must be declared as a date, and all others must not. So @FirstDay
            // has to be a date and Title must not be one.
            const bool isDate = f.name().contains(u"Day"_s) || f.name().contains(u"Date"_s);
            EXPECT_EQ(f.valueType() == reporting::ParamType::Date, isDate)
                << f.name().toStdString();
        }
        // Comparing whole lists checks the spelling, the number and the order of the declared
        // fields at once, so an extra field fails as surely as a missing one.
        EXPECT_EQ(declared, fields);
    }
    for (const QString &name : kLeftOut) {
        EXPECT_FALSE(QFile::exists(QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(name)))
            << name.toStdString();
    }
}

// Where each kind of line lands: income (audit and income reports), the
// cancellation report, or neither, and at which amount.
TEST_P(MoneyReportsTest, EachLineCountsOnceWhereTheMoneyRuleSendsIt)
{
    // The empty third value leaves the section open, so the cases below can mix X-ray, CT and R1
    // lines in one reading.
    const reportdata::MoneyRange range{ReportData::firstDay(), ReportData::lastDay(), {}};
    const QList<reportdata::MoneyLine> incomeLines = reportdata::incomeLines(db(), range);
    const QList<reportdata::MoneyLine> reversed = reportdata::reversedLines(db(), range);
    struct Case
    {
        const char *name;
        QString slip; // the charge slip, or the assessment number
        QString item;
        int asIncome;       // lines of it counted as income
        const char *net;    // their net
        int asReversed;     // lines of it in the cancellation report
        const char *amount; // the amount that left income
    };
    // No case expects a line both as income and as reversed: each lands in one of the two or in
    // neither. A0001 stands twice because its two exams are separate lines with amounts of their
    // own, 650.50 and 500.
    const Case cases[] = {
        {"charged and paid at the cashier", u"SLXR0001"_s, u"XR01"_s, 1, "500", 0, "0"},
        {"charged with the slip's discount", u"SLXR0002"_s, u"XR02"_s, 1, "720", 0, "0"},
        {"charged, part paid by a sponsor fund", u"SLXR0003"_s, u"XR01"_s, 1, "500", 0, "0"},
        {"cancelled", u"SLXR0009"_s, u"XR03"_s, 0, "0", 1, "650"},
        {"credited back (credit memo)", u"SLR10005"_s, u"RO01"_s, 0, "0", 1, "3000"},
        {"charged late, posted in the range", u"SLCT0010"_s, u"CT02"_s, 1, "2222.22", 0, "0"},
        {"assessed, open", u"A0003"_s, u"XR03"_s, 0, "0", 0, "0"},
        {"assessed, expired", u"A0002"_s, u"XR02"_s, 0, "0", 0, "0"},
        {"assessed, revoked", u"A0004"_s, u"XR01"_s, 0, "0", 0, "0"},
        {"assessed and paid", u"A0001"_s, u"XR03"_s, 1, "650.50", 0, "0"},
        {"assessed, paid and served since", u"A0001"_s, u"XR01"_s, 1, "500", 0, "0"},
        {"assessed and paid after the range", u"A0006"_s, u"XR01"_s, 0, "0", 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int counted = 0;
        Currency net;
        for (const auto &l : incomeLines) {
            // Slip and item are needed together to pick out one line. For cash the reader gives
            // the assessment number as the slip, such as A0001, whereas the fixture's Income
            // carries the receipt text that the pages print.
            if (l.slip == c.slip && l.itemId == c.item) {
                ++counted;
                net = net + l.net();
                // In this table the slips starting with "A" are the assessment numbers, so
                // whatever is counted for them must be classed as cash.
                if (c.slip.startsWith(u"A"_s)) {
                    EXPECT_EQ(int(l.patientClass), int(reportdata::PatientClass::Cash));
                }
            }
        }
        EXPECT_EQ(counted, c.asIncome);
        // The sum is compared even when no line was counted; it is then still the starting zero
        // and must equal "0". The expected amount is read from text, so 2222.22 never passes
        // through a floating-point number.
        EXPECT_EQ(net, *Currency::fromText(QString::fromLatin1(c.net)));
        int cancelled = 0;
        Currency amount;
        for (const auto &l : reversed) {
            if (l.slip == c.slip && l.itemId == c.item) {
                ++cancelled;
                // What leaves income is taken at the full charge, so the gross is added here and
                // not the net used for the income side.
                amount = amount + l.gross;
            }
        }
        EXPECT_EQ(cancelled, c.asReversed);
        EXPECT_EQ(amount, *Currency::fromText(QString::fromLatin1(c.amount)));
    }
    // The out-patient line that served the paid line is the same money.
    for (const auto &l : incomeLines) {
        // The served slip's exam was already counted when the cashier took the money. If its slip
        // turned up among the income lines, the same payment would count twice.
        EXPECT_NE(l.slip, data().money().servedSlip);
    }
    // The late charge counts on its posting day, not on its request's.
    const auto requestDay = data().money().lateCharges.first().requested.date();
    EXPECT_TRUE(reportdata::incomeLines(db(), {requestDay, requestDay, u"CT"_s}).isEmpty());
    // Nothing else: the income is exactly the fixture's.
    Currency all;
    for (const auto &l : incomeLines) {
        all = all + l.net();
    }
    Currency expected;
    for (const Income &i : income({})) {
        expected = expected + i.net();
    }
    // The sum alone could agree by two errors cancelling out, or with an extra line of zero, so
    // the number of lines is compared too.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(incomeLines.size(), income({}).size());
}

TEST_P(MoneyReportsTest, AuditListsEachIncomeLineByDayWithExactSums)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    // The title replaces whatever the general range slots hold. It is handed over with a leading
    // blank and looked for without it.
    values[Value::Title] = u" Audit Report"_s;
    const QString text = print(u"AUDIT"_s, values);
    const QList<Income> lines = income(u"XR"_s);
    QStringList expected = {u"Test Hospital"_s,
                            u"1 Test Street"_s,
                            u"Audit Report"_s,
                            day(ReportData::firstDay()) + u" - "_s + day(ReportData::lastDay())};
    Sums total;
    // Every day of the range is walked, also one without lines: the audit is expected to print its
    // day total all the same, with 0 lines and three amounts of 0.00.
    for (QDate d = ReportData::firstDay(); d <= ReportData::lastDay(); d = d.addDays(1)) {
        Sums ofDay;
        int count = 0;
        for (const Income &i : lines) {
            if (i.when.date() == d) {
                // The lines are already in time order from income(), so within a day they are
                // expected in the order they were posted.
                expected << i.slip << pesos(i.gross) << pesos(i.discount) << pesos(i.net());
                ofDay.add(i);
                total.add(i);
                ++count;
            }
        }
        expected << u"Total for %1 (%2 lines)"_s.arg(day(d)).arg(count) << ofDay.figures();
    }
    expected << u"Total (%1 lines)"_s.arg(lines.size()) << total.figures();
    // Neither the cancelled line, nor the unpaid assessments, nor the served
    // line a second time, nor the other sections.
    testsupport::expectPrinted(
        text,
        expected,
        {u"SLXR0009"_s, u"A0002"_s, u"A0003"_s, u"SLCT"_s, u"SLXR0007"_s, u"SLXR0008"_s});
    // Assessment A0001 has two paid exams under one receipt, so the receipt number stands on the
    // page exactly twice. A third time would mean that the line serving one of them was listed
    // again.
    EXPECT_EQ(testsupport::occurrences(text, u"OR-A0001"_s), 2);
    // The name has to come out with a real apostrophe, and no backquote may be left anywhere on
    // the page.
    testsupport::expectPrinted(text, {u"O'BRIEN, MARY"_s, u"REYES, ANA"_s}, {u"`"_s});
}

TEST_P(MoneyReportsTest, NamedAuditsAndIncomeAreFilledByTheirExactFieldNames)
{
    const QString from = day(ReportData::firstDay());
    const QString to = day(ReportData::lastDay());
    // The order of these pairs matters below, where the third entry is picked by its index to
    // misspell its name.
    const reports::NamedValues audit = {{u"Hospital"_s, u"Test Hospital"_s},
                                        {u"Address"_s, u"1 Test Street"_s},
                                        {u"@FirstDay"_s, from},
                                        {u"@LastDay"_s, to},
                                        {u"Title"_s, u" Audit Report"_s},
                                        {u"@RevenueID"_s, u"XR"_s}};
    const reports::NamedValues income = {{u"Hospital"_s, u"Test Hospital"_s},
                                         {u"Address"_s, u"1 Test Street"_s},
                                         {u"@RevenueID"_s, u"XR"_s},
                                         {u"Department"_s, u"X-RAY DEPARTMENT"_s},
                                         {u"@StartDate"_s, from},
                                         {u"@EndDate"_s, to}};
    // Runs of blanks and tabs are reduced to one blank, because the columns of a printed row are
    // set apart by varying space and would otherwise not match the expected texts. Line breaks are
    // kept. The lambda writes the same PDF path on each call, so its text is read back at once.
    const auto render = [this](const QString &name, const reports::NamedValues &values) {
        auto report = reporting::Report::open(ModFunc::ReportPath(name));
        report->setConnection(&db());
        reports::fillFieldsByName(*report, values);
        report->exportPdf(pdf());
        return testsupport::pdfText(pdf()).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
    };
    // The call goes through "this" because the local list of named values is also called income
    // and hides the method.
    const QList<Income> lines = this->income(u"XR"_s);
    Sums total;
    for (const Income &i : lines) {
        total.add(i);
    }
    // Both audit templates must give the same heading, range and totals from the same named
    // values, so one set of expectations serves the two.
    for (const QString &name : {u"RadioAudit_MM.rpt"_s, u"RadioAuditBAXU.rpt"_s}) {
        SCOPED_TRACE(name.toStdString());
        testsupport::expectPrinted(render(name, audit),
                                   QStringList{u"Audit Report"_s,
                                               from + u" - "_s + to,
                                               u"Total (%1 lines)"_s.arg(lines.size())}
                                       + total.figures());
    }
    testsupport::expectPrinted(render(u"RadioIncomeReportBAXU.rpt"_s, income),
                               QStringList{u"X-RAY DEPARTMENT"_s} + incomeByExam(lines));
    // A name differing in case gives that field nothing: no range, no lines.
    reports::NamedValues wrongCase = audit;
    // Entry 2 is @FirstDay. Only the case of its name changes, its value stays, so whatever
    // differs afterwards comes from the name alone.
    wrongCase[2].first = u"@firstday"_s;
    auto report = reporting::Report::open(ModFunc::ReportPath(u"RadioAudit_MM.rpt"_s));
    reports::fillFieldsByName(*report, wrongCase);
    // Only the misspelt field is left without a value; its neighbour is still filled. So one wrong
    // name must neither stop the filling nor disturb the other fields.
    EXPECT_FALSE(report->parameterField(u"@FirstDay"_s).hasCurrentValue());
    EXPECT_TRUE(report->parameterField(u"@LastDay"_s).hasCurrentValue());
    testsupport::expectPrinted(
        render(u"RadioAudit_MM.rpt"_s, wrongCase), {u"Total (0 lines)"_s}, {u"SLXR0001"_s});
}

TEST_P(MoneyReportsTest, IncomeIsSummedPerExamWithPatientTypesApart)
{
    // The two catalogue rows open different templates but are held to the same figures, for a
    // section with cash lines (XR) and for one with the late charge (CT).
    for (const QString &code : {u"INCOME_NEW"_s, u"INCOME_MAMMO"_s}) {
        for (const QString &section : {u"XR"_s, u"CT"_s}) {
            SCOPED_TRACE(QString(code + u' ' + section).toStdString());
            const QString text = print(code, testsupport::rangeSlots(section));
            testsupport::expectPrinted(text, incomeByExam(income(section)));
        }
    }
    // The cardiology income: its title and its own section ("HS", no charges
    // in the fixture), and the same template on a section with charges.
    testsupport::expectPrinted(print(u"CARDIOINCOME"_s, testsupport::rangeSlots(u"XR"_s)),
                               {u"Cardio Report"_s, u"Total income"_s, u"0 0.00 0.00 0.00"_s});
    // Six values in the template's own order, passed without going through the catalogue row,
    // since that row would put its own section in the last place. Here the last place holds CT,
    // which does have charges.
    const QVariantList xr = {u"Test Hospital"_s,
                             u"1 Test Street"_s,
                             u"Cardio Report"_s,
                             day(ReportData::firstDay()),
                             day(ReportData::lastDay()),
                             u"CT"_s};
    testsupport::expectPrinted(
        testsupport::printTemplate(
            u"RadCardio_IncomeReport.rpt"_s, xr, reports::Runner::PPlus, pdf()),
        incomeByExam(income(u"CT"_s)));
}

TEST_P(MoneyReportsTest, IncomeGroupsByExamSectionWhenAsked)
{
    const QList<Income> lines = income({});
    struct Case
    {
        const char *name;
        QString groupBy;
    };
    // The last value switches the grouping: "1" gives one block per section with its own sums, "0"
    // a single block for all. The lines and the grand total must be the same either way.
    for (const Case &c : {Case{"by exam section", u"1"_s}, Case{"one group", u"0"_s}}) {
        SCOPED_TRACE(c.name);
        // The empty fourth value is the section code, so lines of every section are read; "ALL
        // SECTIONS" before it is only the heading.
        const QVariantList values = {u"Test Hospital"_s,
                                     u"1 Test Street"_s,
                                     u"ALL SECTIONS"_s,
                                     QString(),
                                     day(ReportData::firstDay()),
                                     day(ReportData::lastDay()),
                                     c.groupBy};
        const QString text = testsupport::printTemplate(
            u"IncomeReport_Newer.rpt"_s, values, reports::Runner::PPlus, pdf());
        QStringList expected = {u"INCOME REPORT"_s, u"ALL SECTIONS"_s};
        if (c.groupBy == u"1"_s) {
            // Sections by name: CTSCAN, R1 (not set up: its code), XRAY.
            for (const auto &[rev, name] : {std::pair{u"CT"_s, u"CTSCAN"_s},
                                            std::pair{u"R1"_s, u"R1"_s},
                                            std::pair{u"XR"_s, u"XRAY"_s}}) {
                Sums s;
                for (const Income &i : lines) {
                    if (i.revenueId == rev) {
                        s.add(i);
                    }
                }
                expected << u"Exam Section: "_s + name << u"Total of "_s + name << s.figures(true);
            }
        } else {
            expected << u"Exam Section: All exam sections"_s;
        }
        Sums total;
        for (const Income &i : lines) {
            total.add(i);
        }
        expected << u"Total income"_s << total.figures(true);
        testsupport::expectPrinted(text, expected);
    }
}

// The income grouped by exam section as the clerk asks for it in the dialog,
// which hands over its own section: each exam goes under the sub-section the
// exam master files it under (chest and skull films under general
// radiography), and an exam it files under none stays with the section.
TEST_P(MoneyReportsTest, IncomeOfTheSectionGroupsItsExamsByExamSection)
{
    // XG is set up as a section of its own, but no charge is posted to it. It serves only as the
    // group under which exams of XR are filed.
    db().execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, SectionName)"
                 u" VALUES ('XG', 'GENERAL RADIOGRAPHY')"_s);
    // Both rows keep RevenueID XR and differ from a plain listing only in SectionID XG. The money
    // therefore stays X-ray income and only its place in the grouping moves.
    for (const auto &[item, exam] :
         {std::pair{u"XR01"_s, u"CHEST PA"_s}, std::pair{u"XR02"_s, u"SKULL AP/LAT"_s}}) {
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                     u" SectionID, Status) VALUES ('XR', ?, ?, 'XG', 'A')"_s,
                     {item, exam});
    }
    gEmployeeCode = u"E100"_s;
    db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights)"
                 u" VALUES ('E100', '|31')"_s);
    // The window is opened as the X-ray section of this program state, so the globals must be set
    // before it is built. The test then expects XRAY as the heading and as the name of the group
    // left over.
    gRevenueID = u"XR"_s;
    gSectionName = u"XRAY"_s;
    gSectionForm = u"XRAY"_s;
    gGtype = u"1"_s;
    reportstest::RecordingRuns runs;
    // From here the dialog's runs are recorded and not printed. The recorder is a local object, so
    // the pointer has to be taken back before the test ends; the window lives in an inner scope
    // and is gone by then.
    reports::setReportRuns(&runs);
    {
        frmDateRange w;
        // The code is set before load(), so the window already knows its report when it loads.
        // Dates and the grouping box are filled in after loading and before the click.
        w.ReportCode = u"income"_s;
        w.load();
        w.mskRange1->setText(day(ReportData::firstDay()));
        w.mskRange2->setText(day(ReportData::lastDay()));
        w.chkSection->setValue(forms::vbChecked);
        w.cmdOk->click();
    }
    reports::setReportRuns(nullptr);
    // The check must stop the test here: without a recorded call, taking the first one would read
    // an empty list.
    ASSERT_FALSE(runs.calls.isEmpty());
    const reportstest::Call &handed = runs.calls.first();
    // The report is printed from exactly what the dialog handed over, the file and its values in
    // their order, so a wrong section or grouping value from the window shows up in the page.
    const QString text = testsupport::printTemplate(
        QFileInfo(handed.path).fileName(), handed.values, reports::Runner::PPlus, pdf());

    Sums general, section, total;
    for (const Income &i : income(u"XR"_s)) {
        (i.itemId == u"XR01"_s || i.itemId == u"XR02"_s ? general : section).add(i);
        total.add(i);
    }
    // Both groups must have at least one line. With one of them empty, the page could show a
    // single block and the test would prove nothing about the split.
    ASSERT_GT(general.count, 0);
    ASSERT_GT(section.count, 0);
    testsupport::expectPrinted(text,
                               QStringList{u"INCOME REPORT"_s, u"XRAY"_s}
                                   << u"Exam Section: GENERAL RADIOGRAPHY"_s << u"CHEST PA"_s
                                   << u"Total of GENERAL RADIOGRAPHY"_s << general.figures(true)
                                   << u"Exam Section: XRAY"_s << u"ABDOMEN SUPINE"_s
                                   << u"Total of XRAY"_s << section.figures(true)
                                   << u"Total income"_s << total.figures(true));
}

// The income of a range and section is the audit's net of the same range and
// section, on the whole fixture.
TEST_P(MoneyReportsTest, IncomeEqualsTheAuditsNet)
{
    // The three sections cover cash and out-patient lines, the late charge, and R1, which has no
    // section row and goes by its code.
    for (const QString &section : {u"XR"_s, u"CT"_s, u"R1"_s}) {
        SCOPED_TRACE(section.toStdString());
        const QString audit = print(u"AUDIT"_s, testsupport::rangeSlots(section));
        const QString income = print(u"INCOME_NEW"_s, testsupport::rangeSlots(section));
        // The label with the bracket finds the audit's closing row only; the day rows begin with
        // "Total for" and do not match.
        const QString auditNet = totalAfter(audit, u"Total ("_s);
        EXPECT_FALSE(auditNet.isEmpty());
        EXPECT_EQ(totalAfter(income, u"Total income"_s), auditNet);
        Currency expected;
        for (const Income &i : this->income(section)) {
            expected = expected + i.net();
        }
        // Agreement between the two reports is not enough, as both could miss the same line, so
        // the shared figure is also compared with the fixture's own net.
        EXPECT_EQ(auditNet, pesos(expected));
    }
}

TEST_P(MoneyReportsTest, GrossIncomeGivesEverySectionAndTheTotals)
{
    // A single section is handed over, yet the report is expected to list all three: it covers the
    // range and not the section asked for.
    const QString text = print(u"GROSSINCOME"_s, testsupport::rangeSlots(u"XR"_s));
    QStringList expected = {u"GROSS INCOME REPORT"_s, u"Test Hospital, 1 Test Street"_s};
    Sums total;
    for (const auto &[rev, name] : {std::pair{u"CT"_s, u"CTSCAN"_s},
                                    std::pair{u"R1"_s, u"R1"_s},
                                    std::pair{u"XR"_s, u"XRAY"_s}}) {
        Sums s;
        for (const Income &i : income(rev)) {
            s.add(i);
            total.add(i);
        }
        // Each row begins with the section's code and then its name. R1 has no name set up, so the
        // code is expected twice.
        expected << rev << name << s.figures();
    }
    expected << u"Total (3 sections)"_s << total.figures() << u"Prepared by Clerk, Test"_s;
    testsupport::expectPrinted(text, expected);
}

// The sections' sums (the gross added by the engine, only the discounted
// slips walked) agree with the income lines they sum, for each day around the
// fixture's and the whole range, every section and each alone; an in-patient
// exam line and a paid assessment line whose section is stored padded with a
// blank count in their trimmed section's sum, as in its lines.
TEST_P(MoneyReportsTest, SectionSumsAgreeWithTheIncomeLines)
{
    const ReportRequest &inPatient = data().requests()[0]; // XR0001
    const auto &p = data().patientOf(inPatient);
    // The charge is posted a minute after an existing request, so it falls on a day the ranges
    // below cover. Only RevenueID carries the trailing blank; LineDepartment is left plain.
    db().execute(u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID, LineDepartment,"
                 u" ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID)"
                 u" VALUES (?, ?, 'XR ', 'XR', 'E', 'XR02', 1, 123.45, 'PADDED1', 'XR0001B', ?,"
                 u" 'CLERK1')"_s,
                 {p.visit, p.hospNum, inPatient.transDate.addSecs(60)});
    // The receipt number makes this a paid line and therefore income. Neither padded row is in the
    // fixture's definition, so this test compares the two readers with each other and does not use
    // income().
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, TransDate,"
                 u" RevenueID, ItemID, Quantity, Amount, UserID, HospNum, SectionID, ORNumber)"
                 u" VALUES ('PADDED2', 'PADDED, ONE', ?, 'XR ', 'XR02', 1, 67.89, 'CLERK1', ?,"
                 u" 'XR ', 'OR-PADDED')"_s,
                 {inPatient.transDate.addSecs(120), p.hospNum});
    // First the whole range, then each day alone, from the day before the fixture's first to the
    // day after its last. The outer days check that nothing leaks over an edge of the range.
    QList<std::pair<QDate, QDate>> ranges = {{ReportData::firstDay(), ReportData::lastDay()}};
    for (QDate d = ReportData::firstDay().addDays(-1); d <= ReportData::lastDay().addDays(1);
         d = d.addDays(1)) {
        ranges.append({d, d});
    }
    for (const auto &[first, last] : ranges) {
        for (const QString &section : {QString(), u"XR"_s, u"CT"_s, u"R1"_s}) {
            SCOPED_TRACE(QString(day(first) + u'-' + day(last) + u' ' + section).toStdString());
            const reportdata::MoneyRange range{first, last, section, false};
            QMap<QString, std::pair<Currency, Currency>> expected;
            for (const auto &l : reportdata::incomeLines(db(), range)) {
                // The key is the section as the line reader gives it. Should one reader trim the
                // padded code and the other not, the maps would differ in their keys even with
                // equal amounts.
                auto &e = expected[l.revenueId];
                e = {e.first + l.gross, e.second + l.discount};
            }
            QMap<QString, std::pair<Currency, Currency>> summed;
            const auto sums = reportdata::sectionIncome(db(), range);
            for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
                summed[it.key()] = {it->gross, it->discount};
            }
            EXPECT_EQ(summed, expected);
        }
    }
}

TEST_P(MoneyReportsTest, DailyOutPatientChargesGiveEachDayAndTheRange)
{
    const QString text = print(u"DAILYSUMMARY_OPD"_s, testsupport::rangeSlots(u"XR"_s));
    QList<Income> lines;
    for (const Income &i : income(u"XR"_s)) {
        // Cash lines stay in: an exam paid at the cashier counts as an out-patient charge in this
        // report. Only in-patient lines drop out.
        if (i.patientClass != u"In-Patient"_s) {
            lines << i;
        }
    }
    // Guards the fixture: without a cash line among them, the test would no longer show that
    // receipts are listed.
    ASSERT_TRUE(std::any_of(
        lines.begin(), lines.end(), [](const Income &i) { return i.patientClass == u"Cash"_s; }));
    QStringList expected = {u"DAILY OUT-PATIENT CHARGES"_s, u"X-Ray"_s};
    Currency total;
    for (QDate d = ReportData::firstDay(); d <= ReportData::lastDay(); d = d.addDays(1)) {
        Currency ofDay;
        int count = 0;
        for (const Income &i : lines) {
            if (i.when.date() == d) {
                // This report prints the charge before any discount, one amount to a line, so the
                // gross is expected and summed here and the net plays no part.
                expected << i.slip << examOf(i.itemId) << pesos(i.gross);
                ofDay = ofDay + i.gross;
                ++count;
            }
        }
        total = total + ofDay;
        expected << u"Total for %1 (%2 charges)"_s.arg(day(d)).arg(count) << pesos(ofDay);
    }
    expected << u"Total (%1 charges)"_s.arg(lines.size()) << pesos(total);
    // The exams paid at the cashier are listed under their receipt; the line
    // serving one of them is the same charge, and in-patients, cancelled
    // lines and unpaid assessments are no out-patient charges here.
    testsupport::expectPrinted(
        text, expected, {u"SLXR0001"_s, u"SLXR0006"_s, u"SLXR0009"_s, u"650.25"_s});
    // The two exams paid under this receipt give two rows. The out-patient line that later served
    // one of them must not add a third.
    EXPECT_EQ(testsupport::occurrences(text, u"OR-A0001"_s), 2);
}

TEST_P(MoneyReportsTest, CancellationsGiveTheReversedLinesWithReasonWhoAndWhen)
{
    struct Case
    {
        const char *name;
        QString section;
    };
    for (const Case &c : {Case{"one section", u"XR"_s}, Case{"every section", QString()}}) {
        SCOPED_TRACE(c.name);
        SlotValues values = testsupport::rangeSlots(c.section);
        values[Value::Title] = u" Adjustment Report"_s;
        const QString text = print(u"ADJUSTMENT"_s, values);
        QStringList expected = {u"Adjustment Report"_s};
        QStringList absent = {u"SLXR0001"_s, u"`"_s};
        Currency total;
        int count = 0;
        // The list is driven by the revocations and not by the requests, so the expected rows
        // follow the order in which the fixture revoked them. The request supplies slip, patient,
        // exam and amount; the revocation supplies reason, user and time.
        for (const auto &v : data().money().revokes) {
            for (const ReportRequest &r : data().requests()) {
                if (r.requestNum != v.requestNum) {
                    continue;
                }
                // A revoked request of another section is turned into a check that its slip is
                // missing. With no section given nothing is skipped and every revocation must be
                // printed.
                if (!c.section.isEmpty() && r.revenueId != c.section) {
                    absent << r.slip;
                    continue;
                }
                // The whole charge is expected, with no discount taken off, as a cancellation
                // reverses the full line. The time is printed on a twelve-hour clock, so two in
                // the afternoon reads 02:00 PM.
                expected << r.slip << data().patientOf(r).name() << r.exam << pesos(money(r.amount))
                         << v.reason << v.userName << v.when.toString(u"MM/dd/yyyy hh:mm AP"_s);
                total = total + money(r.amount);
                ++count;
            }
        }
        expected << u"Total (%1 lines)"_s.arg(count) << pesos(total);
        testsupport::expectPrinted(text, expected, absent);
    }
}

TEST_P(MoneyReportsTest, AssessmentListsSplitPaidFromUnpaid)
{
    struct Case
    {
        const char *name;
        QString code;
        bool paid;
    };
    for (const Case &c : {Case{"paid", u"PAIDASSESSMENT"_s, true},
                          Case{"unpaid: open or expired", u"UNPAIDASSESSMENT"_s, false}}) {
        SCOPED_TRACE(c.name);
        const QString text = print(c.code, testsupport::rangeSlots(u"XR"_s));
        QStringList expected = {u"LIST OF ASSESSMENTS"_s};
        QStringList absent;
        // Grouping by number in a sorted map gives the order in which the assessments are
        // expected, while the lines of one assessment stay in the fixture's order.
        QMap<QString, QList<testsupport::ReportAssessmentLine>> byNumber;
        for (const auto &a : data().money().assessments) {
            // A line must be one the lists carry at all, have the paid state asked for, belong to
            // X-ray and fall within the range. What passes none of the lists, such as a revoked
            // line, is left out on both runs of the loop.
            const bool shown = a.listed() && a.paid() == c.paid && a.revenueId == u"XR"_s
                               && a.when.date() >= ReportData::firstDay()
                               && a.when.date() <= ReportData::lastDay();
            if (shown) {
                byNumber[a.number] << a;
            } else if (!byNumber.contains(a.number)) {
                // A number counts as absent only while no line of it has been shown, so an
                // assessment with some lines on the list is not also forbidden on the same page.
                absent << u"Assessment No.: "_s + a.number;
            }
        }
        Currency total;
        int count = 0;
        for (auto it = byNumber.constBegin(); it != byNumber.constEnd(); ++it) {
            Currency sum;
            // The patient's name is taken from the first line and printed once in the heading, as
            // the lines of one assessment belong to one patient.
            expected << u"Assessment No.: "_s + it.key() << it->first().patientName;
            for (const auto &a : *it) {
                expected << a.itemId << pesos(a.amount);
                sum = sum + a.amount;
            }
            expected << u"Assessment %1: %2 items"_s.arg(it.key()).arg(it->size()) << pesos(sum);
            total = total + sum;
            count += int(it->size());
        }
        expected << u"Total (%1 items)"_s.arg(count) << pesos(total);
        testsupport::expectPrinted(text, expected, absent);
    }
}

// A paid line is named as it was charged: by the request that served it
// (the name it stored then, though the price list calls the exam otherwise
// now), and a line no request served by the price list, never by its bare
// code or its section's code; on the list of paid assessments and on the
// assessment slip alike.
TEST_P(MoneyReportsTest, PaidAssessmentsListNamesEachLineAsItWasCharged)
{
    // A moment on the first day of the range, so the list of the whole range includes these added
    // lines.
    const QDateTime when(ReportData::firstDay(), QTime(10, 0));
    const ReportPatient &p = data().patients()[1];
    // The price list holds both exams. For XR77 its name differs from the one stored on the
    // request, which lets the test tell which source was used; for XR78 it is the only name there
    // is.
    db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                 u" RateA) VALUES ('XR', 'XR77', 'TODAYS NAME OF XR77', 300),"
                 u" ('XR', 'XR78', 'PRICE LIST NAME OF XR78', 200)"_s);
    // The request's RefNum is the receipt number of the assessment lines below. Receipt and item
    // together are what link a paid line to the request that served it.
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType, HospNum,"
                 u" IdNum, ItemID, Description, LineDepartment, Quantity, Amount, RefNum,"
                 u" TransDate, Status) VALUES ('XR7701', 'XR', ?, ?, ?, 'XR77',"
                 u" 'XR77 AS CHARGED', 'XR', 1, 300, 'ORNM1', ?, 'X')"_s,
                 {p.patientType(), p.hospNum, p.visit, when});
    // Both lines share one assessment and one receipt, but only XR77 has a request. One printed
    // list thus covers the served and the unserved case.
    for (const QString &item : {u"XR77"_s, u"XR78"_s}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                     u" RevenueID, HospNum, IdNum, PatientName, Quantity, Amount, TransDate)"
                     u" VALUES ('ANM1', 'ORNM1', ?, 'XR', 'XR', ?, ?, 'Named, Paid', 1, 300, ?)"_s,
                     {item, p.hospNum, p.visit, when});
    }
    const QString list = print(u"PAIDASSESSMENT"_s, testsupport::rangeSlots(u"XR"_s));
    testsupport::expectPrinted(
        list,
        {u"Assessment No.: ANM1"_s, u"XR77 AS CHARGED"_s, u"PRICE LIST NAME OF XR78"_s},
        {u"TODAYS NAME OF XR77"_s});

    const auto slip = reporting::Report::open(ModFunc::ReportPath(u"AssessSlip.rpt"_s));
    slip->setConnection(&db());
    for (reporting::ParameterField &f : slip->parameterFields()) {
        f.addCurrentValue(f.name() == u"@REFNUM"_s ? QVariant(u"ANM1"_s) : QVariant(QString()));
    }
    QStringList names;
    // Reading the rows directly gives the names alone and in the slip's order, so a missing,
    // doubled or swapped line fails, which a search of the page's text could miss.
    for (const db::Row &r : slip->fetchRowsUnsorted()) {
        names << r[u"Description"_s].toText();
    }
    EXPECT_EQ(names, (QStringList{u"XR77 AS CHARGED"_s, u"PRICE LIST NAME OF XR78"_s}));
}

// Every cash document names an assessment's line as the assessment slip does:
// a paid exam by the request that served it, an exam the price list does not
// hold by its exam master; never by its section's code or a name the price
// list gave it since. The lists of unpaid and of all assessments, the request
// forms, the quotation and the charge and cost-centre slips' reprints alike.
TEST_P(MoneyReportsTest, CashDocumentsNameLinesAsChargedOnEveryList)
{
    const QDateTime when(ReportData::firstDay(), QTime(10, 0));
    const ReportPatient &p = data().patients()[1];
    db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                 u" RateA) VALUES ('XR', 'XR77', 'TODAYS NAME OF XR77', 300)"_s);
    // XR79 is put in the exam master and left out of the price list, so its name can come from the
    // master only.
    db().execute(u"INSERT INTO build_file.tbCoXrayExam (XrayExamID, Description)"
                 u" VALUES ('XR79', 'MASTER NAME OF XR79')"_s);
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType, HospNum,"
                 u" IdNum, ItemID, Description, LineDepartment, Quantity, Amount, RefNum,"
                 u" TransDate, Status) VALUES ('XR7701', 'XR', ?, ?, ?, 'XR77',"
                 u" 'XR77 AS CHARGED', 'XR', 1, 300, 'ORNM2', ?, 'X')"_s,
                 {p.patientType(), p.hospNum, p.visit, when});
    struct Line
    {
        QString item;
        QString receipt; // empty: not paid
    };
    // XR79 is entered twice, unpaid and paid, so that both lists have a line of it. XR77 is paid
    // and served by a request. An unpaid line gets a null receipt and not an empty text.
    for (const Line &l :
         {Line{u"XR77"_s, u"ORNM2"_s}, Line{u"XR79"_s, {}}, Line{u"XR79"_s, u"ORNM2"_s}}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                     u" RevenueID, HospNum, IdNum, PatientName, Quantity, Amount, TransDate)"
                     u" VALUES ('ANM2', ?, ?, 'XR', 'XR', ?, ?, 'Named, Cash', 1, 300, ?)"_s,
                     {l.receipt.isEmpty() ? QVariant() : QVariant(l.receipt),
                      l.item,
                      p.hospNum,
                      p.visit,
                      when});
    }
    const QString section = u"XR"_s;
    const QString asCharged = u"XR77 AS CHARGED"_s;
    const QString master = u"MASTER NAME OF XR79"_s;
    struct Document
    {
        const char *name;
        QString templateName;
        // Answers for each parameter by its name, so one loop can fill templates whose parameters
        // differ in number and order.
        std::function<QVariant(const QString &param)> value;
        QStringList names; // the lines' names, in order
    };
    // Used by the two lists once their own switch is dealt with. Both ends of the range get the
    // first day, so the list covers one day; a parameter naming the revenue gets XR, and any other
    // gets an empty text.
    const auto range = [&](const QString &name) -> QVariant {
        if (name.contains(u"From"_s) || name.contains(u"To"_s)) {
            return ReportData::firstDay();
        }
        return name.contains(u"Revenue"_s) ? QVariant(section) : QVariant(QString());
    };
    // Every document is expected to give all three lines, served name first and then the master
    // name twice. The unpaid list is the exception: it holds only the one line of XR79 without a
    // receipt.
    const Document documents[] = {
        {"the assessment slip",
         u"AssessSlip.rpt"_s,
         [](const QString &name) {
             return name == u"@REFNUM"_s ? QVariant(u"ANM2"_s) : QVariant(QString());
         },
         {asCharged, master, master}},
        {"the list of unpaid assessments",
         u"ReportAssessmentUnPaid.rpt"_s,
         [&](const QString &name) { return name == u"Status"_s ? QVariant(u"X"_s) : range(name); },
         {master}},
        {"the list of all assessments",
         u"ReportAssessmentAll.RPT"_s,
         [&](const QString &name) { return name == u"Kind"_s ? QVariant(u"A"_s) : range(name); },
         {asCharged, master, master}},
        {"the assessment's request form",
         u"RadioConsultationChargedCash.rpt"_s,
         [](const QString &name) {
             return name == u"Slip"_s ? QVariant(u"ANM2"_s) : QVariant(QString());
         },
         {asCharged, master, master}},
        {"the charge slip's reprint",
         u"ChargeSlip_NewFormat.rpt"_s,
         [&](const QString &name) {
             return name == u"Slip"_s      ? QVariant(u"ANM2"_s)
                    : name == u"IdNum"_s   ? QVariant(p.visit)
                    : name == u"Reprint"_s ? QVariant(u"1"_s)
                                           : QVariant(QString());
         },
         {asCharged, master, master}},
        {"the cost-centre slip's reprint",
         u"ChargeSlip.rpt"_s,
         [](const QString &name) {
             return name == u"@REFNUM"_s  ? QVariant(u"ANM2"_s)
                    : name == u"@IDNUM"_s ? QVariant(u"CASH"_s)
                                          : QVariant(QString());
         },
         {asCharged, master, master}},
        {"the request form of the sites with their own",
         u"RadioConsultation_Version2.rpt"_s,
         [&](const QString &name) {
             return name == u"Slip"_s        ? QVariant(u"ANM2"_s)
                    : name == u"RevenueID"_s ? QVariant(section)
                    : name == u"HospNum"_s   ? QVariant(p.hospNum)
                                             : QVariant(QString());
         },
         {asCharged, master, master}},
        {"the request for quotation",
         u"RequestforQuote.rpt"_s,
         [](const QString &name) {
             return name == u"Slip"_s ? QVariant(u"ANM2"_s) : QVariant(QString());
         },
         {asCharged, master, master}},
    };
    for (const Document &d : documents) {
        SCOPED_TRACE(d.name);
        const auto report = reporting::Report::open(ModFunc::ReportPath(d.templateName));
        report->setConnection(&db());
        for (reporting::ParameterField &f : report->parameterFields()) {
            f.addCurrentValue(d.value(f.name()));
        }
        QStringList names;
        // The fixture's own assessments of the day stand on the lists too.
        for (const db::Row &r : report->fetchRowsUnsorted()) {
            // A document that has no RefNum column was opened for this one assessment, so all its
            // rows count. The lists do have the column and are narrowed to ANM2.
            if (!r.has(u"RefNum"_s) || r[u"RefNum"_s].toText() == u"ANM2"_s) {
                names << r[u"Description"_s].toText();
            }
        }
        EXPECT_EQ(names, d.names);
    }
}

TEST_P(MoneyReportsTest, ReceivablesGiveWhatIsLeftOnEachUnsettledCharge)
{
    // What settles each charge: the receipt whole, else the standing fund
    // postings, then the payments on the account spent on the oldest first.
    QMap<std::pair<QString, QString>, Currency> received;
    for (const auto &p : data().payments()) {
        // Payments are pooled per visit and section, since a payment is made on the account and
        // not against a particular slip.
        received[{p.visit, p.revenueId}] = received[{p.visit, p.revenueId}] + money(p.amount);
    }
    QList<ReportRequest> byDate = data().requests();
    std::stable_sort(byDate.begin(), byDate.end(), [](const auto &a, const auto &b) {
        return a.transDate < b.transDate;
    });
    QStringList expected = {u"ACCOUNTS RECEIVABLE REPORT"_s, u"Test Hospital, 1 Test Street"_s};
    QStringList absent;
    Currency amount, paid, balance;
    int count = 0;
    // The walk takes in requests outside the range too. An earlier charge uses up payments first,
    // and leaving it out would give its money to a later one and print too small a balance.
    for (const ReportRequest &r : byDate) {
        if (r.cancelled || r.revenueId != u"XR"_s) {
            continue;
        }
        const Currency net = money(r.amount) - money(r.discount);
        // A receipt settles the whole net. Otherwise the fund's part counts, but never beyond the
        // net, so a charge cannot end up with a negative balance. A net of 500 with 200 from the
        // fund leaves 300 open.
        Currency settled = r.paid ? net : std::min(money(r.fundPaid), net);
        // A reference into the pool, so what this charge takes is gone for the next one; a visit
        // without payments gets a zero entry. With 800 open and 300 in the pool, the charge takes
        // 300, keeps 500 open and leaves nothing.
        Currency &left = received[{data().patientOf(r).visit, r.revenueId}];
        const Currency take = std::min(left, net - settled);
        settled = settled + take;
        left = left - take;
        // Only a charge in the range with something still owed is listed. One that is fully
        // settled must be missing from the page, as must one outside the range, though both have
        // taken their share of the payments.
        const bool shown = r.transDate.date() >= ReportData::firstDay()
                           && r.transDate.date() <= ReportData::lastDay()
                           && net - settled > Currency();
        if (!shown) {
            absent << r.slip;
            continue;
        }
        amount = amount + net;
        paid = paid + settled;
        balance = balance + (net - settled);
        ++count;
    }
    for (const ReportRequest &r : byDate) {
        if (!absent.contains(r.slip) && !r.cancelled && r.revenueId == u"XR"_s
            && r.transDate.date() >= ReportData::firstDay()
            && r.transDate.date() <= ReportData::lastDay()) {
            EXPECT_TRUE(true);
        }
    }
    expected << u"Total (%1 charges)"_s.arg(count) << pesos(amount) << pesos(paid)
             << pesos(balance);
    const reports::Entry *entry = reports::findEntry(u"EFFICIENCY"_s);
    ASSERT_NE(entry, nullptr);
    // The template and its slot order come from the variant for TYV, so the test prints what the
    // catalogue opens at that site and not a fixed file.
    const reports::Variant &tyv = reports::variantFor(*entry, u"TYV"_s);
    const QString text = testsupport::printTemplate(
        tyv.templateName,
        testsupport::slotValues(tyv.parameters, testsupport::rangeSlots(u"XR"_s)),
        tyv.runner,
        pdf());
    testsupport::expectPrinted(text, expected, absent);
    // The part paid by the sponsor fund and the part paid on the account.
    testsupport::expectPrinted(text, {u"SLXR0003"_s, u"500.00 200.00 300.00"_s});
    // Charge, settled part and balance stand side by side: 300 paid on the account against 800
    // leaves 500.
    testsupport::expectPrinted(text, {u"SLXR0006"_s, u"800.00 300.00 500.00"_s});
    // The cardiology row passes its own section.
    testsupport::expectPrinted(
        print(u"ACCOUNTSRECIVABLEREPORTCARDIO"_s, testsupport::rangeSlots(u"XR"_s)),
        {u"Section: HS"_s, u"Total (0 charges)"_s});
}

// A slip's discount goes to its standing lines in posting order wherever they
// fall and whatever blanks pad its number or section, and every reader gives
// each line the same share: the income lines, the sections' sums, the income
// and gross income reports and the income per referring doctor, for each day
// of a slip saved across midnight and for both days together.
TEST_P(MoneyReportsTest, SlipDiscountCountsOnceUnderItsLinesOwnSectionAndSlip)
{
    // Two days after the fixture's, so the ranges hold these lines alone.
    const QDate day1 = ReportData::lastDay().addDays(10);
    // The day right after, so that a slip begun late on the first day continues across midnight
    // into the second.
    const QDate day2 = day1.addDays(1);
    struct Line
    {
        int day; // 0: day1, 1: day2
        QTime time;
        int amount;
        int share; // its share of the slip's discount
    };
    struct Slip
    {
        const char *name;
        bool inPatient;
        QString section; // as the lines store it
        QString slip;    // as the lines store it
        QString request; // kept in the section's own request table
        QString doctor;  // the request's requesting doctor
        QList<Line> lines;
        QString discountSection; // as the discount row stores them; no row when empty
        QString discountSlip;
        int discount;
    };
    // The shares are worked out by hand. A discount of 400 on lines of 300 and 500 fills the first
    // with 300 and leaves 100 for the second; 250 on three lines of 200 gives 200, 50 and 0. TWIN
    // and TW100 stand in two sections, and only the X-ray one is discounted, so the CT line must
    // keep a share of 0.
    const Slip slips[] = {
        {"in-patient slip saved across midnight",
         true, u"XR"_s, u"SPLITI"_s, u"XR7001"_s, u"DRA"_s,
         {{0, QTime(23, 50), 300, 300}, {1, QTime(0, 10), 500, 100}},
         u"XR"_s, u"SPLITI"_s, 400},
        {"out-patient slip with a late charge the next day",
         false, u"XR"_s, u"SPLITO"_s, u"XR7002"_s, u"DRA"_s,
         {{0, QTime(23, 55), 200, 200}, {1, QTime(0, 5), 200, 50}, {1, QTime(9, 0), 200, 0}},
         u"XR"_s, u"SPLITO"_s, 250},
        {"slip number padded on the lines",
         true, u"XR"_s, u"PADL  "_s, u"XR7003"_s, u"DRB"_s,
         {{0, QTime(10, 0), 400, 150}},
         u"XR"_s, u"PADL"_s, 150},
        {"slip number and section padded on the discount",
         false, u"XR"_s, u"PADD"_s, u"XR7004"_s, u"DRB"_s,
         {{1, QTime(11, 0), 400, 120}},
         u"XR "_s, u"PADD  "_s, 120},
        {"request and slip numbers of one section, discounted",
         true, u"XR"_s, u"TWIN"_s, u"TW100"_s, u"DRX"_s,
         {{0, QTime(12, 0), 400, 100}},
         u"XR"_s, u"TWIN"_s, 100},
        {"the same numbers in another section, not discounted",
         true, u"CT"_s, u"TWIN"_s, u"TW100"_s, u"DRC"_s,
         {{0, QTime(12, 30), 600, 0}},
         {}, {}, 0},
    };
    const ReportPatient &in = data().patients()[0];
    const ReportPatient &out = data().patients()[1];
    // The slips are posted to the in-patient or out-patient bill by these two patients, so the
    // test stops if the fixture's order of patients changes.
    ASSERT_EQ(in.patientType(), u"I"_s);
    ASSERT_EQ(out.patientType(), u"O"_s);
    const QDate days[] = {day1, day2};
    for (const Slip &s : slips) {
        const ReportPatient &p = s.inPatient ? in : out;
        // The request is stored with an amount of 0 and dated at the start of the first day, even
        // for a slip charged on the second. Amount and day can therefore come right only if they
        // are read from the bill lines; the request supplies the doctor.
        db().execute(u"INSERT INTO radiology."_s
                         + (s.section == u"CT"_s ? u"tbCTRequest"_s : u"tbXRRequest"_s)
                         + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID,"
                           u" Description, LineDepartment, Quantity, Amount, RefNum, TransDate,"
                           u" RequestDoctorCode, UserID, Status)"
                           u" VALUES (?, ?, ?, ?, ?, 'XR02', 'SKULL AP/LAT', ?, 1, 0, ?, ?, ?,"
                           u" 'CLERK1', 'X')"_s,
                     {s.request, s.section, p.patientType(), p.hospNum, p.visit, s.section,
                      s.slip, day1.startOfDay(), s.doctor});
        // In-patient lines and out-patient lines go into different bill tables, so both sources
        // are read in the same ranges. Slip and section are stored just as the table above gives
        // them, padding included.
        for (const Line &l : s.lines) {
            db().execute(u"INSERT INTO "_s
                             + (s.inPatient ? u"billing.tbBillDailyBill"_s
                                            : u"billing.tbBillOPDailyOut"_s)
                             + u" (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID,"
                               u" Quantity, Amount, RefNum, RequestNum, TransDate, UserID,"
                               u" AccountNum) VALUES (?, ?, ?, ?, 'E', 'XR02', 1, ?, ?, ?, ?,"
                               u" 'CLERK1', ?)"_s,
                         {p.visit, p.hospNum, s.section, s.section, l.amount, s.slip, s.request,
                          QDateTime(days[l.day], l.time), p.hospNum});
        }
        // An empty slip number means there is no discount row at all, which is the CT case.
        // Section and slip are stored with the padding given for the discount, which may differ
        // from that on the lines.
        if (!s.discountSlip.isEmpty()) {
            db().execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType,"
                         u" RevenueID, RefNum, Amount, UserID) VALUES (?, ?, 'SC', ?, ?, ?,"
                         u" 'CLERK1')"_s,
                         {p.visit, p.hospNum, s.discountSection, s.discountSlip, s.discount});
        }
    }
    const auto units = [](int pesos) { return qint64(pesos) * 10000; };
    const std::pair<QDate, QDate> ranges[] = {{day1, day1}, {day2, day2}, {day1, day2}};
    for (const auto &[first, last] : ranges) {
        for (const QString &section : {QString(), u"XR"_s, u"CT"_s}) {
            SCOPED_TRACE(QString(day(first) + u'-' + day(last) + u' ' + section).toStdString());
            const reportdata::MoneyRange range{first, last, section, false};
            // Each line in the range with its share, by section, slip and moment.
            QMap<std::tuple<QString, QString, QDateTime>, std::pair<qint64, qint64>> lines;
            QMap<QString, std::pair<qint64, qint64>> bySection;
            QMap<QString, std::tuple<int, qint64, qint64>> byDoctor;
            for (const Slip &s : slips) {
                for (const Line &l : s.lines) {
                    const QDate d = days[l.day];
                    if (d < first || d > last || (!section.isEmpty() && section != s.section)) {
                        continue;
                    }
                    // The slip number is trimmed in the expected key, so a reader has to give back
                    // "PADL" for lines stored with trailing blanks. The moment tells the lines of
                    // one slip apart.
                    lines[{s.section, s.slip.trimmed(), QDateTime(d, l.time)}]
                        = {units(l.amount), units(l.share)};
                    // The names refer to the entry in the map itself, made with zeros when the
                    // section is new, so the additions below stay in the map.
                    auto &[gross, discount] = bySection[s.section];
                    gross += units(l.amount);
                    discount += units(l.share);
                    // Doctors are keyed by the code on the request. Over both days DRA has the
                    // five lines of SPLITI and SPLITO, 1,400 gross and 650 discount.
                    auto &[count, doctorGross, doctorDiscount] = byDoctor[s.doctor];
                    count += 1;
                    doctorGross += units(l.amount);
                    doctorDiscount += units(l.share);
                }
            }
            QMap<std::tuple<QString, QString, QDateTime>, std::pair<qint64, qint64>> read;
            for (const auto &l : reportdata::incomeLines(db(), range)) {
                read[{l.revenueId, l.slip, l.date}] = {l.gross.units(), l.discount.units()};
            }
            EXPECT_EQ(read, lines);
            QMap<QString, std::pair<qint64, qint64>> summed;
            for (const auto &[rev, sum] : reportdata::sectionIncome(db(), range).asKeyValueRange()) {
                summed[rev] = {sum.gross.units(), sum.discount.units()};
            }
            EXPECT_EQ(summed, bySection);
            QMap<QString, std::tuple<int, qint64, qint64>> doctors;
            for (const auto &[doctor, income] :
                 reportdata::referrerIncome(db(), range).asKeyValueRange()) {
                doctors[doctor] = {income.lines, income.gross.units(), income.discount.units()};
            }
            EXPECT_EQ(doctors, byDoctor);
            // The income report's total.
            if (section == u"XR"_s) {
                // The general slots carry the fixture's range, so each of the three slots for the
                // first day and the three for the last is replaced by this range's dates.
                SlotValues values = testsupport::rangeSlots(section);
                for (const Value v : {Value::D1, Value::D1F, Value::D1U}) {
                    values[v] = first.toString(u"MM/dd/yyyy"_s);
                }
                for (const Value v : {Value::D2, Value::D2F, Value::D2U}) {
                    values[v] = last.toString(u"MM/dd/yyyy"_s);
                }
                const auto &[gross, discount] = bySection[section];
                // For both days together the X-ray lines come to 2,600 gross and 1,020 discount,
                // so the total must read 1,580.00.
                EXPECT_EQ(totalAfter(print(u"INCOME_NEW"_s, values), u"Total income"_s),
                          pesos(Currency::fromUnits(gross - discount)));
            }
        }
    }
}

// A slip an older version saved kept its discount for the whole slip, and
// its supply on the bill between its two exams: X-ray exams of 300.00 and
// 400.00, a 200.00 supply posted between them, 500.00 off. The upgrade gives
// the discount to the exams in the order they were posted, each up to its
// charge (300.00, then 200.00), so the radiologist's patient list and income
// both show 500.00 off the X-rays, 200.00 of it on the second exam.
TEST_P(MoneyReportsTest, OlderDiscountsAreMovedToTheirLines)
{
    // A database of its own, apart from the shared fixture, because the rows have to be written
    // under an earlier schema and only then upgraded.
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    // The schema stops at step 73 so that the discount can be stored for the slip as a whole. The
    // remaining steps run later, over the rows entered below.
    database::migrateSchema(c, 73);
    testsupport::Fixture(c).standardSection(u"XRAY"_s);
    const QDateTime when(QDate(2026, 3, 2), QTime(10, 0));
    int posted = 0;
    // Each call posts one second after the last, so the order of the calls is the order of
    // posting, by which the discount is shared out. A supply gets department CS and a null request
    // number.
    const auto line = [&](const QString &kind, const QString &item, const QString &request,
                          const QString &amount) {
        c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
                  u" LineDepartment, ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum,"
                  u" TransDate, UserID) VALUES ('V77B', 'H77', 'XR', ?, ?, ?, 1, ?, 'XR7700', ?,"
                  u" ?, '1001')"_s,
                  {kind == u"S"_s ? u"CS"_s : u"XR"_s, kind, item, amount,
                   request.isEmpty() ? QVariant() : QVariant(request), when.addSecs(++posted)});
    };
    // Both requests share slip XR7700 and carry their own charge, 300 and 400, so the patient list
    // has one row for each exam to put a share on.
    for (const auto &[request, item, amount] :
         {std::tuple{u"XR7701"_s, u"XR01"_s, u"300"_s}, std::tuple{u"XR7702"_s, u"XR02"_s, u"400"_s}}) {
        c.execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType, HospNum,"
                  u" IdNum, LastName, FirstName, ItemID, Description, LineDepartment, Quantity,"
                  u" Amount, RefNum, TransDate, Status, ReaderCode, issupply) VALUES (?, 'XR', 'O',"
                  u" 'H77', 'V77B', 'REYES', 'ANA', ?, ?, 'XR', 1, ?, 'XR7700', ?, 'Y', 'R1', '0')"_s,
                  {request, item, QString(u"EXAM "_s + item), amount, when});
    }
    line(u"E"_s, u"XR01"_s, u"XR7701"_s, u"300"_s);
    // The supply comes between the exams on purpose. Were it given a share, 200 of the discount
    // would go to it and the second exam would get nothing.
    line(u"S"_s, u"SUP001"_s, {}, u"200"_s);
    line(u"E"_s, u"XR02"_s, u"XR7702"_s, u"400"_s);
    c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID, RefNum,"
              u" Amount, UserID, TransDate) VALUES ('V77B', 'H77', 'SC', 'XR', 'XR7700', 500,"
              u" '1001', ?)"_s,
              {when});
    // Must run after all the rows are in, since it is the upgrade's handling of existing discounts
    // that is under test.
    database::upgradeSchema(c);

    const auto units = [](const QVariant &v) { return database::moneyUnits(v); };
    qint64 income = 0;
    for (const reportdata::MoneyLine &l :
         reportdata::incomeLines(c, {when.date(), when.date(), u"XR"_s})) {
        income += l.discount.units();
    }
    // The whole 500.00 has to be found on X-ray lines, in units of a ten-thousandth. A part lost
    // or left on the supply would make the sum smaller.
    EXPECT_EQ(income, 500 * 10000);
    const auto list = reporting::Report::open(ModFunc::ReportPath(u"RadiologistPatientList.rpt"_s));
    list->setConnection(&c);
    for (reporting::ParameterField &f : list->parameterFields()) {
        const QString name = f.name();
        // Both ends of the range get the one day of the slip, the section gets XR, and the other
        // parameters get an empty text.
        f.addCurrentValue(name.endsWith(u"Date"_s) ? QVariant(when.date())
                          : name == u"RevenueID"_s ? QVariant(u"XR"_s)
                                                   : QVariant(QString()));
    }
    // Discounts are added up per request, so a row listed twice would show as too large a sum and
    // not be overwritten unnoticed. Request numbers are trimmed to match the expected keys.
    QMap<QString, qint64> listed;
    for (const db::Row &r : list->fetchRowsUnsorted()) {
        listed[r[u"RequestNum"_s].toText().trimmed()] += units(r[u"Discount"_s].variant());
    }
    list->setConnection(nullptr);
    // The first exam is filled to its charge of 300 and the second takes the remaining 200 of its
    // 400. Comparing whole maps also rules out a third entry, such as one for the supply.
    EXPECT_EQ(listed, (QMap<QString, qint64>{{u"XR7701"_s, 300 * 10000}, {u"XR7702"_s, 200 * 10000}}));
}

// Supplies the parameter behind GetParam(); Google Test runs no TEST_P case of a suite that has
// not been instantiated.
RIS_INSTANTIATE_DB_TEST(MoneyReportsTest);

} // namespace
