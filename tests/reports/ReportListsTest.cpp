// The list, logbook and census templates, printed through the catalogue rows
// that open them on the report data fixture and read back from the PDF.
#include "data/LogbookRows.h"
#include "platform/db/Connection.h"
#include "reports/DailyReports.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDates.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"
#include "support/ReportTemplateTest.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using reports::Value;
using testsupport::ReportData;
using testsupport::ReportRequest;
using testsupport::SlotValues;

namespace {

// The templates of this group and the codes of the rows that open them.
const QStringList kTemplates = {u"PendingReaderReport.rpt"_s,
                                u"PatientCensus.rpt"_s,
                                u"LogbookReport.rpt"_s,
                                u"RadCardioLogbook.rpt"_s,
                                u"Radiology_CensusReport.rpt"_s,
                                u"RadioCensusV2.rpt"_s,
                                u"OutpatientList.rpt"_s,
                                u"Report_Procedure_Detailed.rpt"_s,
                                u"RadiologistPatientList.rpt"_s};

// Rows whose templates no window reaches: they stay without a file.
const QStringList kLeftOut = {u"RadioCanceledRequests.rpt"_s,
                              u"DailyCensus_TEBA.rpt"_s,
                              u"CensusReportPerItem.rpt"_s,
                              u"PortableRequests.rpt"_s,
                              u"DailyReport.rpt"_s};

// The templates print dates in this form, so expected texts are built with it: 2 March 2026
// becomes "03/02/2026". The daily summary test also passes its day to the template in the same
// form.
QString day(const QDate &d)
{
    return d.toString(u"MM/dd/yyyy"_s);
}

// The tests here share one pattern: choose the requests a list should show from the fixture's own
// data, print the report, then compare. listed gives the requests that must appear and
// slipsOutside the rest, so a filter that lets too much through fails just as one that drops a row
// does. Both read data() alone and never the database, which keeps the expected side independent
// of the queries under test.
class ReportListsTest : public testsupport::ReportTemplateTest
{
protected:
    // The requests a list of the section shows: exams in the range, none cancelled.
    QList<ReportRequest> listed(const QString &revenueId,
                                const std::function<bool(const ReportRequest &)> &keep = {}) const
    {
        // The cancelled test comes first, so keep is not called for a cancelled request. The
        // default keep is an empty std::function, which must be tested before it is called:
        // calling it empty throws std::bad_function_call.
        return data().inRange(revenueId, [&keep](const ReportRequest &r) {
            return !r.cancelled && (!keep || keep(r));
        });
    }

    // The slips (or request numbers) of the fixture's requests that a list
    // must not show.
    QStringList slipsOutside(const QList<ReportRequest> &shown, bool requestNums = false) const
    {
        QStringList others;
        for (const ReportRequest &r : data().requests()) {
            // Requests are matched by requestNum even when slips are returned. What remains is
            // whatever the list leaves out for any reason: another section, a date out of range, a
            // cancellation, or the filter given to listed.
            if (std::none_of(shown.begin(), shown.end(), [&r](const ReportRequest &s) {
                    return s.requestNum == r.requestNum;
                })) {
                others << (requestNums ? r.requestNum : r.slip);
            }
        }
        return others;
    }
};

TEST_P(ReportListsTest, EveryTemplateTakesTheSlotsOfEachRowThatOpensIt)
{
    // Pinning the number of rows notices a catalogue row added to or dropped from these templates,
    // which checking the slots of the rows found would let pass.
    const int rows = testsupport::expectSlotsOfEveryRow(kTemplates);
    // PENDINGRESULTS, PATIENTCENSUS, LOGBOOK, three RADLOGBOOK variants (6, 6
    // and 8 slots), CARDIOLOGBOOK, CENSUS, CENSUSPERSECTION, OUTPATIENTLIST,
    // PROCEDUREREPORTDETAILED, RADIOLOGISTPATIENTLIST.
    EXPECT_EQ(rows, 12);
    // The diagnostic log, which a procedure of the dialog opens.
    reports::Variant diagnostic;
    // The recipes are separated by semicolons, one for each slot in order. The raw string lets "0"
    // keep its quotes. The diagnostic log test further down resolves the same list, so the two
    // must change together.
    diagnostic.parameters = reports::parseRecipes(uR"(HOSP; ADDR; EMP; "0"; D1F; D2F; REV)"_s);
    testsupport::expectSlotsMatch(u"DiagnosticLog.rpt"_s, diagnostic);
    // The daily summary, which the daily dialog's account panel opens, and the
    // procedure report, which the procedure dialog opens with a Boolean.
    // (the account letter is a text of the daily labels alone).
    reports::Variant summary;
    // This is a copy of the row's labels, so the replacement below leaves the catalogue row as it
    // is; the daily summary test still needs its ACCT label there.
    QStringList labels = reports::dailyRowFor(u"DailySummaryPatientType"_s).parameters;
    labels.replaceInStrings(u"ACCT"_s, u"EMPTY"_s);
    // Joined with the same separator as the handwritten recipe lists, so the one parser reads
    // both.
    summary.parameters = reports::parseRecipes(labels.join(u"; "_s));
    testsupport::expectSlotsMatch(u"DailySummaryPerPatientType.rpt"_s, summary);
    reports::Variant procedures;
    procedures.parameters = reports::parseRecipes(uR"(D1F; D2F; EMPTY; False)"_s);
    testsupport::expectSlotsMatch(u"RadOncoReport.rpt"_s, procedures);
    for (const QString &name : kLeftOut) {
        // Adding one of these files to the program's reports makes this fail; its name then has to
        // leave kLeftOut and its slots need checking like those of the others.
        EXPECT_FALSE(QFile::exists(QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(name)))
            << name.toStdString();
    }
}

// Expected texts are gathered in the order of the page: heading, then for each day its slips and
// count, then the grand total. The days are walked from the calendar and not from the requests, so
// a day without exams still has to print its line with a count of 0.
TEST_P(ReportListsTest, LogbookListsTheSectionsExamsOfTheRangeDayByDay)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    values[Value::Title] = u"XRAY Logbook Report"_s;
    const QString text = print(u"LOGBOOK"_s, values);
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected = {u"Test Hospital"_s,
                            u"1 Test Street"_s,
                            u"XRAY Logbook Report"_s,
                            day(ReportData::firstDay()) + u" - "_s + day(ReportData::lastDay())};
    for (QDate d = ReportData::firstDay(); d <= ReportData::lastDay(); d = d.addDays(1)) {
        // Only the date part is compared, so a request late in the evening still belongs to its
        // own day, the last day of the range included.
        const auto ofDay
            = listed(u"XR"_s, [d](const ReportRequest &r) { return r.transDate.date() == d; });
        for (const ReportRequest &r : ofDay) {
            expected << r.slip;
        }
        expected << u"Patients on %1: %2"_s.arg(day(d)).arg(ofDay.size());
    }
    expected << u"Total patients: %1"_s.arg(shown.size()) << u"Page 1 of 1"_s;
    testsupport::expectPrinted(text, expected, slipsOutside(shown));
    // The room of an in-patient, OPD for the others; the reader by name.
    testsupport::expectPrinted(text, {u"W101"_s, u"OPD"_s, u"TAN, ROSA"_s, u"VILLA, MARCO"_s});
}

// Each case pairs the slot values given to the template with a predicate that says the same thing
// about the fixture's patients. The two must be kept in step, as the predicate alone decides what
// is expected.
TEST_P(ReportListsTest, LogbookFiltersByCompanyAndPatientTypeWhenGiven)
{
    struct Case
    {
        const char *name;
        QString company;
        QString patientType;
        std::function<bool(const testsupport::ReportPatient &)> keep;
    };
    // Type A lifts the type filter and an empty company lifts the company filter. Type O means
    // every kind other than I, so ER and cash patients count as out-patients here. The last case
    // expects "Total patients: 0" and no slip at all.
    const Case cases[] = {
        {"every patient", {}, u"A"_s, [](const auto &) { return true; }},
        {"in-patients", {}, u"I"_s, [](const auto &p) { return p.kind == u"I"_s; }},
        {"out-patients", {}, u"O"_s, [](const auto &p) { return p.kind != u"I"_s; }},
        {"one company", u"CORP1"_s, u"A"_s, [](const auto &p) { return p.company == u"CORP1"_s; }},
        {"a company and a type with no patient",
         u"CORP1"_s,
         u"I"_s,
         [](const auto &) { return false; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlotValues values = testsupport::rangeSlots(u"XR"_s);
        // Set after rangeSlots, so these two values replace whatever the common range values hold
        // for the same slots.
        values[Value::Comp] = c.company;
        values[Value::PType] = c.patientType;
        const QString text = print(u"RADLOGBOOK"_s, values);
        const auto shown
            = listed(u"XR"_s, [&](const ReportRequest &r) { return c.keep(data().patientOf(r)); });
        QStringList expected;
        for (const ReportRequest &r : shown) {
            expected << r.slip;
        }
        expected << u"Total patients: %1"_s.arg(shown.size());
        testsupport::expectPrinted(text, expected, slipsOutside(shown));
    }
}

TEST_P(ReportListsTest, CensusCountsEachDayAndNamesPatientsAsTyped)
{
    const QString text = print(u"PATIENTCENSUS"_s, testsupport::rangeSlots(u"XR"_s));
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected = {u"PATIENT CENSUS"_s};
    for (QDate d = ReportData::firstDay(); d <= ReportData::lastDay(); d = d.addDays(1)) {
        const auto ofDay
            = listed(u"XR"_s, [d](const ReportRequest &r) { return r.transDate.date() == d; });
        expected << u"Requests on %1: %2"_s.arg(day(d)).arg(ofDay.size());
    }
    expected << u"Total requests: %1"_s.arg(shown.size());
    // The backquote is forbidden anywhere in the text, because a name typed with an apostrophe
    // must not come out with a backquote in its place. The CT exam stands for the other section's
    // requests.
    testsupport::expectPrinted(text, expected, {u"`"_s, u"CT BRAIN"_s});
    // Each patient type once per request of it; the names as typed.
    for (const auto &[kind, label] : {std::pair{u"I"_s, u"In-patient"_s},
                                      std::pair{u"E"_s, u"ER"_s},
                                      std::pair{u"C"_s, u"Cash"_s}}) {
        // The lambda uses kind, a structured binding, which a lambda may capture only from C++20
        // on.
        const auto ofKind = listed(
            u"XR"_s, [&](const ReportRequest &r) { return data().patientOf(r).kind == kind; });
        // The spaces around the label make it match as a word of its own; without them "ER" would
        // also be counted inside longer words.
        EXPECT_EQ(testsupport::occurrences(text, u" "_s + label + u" "_s), ofKind.size())
            << label.toStdString();
    }
    testsupport::expectPrinted(
        text, {u"O'BRIEN, MARY"_s, u"ΠΑΠΑΔΟΠΟΥΛΟΥ, ΕΛΕΝΗ"_s}, {u"O`BRIEN"_s});
}

// A request is pending while its status is anything but V. An empty doctor asks for every reader,
// and requests without a reader are then listed too; with DR2 they belong to the slips that must
// be absent.
TEST_P(ReportListsTest, PendingResultsListTheReadersUnverifiedRequests)
{
    struct Case
    {
        const char *name;
        QString doctor;
    };
    for (const Case &c : {Case{"one reader", u"DR2"_s}, Case{"every reader", QString()}}) {
        SCOPED_TRACE(c.name);
        SlotValues values = testsupport::rangeSlots(u"XR"_s);
        values[Value::Doctor] = c.doctor;
        const QString text = print(u"PENDINGRESULTS"_s, values);
        auto shown = listed(u"XR"_s, [&](const ReportRequest &r) {
            return r.status != u"V"_s && (c.doctor.isEmpty() || r.reader == c.doctor);
        });
        // Grouped by reader (none first), each reader's by date.
        std::stable_sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
            // Only the reader is compared. An empty reader sorts before any other, which puts the
            // unassigned requests first, and the order by date within a reader is the one listed
            // returned, kept because the sort is stable. A plain std::sort could shuffle it.
            return a.reader < b.reader;
        });
        const QStringList absent = slipsOutside(shown, true);
        QStringList expected;
        for (const ReportRequest &r : shown) {
            // Time and request number are joined in one text, so the right number beside the wrong
            // time does not pass.
            expected << u"%1 %2"_s.arg(r.transDate.toString(u"MM/dd/yyyy hh:mm"_s), r.requestNum);
        }
        expected << u"Total pending: %1"_s.arg(shown.size());
        testsupport::expectPrinted(text, expected, absent);
        for (const ReportRequest &r : shown) {
            // The wait is counted in whole days up to the last day of the range, not up to today,
            // so the result does not depend on when the test runs. With a range ending on 4 March,
            // a request of 2 March at any hour has waited 2 days, and one of the last day 0.
            const int waited = int(r.transDate.date().daysTo(ReportData::lastDay()));
            // Status V was filtered out above, so Y is a draft and whatever else remains is
            // pending.
            const QString status = r.status == u"Y"_s ? u"Draft"_s : u"Pending"_s;
            EXPECT_TRUE(text.contains(u"%1 %2"_s.arg(status).arg(waited)))
                << r.requestNum.toStdString() << " " << waited;
        }
    }
}

// An empty section is every section, as the other rows' empty filters are.
TEST_P(ReportListsTest, CardiologyLogbookIsTheLogbookOfTheSectionPassed)
{
    // The second pass gives an empty section, for which the expected list must hold the requests
    // of every section in the range.
    for (const QString &section : {u"CT"_s, QString()}) {
        SCOPED_TRACE(section.toStdString());
        const QString text = print(u"CARDIOLOGBOOK"_s, testsupport::rangeSlots(section));
        // In the order printed: by the time requested.
        QList<ReportRequest> shown = listed(section);
        // An empty list would leave little to compare, so the test stops here if the fixture has
        // no request for the section.
        ASSERT_FALSE(shown.isEmpty());
        // With every section listed together, requests of different sections interleave by time,
        // so the order cannot be left to the fixture. The request number settles requests made at
        // the same moment.
        std::stable_sort(shown.begin(), shown.end(), [](const auto &x, const auto &y) {
            return std::pair(x.transDate, x.requestNum) < std::pair(y.transDate, y.requestNum);
        });
        QStringList expected;
        for (const ReportRequest &r : shown) {
            expected << r.slip;
        }
        expected << u"Total patients: %1"_s.arg(shown.size());
        testsupport::expectPrinted(text, expected, slipsOutside(shown));
    }
}

// The logbook's rows: a section's come from its own tables, and without a
// section every section's requests of the range are listed.
TEST_P(ReportListsTest, LogbookRowsOfOneSectionOrOfEvery)
{
    // This calls the query behind the logbook directly, without printing, so a failure here points
    // at the rows and not at the template.
    for (const QString &section : {u"CT"_s, u"XR"_s, QString()}) {
        SCOPED_TRACE(section.toStdString());
        QStringList printed;
        for (const db::Row &r : reportdata::logbookRows(
                 db(), {ReportData::firstDay(), ReportData::lastDay(), section, {}, {}})) {
            // The column RefNum carries the slip, which is why it is compared with the slips of
            // the fixture and not with request numbers.
            printed << r[u"RefNum"_s].toText();
        }
        QStringList expected;
        for (const ReportRequest &r : listed(section)) {
            expected << r.slip;
        }
        // Sorting both sides takes row order out of the comparison. They stay lists rather than
        // sets, so a request returned twice, as a doubled join would do, still fails.
        printed.sort();
        expected.sort();
        EXPECT_EQ(printed, expected);
    }
}

// The patient type each list prints for a patient of the fixture.
QString kindLabel(const QString &kind)
{
    // Any kind other than I, E and C, an empty one included, reads as Out-patient, so several
    // codes can share that label.
    return kind == u"I"_s   ? u"In-patient"_s
           : kind == u"E"_s ? u"ER"_s
           : kind == u"C"_s ? u"Cash"_s
                            : u"Out-patient"_s;
}

// The report nests exams within patient types, and the expected texts are built the same way: the
// type, a count for each of its exams, the total of the type, and at the end the total of all.
TEST_P(ReportListsTest, CensusCountsEachExamWithinEachPatientType)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    values[Value::Title] = u"X-Ray Section Patient Census"_s;
    const QString text = print(u"CENSUS"_s, values);
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected = {u"X-Ray Section Patient Census"_s};
    // Patient types and exams in the order of their names.
    QStringList kinds;
    for (const ReportRequest &r : shown) {
        const QString label = kindLabel(data().patientOf(r).kind);
        // Labels are collected, not kind codes, so codes that share a label form one group and its
        // heading is expected once.
        if (!kinds.contains(label)) {
            kinds << label;
        }
    }
    // The order is that of the printed labels: Cash, ER, In-patient, Out-patient, as far as each
    // occurs.
    kinds.sort();
    for (const QString &kind : kinds) {
        const auto ofKind = listed(u"XR"_s, [&](const ReportRequest &r) {
            return kindLabel(data().patientOf(r).kind) == kind;
        });
        // A QMap iterates in the order of its keys, which gives the exams by name without a
        // separate sort. The first ++ on a new exam starts from 0.
        QMap<QString, int> perExam;
        for (const ReportRequest &r : ofKind) {
            ++perExam[r.exam];
        }
        expected << kind;
        for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
            expected << u"%1: %2"_s.arg(it.key()).arg(it.value());
        }
        expected << u"Total %1: %2"_s.arg(kind).arg(ofKind.size());
    }
    expected << u"Total requests: %1"_s.arg(shown.size());
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s, u"CT CHEST"_s});
}

// The report has two parts, checked in turn: the list of slips with its total, and a cross-tab of
// exams against patient types, of which the total at the end of each row is verified.
TEST_P(ReportListsTest, OutpatientListCountsEachExamPerPatientType)
{
    const QString text = print(u"OUTPATIENTLIST"_s, testsupport::rangeSlots(u"XR"_s));
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected = {u"X-Ray PATIENT LIST"_s};
    for (const ReportRequest &r : shown) {
        expected << r.slip;
    }
    expected << u"Total requests: %1"_s.arg(shown.size());
    testsupport::expectPrinted(text, expected, slipsOutside(shown));
    // The cross-tab after the list: each exam's row ends with its total.
    const QString table = text.mid(text.indexOf(u"Total requests:"_s));
    // The table text begins at the total that closes the list. Exam names may occur in the list
    // above as well, so searching the whole text could hit a patient's row and not the exam's.
    QMap<QString, int> perExam;
    for (const ReportRequest &r : shown) {
        ++perExam[r.exam];
    }
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
        const qsizetype at = table.indexOf(it.key());
        ASSERT_GE(at, 0) << it.key().toStdString();
        // One row of the cross-tab, from the exam's name to the end of its line.
        const QString line = table.mid(at, table.indexOf(u'\n', at) - at).trimmed();
        // The space before the number makes the whole figure count: a row ending in 12 would
        // otherwise pass for a total of 2.
        EXPECT_TRUE(line.endsWith(u" "_s + QString::number(it.value()))) << line.toStdString();
    }
}

// No catalogue row opens this template, so the test resolves the slot values from the recipes
// itself and prints with an explicit runner, where most tests here go through print.
TEST_P(ReportListsTest, DiagnosticLogGivesEachExamItsStatusAndTimes)
{
    const QVariantList values = testsupport::slotValues(
        reports::parseRecipes(uR"(HOSP; ADDR; EMP; "0"; D1F; D2F; REV)"_s),
        testsupport::rangeSlots(u"XR"_s));
    const QString text = testsupport::printTemplate(
        u"DiagnosticLog.rpt"_s, values, reports::Runner::L, m_dir.filePath(u"report.pdf"_s));
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected;
    for (const ReportRequest &r : shown) {
        // Release is tested before the status, so a released request reads Released whatever its
        // status says; then V is Verified, Y is Draft and the rest are Pending.
        const QString status = r.released           ? u"Released"_s
                               : r.status == u"V"_s ? u"Verified"_s
                               : r.status == u"Y"_s ? u"Draft"_s
                                                    : u"Pending"_s;
        expected << r.requestNum << status;
        // A time is expected only where the fixture has one, so a request neither verified nor
        // released contributes just its number and status.
        if (r.verifyDate.isValid()) {
            expected << r.verifyDate.toString(u"MM/dd/yyyy hh:mm"_s);
        }
        if (r.releasedDate.isValid()) {
            expected << r.releasedDate.toString(u"MM/dd/yyyy hh:mm"_s);
        }
    }
    expected << u"Total exams: %1"_s.arg(shown.size());
    testsupport::expectPrinted(text, expected, slipsOutside(shown, true));
}

TEST_P(ReportListsTest, DetailedProcedureReportCountsEachExamWithItsStaff)
{
    const QString text = print(u"PROCEDUREREPORTDETAILED"_s, testsupport::rangeSlots(u"XR"_s));
    const QList<ReportRequest> shown = listed(u"XR"_s);
    // Grouping by exam in a QMap gives the groups by name, while each group keeps the order in
    // which listed returned its requests.
    QMap<QString, QList<ReportRequest>> perExam;
    for (const ReportRequest &r : shown) {
        perExam[r.exam] << r;
    }
    QStringList expected;
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
        for (const ReportRequest &r : it.value()) {
            expected << r.requestNum;
        }
        expected << u"%1: %2"_s.arg(it.key()).arg(it.value().size());
    }
    expected << u"Total procedures: %1"_s.arg(shown.size());
    // These request numbers and the staff names below are written out, not derived, so a change to
    // the fixture's numbering or staff has to be carried over here.
    testsupport::expectPrinted(text, expected, {u"CT0001"_s, u"XR0007"_s, u"XR0009"_s});
    testsupport::expectPrinted(text, {u"BAUTISTA, NOEL"_s, u"CRUZ, IRENE"_s}, {u"DIAZ, PAULO"_s});
}

// Each patient's particulars are expected as one run of text, so a value printed in the wrong
// column or beside another patient fails even though it stands somewhere on the page.
TEST_P(ReportListsTest, CensusWithParticularsShowsEachPatientsDemographics)
{
    const QString text = print(u"CENSUSPERSECTION"_s, testsupport::rangeSlots(u"XR"_s));
    const QList<ReportRequest> shown = listed(u"XR"_s);
    QStringList expected = {u"Test Hospital, 1 Test Street"_s};
    for (const ReportRequest &r : shown) {
        const auto &p = data().patientOf(r);
        // Giving all seven values in a single arg call fills the markers in one pass, so a percent
        // sign in an address cannot be taken for a marker. The age is reckoned on the date of the
        // request, not today, and so does not change as time passes.
        expected << u"%1 %2, %3 %4 %5 %6 %7"_s.arg(
            p.hospNum,
            p.lastName,
            p.firstName,
            QString::number(ReportData::ageOn(p.birthDate, r.transDate.date())),
            p.sex,
            p.civilStatus,
            p.address);
    }
    expected << u"Total requests: %1"_s.arg(shown.size());
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s});
    testsupport::expectPrinted(text, {u"Pay"_s});
}

// A sum as the templates print it: thousands grouped, two decimals.
QString money(double amount)
{
    // The English locale is fixed so that the expected text does not follow the machine's
    // settings: 1234.5 gives "1,234.50" everywhere.
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

// What was paid on a request: a slip with a receipt in full; else the fund's
// standing postings, then the payments on the visit's account for the
// section, oldest charge first.
QMap<QString, double> paidOf(const ReportData &data)
{
    // Keyed by request number and filled for every request of the fixture, cancelled ones and
    // those outside the range included. As an example, an amount of 1000 with a discount of 100 is
    // a net of 900; a fund posting of 300 leaves 600 open, so a payment of 700 on the account
    // gives this request 600 and passes 100 on to the next one.
    QMap<QString, double> paid;
    for (const ReportRequest &r : data.requests()) {
        const double net = r.amount - r.discount;
        // The fund's share is capped at the net, so a larger posting never shows as more than was
        // due.
        paid[r.requestNum] = r.paid ? net : std::min(net, r.fundPaid);
    }
    for (const testsupport::ReportPayment &pay : data.payments()) {
        QList<ReportRequest> lines;
        for (const ReportRequest &r : data.requests()) {
            // A payment belongs to one visit and one section. The report's range plays no part
            // here: an older charge outside it still takes its share first, which lowers what is
            // left for the requests listed.
            if (!r.cancelled && r.revenueId == pay.revenueId
                && data.patientOf(r).visit == pay.visit) {
                lines << r;
            }
        }
        // Oldest first decides who is settled when the money does not cover everything; charges of
        // the same moment keep the fixture's order.
        std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
            return a.transDate < b.transDate;
        });
        double left = pay.amount;
        for (const ReportRequest &r : lines) {
            // What is still open already allows for the fund and for earlier payments, since paid
            // is updated as the loop runs. A settled request takes 0, and money left after the
            // last one is dropped.
            const double take = std::min(left, r.amount - r.discount - paid[r.requestNum]);
            paid[r.requestNum] += take;
            left -= take;
        }
    }
    return paid;
}

// The settlement is worked out again from the fixture by paidOf and compared with the printed
// figures for each exam and with the five column totals, first for one radiologist and then for
// all.
TEST_P(ReportListsTest, RadiologistPatientListSettlesEachExam)
{
    const QMap<QString, double> paid = paidOf(data());
    struct Case
    {
        const char *name;
        QString doctor;
    };
    for (const Case &c :
         {Case{"one radiologist", u"DR2"_s}, Case{"every radiologist", QString()}}) {
        SCOPED_TRACE(c.name);
        SlotValues values = testsupport::rangeSlots(u"XR"_s);
        values[Value::Doctor] = c.doctor;
        const QString text = print(u"RADIOLOGISTPATIENTLIST"_s, values);
        auto shown = listed(u"XR"_s, [&](const ReportRequest &r) {
            return c.doctor.isEmpty() || r.reader == c.doctor;
        });
        // Grouped by radiologist (none first), each one's by date.
        std::stable_sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
            // The same grouping as in the pending results: no radiologist first, and the order by
            // date within each one kept by the stable sort.
            return a.reader < b.reader;
        });
        QStringList expected = {u"RADIOLOGIST PATIENT LIST"_s};
        // One total per column, in the order of figures below: amount, discount, net, settled,
        // balance. The two arrays have to keep the same order and length.
        double sums[5] = {};
        QSet<QString> kinds;
        for (const ReportRequest &r : shown) {
            const double net = r.amount - r.discount;
            const double settled = paid.value(r.requestNum);
            const double figures[5] = {r.amount, r.discount, net, settled, net - settled};
            // For a net of 900, 0 settled is None, 600 is Partial and 900 is Full. The test for
            // nothing paid comes first, so an exam discounted to a net of 0 reads None and not
            // Full.
            const QString payment = settled <= 0    ? u"None"_s
                                    : settled < net ? u"Partial"_s
                                                    : u"Full"_s;
            kinds << payment;
            // The whole row is one text, so each figure must stand beside its own request and in
            // its own column.
            QString line = r.requestNum + u' ' + data().patientOf(r).name() + u' ' + r.exam;
            for (int i = 0; i < 5; ++i) {
                line += u' ' + money(figures[i]);
                sums[i] += figures[i];
            }
            expected << line + u' ' + payment;
        }
        expected << u"Total patients: %1"_s.arg(shown.size());
        for (double sum : sums) {
            expected << money(sum);
        }
        testsupport::expectPrinted(text, expected, slipsOutside(shown, true));
        // Only the run over all radiologists is sure to meet every way of paying, so the check
        // that the fixture covers the three outcomes is made there.
        if (c.doctor.isEmpty()) {
            // The fixture pays in full, in part (a fund, a payment on the account)
            // and not at all.
            EXPECT_EQ(kinds, (QSet<QString>{u"Full"_s, u"Partial"_s, u"None"_s}));
            testsupport::expectPrinted(text,
                                       {u"No radiologist"_s, u"TAN, ROSA"_s, u"VILLA, MARCO"_s});
        }
    }
}

// The template prints one day and one kind of account, grouped by company. The slot values come
// from the labels of the daily row, as the daily dialog's rows give them, and companyOf decides
// which requests count.
TEST_P(ReportListsTest, DailySummaryListsTheDaysPatientsOfOneKindOfAccount)
{
    const reports::DailyRow &row = reports::dailyRowFor(u"DailySummaryPatientType"_s);
    struct Case
    {
        QDate day;
        QString account;
    };
    // The last case has no patient of its kind.
    const Case cases[] = {{{2026, 3, 2}, u"A"_s},
                          {{2026, 3, 2}, u"C"_s},
                          {{2026, 3, 3}, u"B"_s},
                          {{2026, 3, 4}, u"A"_s},
                          {{2026, 3, 4}, u"B"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(day(c.day) + u' ' + c.account).toStdString());
        const reports::DailyValues dv = {{u"HOSP"_s, u"Test Hospital"_s},
                                         {u"ADDR"_s, u"1 Test Street"_s},
                                         {u"REV"_s, u"XR"_s},
                                         {u"D1F"_s, day(c.day)},
                                         {u"ACCT"_s, c.account}};
        QVariantList values;
        // The order of the labels is the order of the template's slots, so values must be appended
        // in just this sequence.
        for (const QString &label : row.parameters) {
            values << reports::dailyValue(label, dv);
        }
        const QString text = testsupport::printTemplate(
            row.templateName, values, row.runner, m_dir.filePath(u"report.pdf"_s));
        // The company each request counts under, if any.
        const auto companyOf = [&](const ReportRequest &r) -> const testsupport::ReportCompany * {
            // Account B looks at the company of the fund on the request itself; A and C look at
            // the company of the patient. A request without a known company gives a null pointer
            // and is left out.
            const QString account
                = c.account == u"B"_s ? r.fundCompany : data().patientOf(r).company;
            const testsupport::ReportCompany *co = data().company(account);
            if (co == nullptr || c.account == u"B"_s) {
                return co;
            }
            // With A the company must be of class P, with C of any other class. A class P company
            // under C compares true with false and is refused.
            return (co->classId == u"P"_s) == (c.account == u"A"_s) ? co : nullptr;
        };
        QMap<QString, QList<ReportRequest>> perCompany;
        for (const ReportRequest &r : listed(u"XR"_s, [&](const ReportRequest &r) {
                 return r.transDate.date() == c.day && companyOf(r) != nullptr;
             })) {
            // The pointer can be used without a test because the filter above let through only
            // requests that have a company.
            perCompany[companyOf(r)->name] << r;
        }
        QStringList expected = {u"DAILY SUMMARY OF PATIENTS"_s, c.day.toString(u"MMMM d, yyyy"_s)};
        QList<ReportRequest> shown;
        double total = 0;
        for (auto it = perCompany.cbegin(); it != perCompany.cend(); ++it) {
            double sum = 0;
            expected << u"Company: "_s + it.key();
            for (const ReportRequest &r : it.value()) {
                expected << r.slip + u' ' + data().patientOf(r).hospNum;
                // The sums add the gross amount; discounts are not taken off, unlike the net in
                // the radiologist list.
                sum += r.amount;
                shown << r;
            }
            expected << u"Exams of %1: %2"_s.arg(it.key()).arg(it.value().size()) << money(sum);
            total += sum;
        }
        // When no request matches, no company heading is expected, but the closing line still is,
        // with 0 exams and a sum of "0.00".
        expected << u"Total exams: %1"_s.arg(shown.size()) << money(total);
        testsupport::expectPrinted(text, expected, slipsOutside(shown));
    }
}

// Covers the template that takes a Boolean slot: true asks for in-patients, kind I, and false for
// everyone else.
TEST_P(ReportListsTest, ProcedureReportCountsTheOncologyProceduresOfOneKind)
{
    struct Case
    {
        QString kind;
        bool inPatients;
    };
    const Case cases[] = {{u"All Procedures"_s, true},
                          {u"All Procedures"_s, false},
                          {u"Daily Treatment"_s, true},
                          {u"IMRT Immobilization Devices"_s, true},
                          {u"CT Simulation"_s, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.kind + (c.inPatients ? u" in"_s : u" out"_s)).toStdString());
        // The values follow the four recipes checked in the slot test: first day, last day, kind
        // of procedure and the Boolean. They are given by position, so their order matters.
        const QVariantList values = {reports::shortDate(ReportData::firstDay()),
                                     reports::shortDate(ReportData::lastDay()),
                                     c.kind,
                                     c.inPatients};
        const QString text = testsupport::printTemplate(
            u"RadOncoReport.rpt"_s, values, reports::Runner::L, m_dir.filePath(u"report.pdf"_s));
        QMap<QString, QList<ReportRequest>> perKind;
        // "All Procedures" lifts the filter on the kind; any other text must equal the request's
        // kind exactly.
        for (const ReportRequest &r : listed(u"R1"_s, [&](const ReportRequest &r) {
                 return (data().patientOf(r).kind == u"I"_s) == c.inPatients
                        && (c.kind == u"All Procedures"_s || r.kind == c.kind);
             })) {
            perKind[r.kind] << r;
        }
        QStringList expected = {u"Test Hospital"_s, u"1 Test Street"_s, u"PROCEDURE REPORT"_s};
        QList<ReportRequest> shown;
        // Only kinds that have a matching request get a group and a count line; a kind without any
        // is expected nowhere, and the total at the end is then 0.
        for (auto it = perKind.cbegin(); it != perKind.cend(); ++it) {
            for (const ReportRequest &r : it.value()) {
                expected << r.requestNum + u' ' + data().patientOf(r).hospNum;
                shown << r;
            }
            expected << u"%1: %2"_s.arg(it.key()).arg(it.value().size());
        }
        expected << u"Total procedures: %1"_s.arg(shown.size());
        testsupport::expectPrinted(text, expected, slipsOutside(shown, true));
    }
}

// TEST_P only defines the tests; GoogleTest runs them once the suite is instantiated, so without
// this line none of the above would be executed.
RIS_INSTANTIATE_DB_TEST(ReportListsTest);

} // namespace
