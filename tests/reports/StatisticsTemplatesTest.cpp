// The statistics templates (counts per exam, section, patient type, staff
// member and classification), printed through the catalogue rows that open
// them on the report data fixture with its staff, and read back from the PDF.
// Every count is recomputed here from the fixture's own records.
#include "platform/db/Connection.h"
#include "reports/ReportCatalogue.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"
#include "support/ReportDataStaff.h"
#include "support/ReportTemplateTest.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using reports::Value;
using testsupport::ReportData;
using testsupport::ReportPatient;
using testsupport::ReportRequest;
using testsupport::ReportStaff;
using testsupport::SlotValues;

namespace {

// The rows of the catalogue that open this group's templates.
const QStringList kCodes = {u"RESULTSCLASSIFICATION"_s,
                            u"STATISCALREPORTS"_s,
                            u"STATISTICALMODALITY"_s,
                            u"PROCEDURE"_s,
                            u"STATDOC"_s,
                            u"STATDOCBAXU"_s,
                            u"CENSUSV2"_s,
                            u"MONTHLY"_s,
                            u"MONTHLY_MAMMO"_s,
                            u"STATBAXU"_s,
                            u"OTHERSTATISCALREPORTS"_s,
                            u"RESULTRELEASING"_s,
                            u"ALLPROCEDUREREPORT"_s,
                            u"PERCONSULTANT"_s,
                            u"PETCTSCANREPORT"_s};

// The staff-role panel's slots: the role letter follows them.
const auto kPerUserSlots = uR"(HOSP; ADDR; "RESULTS"; D1; D2)";

// Rows whose templates no window reaches: they stay without a file.
const QStringList kLeftOut = {u"OnCallReports.rpt"_s,
                              u"CensusReport_ByRequestingPhysician.rpt"_s,
                              u"RadioWeeklyRadiologists.rpt"_s,
                              u"StatisticalReport_perRoomClass.rpt"_s,
                              u"RadioStatisticalNew.rpt"_s,
                              u"RadioStatisticalGrouped.rpt"_s,
                              u"RadioStatisticalGroupedExams.rpt"_s,
                              u"RadioStatCorvale.rpt"_s,
                              u"Radiology_efficiencyReport.rpt"_s};

QString money(double amount)
{
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

// Turns the patient's kind letter into the label the templates print. A letter other than I, E or
// C, or none at all, falls through to "Out-patient".
QString kindLabel(const ReportPatient &p)
{
    return p.kind == u"I"_s   ? u"In-patient"_s
           : p.kind == u"E"_s ? u"ER"_s
           : p.kind == u"C"_s ? u"Cash"_s
                              : u"Out-patient"_s;
}

// Counts per key, in the order of the keys.
using Counts = QMap<QString, int>;

// What a row of a table of cases counts a request under (empty: not counted).
using KeyOf = std::function<QString(const ReportRequest &)>;
struct Case
{
    const char *code; // the role letter, the sub-code
    KeyOf key;
    const char *role = ""; // the role's name, printed for its letter
};

// Calls the key function twice for a request it counts, so the function must give the same answer
// both times. An empty key leaves the request out of the counts and so out of any total made from
// them.
Counts countBy(const QList<ReportRequest> &requests, const KeyOf &key)
{
    Counts counts;
    for (const ReportRequest &r : requests) {
        if (!key(r).isEmpty()) {
            ++counts[key(r)];
        }
    }
    return counts;
}

// Adds up the values of the map; an empty map gives 0.
int total(const Counts &counts)
{
    int n = 0;
    for (const int v : counts) {
        n += v;
    }
    return n;
}

// A cross-tab's lines: the headings, each row's label, its counts in the order
// of the columns (a column without the row's requests leaves an empty cell)
// and its total, then the columns' totals and the grand total.
QStringList crossTabLines(const QList<ReportRequest> &requests,
                          const KeyOf &row,
                          const KeyOf &column,
                          bool *someCellEmpty = nullptr)
{
    // Unlike countBy, nothing is skipped here: an empty row or column key would get a line or
    // column of its own. The columns are collected over all the requests, so a category appears as
    // soon as one exam has it.
    QMap<QString, Counts> cells;
    Counts columns;
    for (const ReportRequest &r : requests) {
        ++cells[row(r)][column(r)];
        ++columns[column(r)];
    }
    QStringList lines{u"Examination "_s + columns.keys().join(u' ') + u" Total"_s};
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        QString line = it.key();
        for (const QString &c : columns.keys()) {
            // An absent column adds no text at all. With the columns Cash, ER and In-patient, an
            // exam with 2 Cash and 1 In-patient gives its name followed by "2 1 3", where 3 is the
            // row's total.
            if (it->contains(c)) {
                line += u' ' + QString::number(it->value(c));
            }
        }
        lines << line + u' ' + QString::number(total(*it));
        // A row's columns are a subset of all the columns, so a smaller size means at least one
        // empty cell. The flag is raised here but not lowered, so the caller must start it at
        // false.
        if (someCellEmpty && it->size() < columns.size()) {
            *someCellEmpty = true;
        }
    }
    QString totals = u"Total"_s;
    for (const int n : columns) {
        totals += u' ' + QString::number(n);
    }
    // Each request adds one to exactly one column, so the number of requests equals the sum of the
    // column totals.
    return lines << totals + u' ' + QString::number(requests.size());
}

// Adds the staff records to the report data of the base fixture. The tests print a template,
// recompute its figures from these records and compare the two, so a change to the fixture's data
// moves the expected lines with it, apart from the few counts that tests state as plain numbers.
class StatisticsTemplatesTest : public testsupport::ReportTemplateTest
{
protected:
    void SetUp() override
    {
        ReportTemplateTest::SetUp();
        // The staff is built from the open database and the base's data, so it can be made only
        // after the base SetUp; the optional puts off its construction until then.
        m_staff.emplace(db(), *m_data);
    }

    void TearDown() override
    {
        // Dropped before the base TearDown, in reverse order of creation, while the database and
        // data it was built from are still there.
        m_staff.reset();
        ReportTemplateTest::TearDown();
    }

    // Valid between SetUp and TearDown; outside that span the optional is empty and must not be
    // dereferenced.
    const ReportStaff &staff() const { return *m_staff; }

    // The exams a statistic counts: in the range, none cancelled.
    QList<ReportRequest> counted(const QString &revenueId,
                                 const std::function<bool(const ReportRequest &)> &keep = {}) const
    {
        // The default keep is an empty function, and calling that would throw, so it is tested
        // first. Callers pass an empty revenueId where a report covers every section.
        return data().inRange(revenueId, [&keep](const ReportRequest &r) {
            return !r.cancelled && (!keep || keep(r));
        });
    }

    // "CODE LAST, FIRST n" for each staff member, in the order of the names,
    // and the total.
    QStringList staffLines(const Counts &perCode) const
    {
        // Keyed by name and then code, so the lines come out in name order and two people with the
        // same name still keep a line each.
        QMap<QString, QString> byName;
        for (auto it = perCode.cbegin(); it != perCode.cend(); ++it) {
            // The two texts are filled in by one call, so a percent sign in a name is not taken
            // for a place marker; the count then takes the remaining %3.
            byName.insert(staff().nameOf(it.key()) + u'|' + it.key(),
                          u"%1 %2 %3"_s.arg(it.key(), staff().nameOf(it.key())).arg(it.value()));
        }
        // Returns the staff lines alone. The wording of the total differs between reports, so each
        // caller appends its own.
        return byName.values();
    }

    std::optional<ReportStaff> m_staff;
};

TEST_P(StatisticsTemplatesTest, EveryTemplateTakesTheSlotsOfEachRowThatOpensIt)
{
    for (const QString &code : kCodes) {
        // A code missing from the catalogue ends the test here, since the entry is dereferenced on
        // the next line. Each variant of a row is checked against the template it names, as one
        // row can open several.
        const reports::Entry *entry = reports::findEntry(code);
        ASSERT_NE(entry, nullptr) << code.toStdString();
        for (const reports::Variant &variant : entry->variants) {
            SCOPED_TRACE(code.toStdString());
            testsupport::expectSlotsMatch(variant.templateName, variant);
        }
    }
    // The staff-role panel passes the role letter after its five slots; the
    // rad-onco dialog passes the procedure kind after its five.
    reports::Variant perUser;
    // EMPTY takes the place of the role letter: what is checked is the number and kind of the
    // slots, and the real letter is appended when the template is printed.
    perUser.parameters = reports::parseRecipes(QString::fromUtf16(kPerUserSlots) + u"; EMPTY"_s);
    testsupport::expectSlotsMatch(u"StatisticalSummaryPerUser.rpt"_s, perUser);
    reports::Variant radOnco;
    radOnco.parameters = reports::parseRecipes(uR"(HOSP; ADDR; ""; D1F; D2F; EMPTY)"_s);
    testsupport::expectSlotsMatch(u"RadOncoReportStatistical.rpt"_s, radOnco);
    // These names must stay absent from the program's Reports folder. Whoever adds one of the
    // files has to take its name off kLeftOut and cover the template with a test.
    for (const QString &name : kLeftOut) {
        EXPECT_FALSE(QFile::exists(QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(name)))
            << name.toStdString();
    }
}

// Each role letter counts the results of the range (every section) of one
// staff member; the clerk both enters requests and types results, a
// technologist also enters requests, and a radiologist is the resident of
// results another reads.
TEST_P(StatisticsTemplatesTest, PerUserCountsTheResultsOfEachStaffMemberOfTheRole)
{
    const ReportStaff &s = staff();
    const Case cases[] = {
        {"A", [](const ReportRequest &r) { return r.reader; }, "Consultant"},
        {"B", [&s](const ReportRequest &r) { return s.residentOf(r); }, "Resident"},
        {"C", [](const ReportRequest &r) { return r.tech; }, "Technologist"},
        {"D", [&s](const ReportRequest &r) { return s.typistOf(r); }, "Typist"},
        {"E", [&s](const ReportRequest &r) { return s.receptionistOf(r); }, "Receptionist"},
        {"F", [](const ReportRequest &r) { return r.requestDoctor; }, "Referrals"},
    };
    // The same slot list that the slot check uses supplies the first five values here, so the two
    // tests cannot drift apart.
    const QList<reports::Recipe> recipes = reports::parseRecipes(QString::fromUtf16(kPerUserSlots));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        QVariantList values = testsupport::slotValues(recipes, testsupport::rangeSlots(u"XR"_s));
        // The letter goes last, after the five slots, because the parameters are passed by
        // position.
        values << QString::fromLatin1(c.code);
        const QString text = testsupport::printTemplate(
            u"StatisticalSummaryPerUser.rpt"_s, values, reports::Runner::P, pdf());
        // No section is given, although the slots are made for XR: none of the five slots names a
        // section, so the results of all sections count.
        const Counts perMember = countBy(counted({}, &ReportStaff::hasResult), c.key);
        ASSERT_FALSE(perMember.isEmpty());
        // The role by the name its option on the role panel carries.
        QStringList expected = {u"Test Hospital"_s,
                                u"STATISTICAL SUMMARY PER USER"_s,
                                u"Role: "_s + QString::fromLatin1(c.role)};
        expected << staffLines(perMember) << u"Total results: %1"_s.arg(total(perMember));
        // The last list holds texts that must not be printed: the heading has to show the role's
        // name, not its bare letter.
        testsupport::expectPrinted(text, expected, {u"Role "_s + QString::fromLatin1(c.code)});
        // Nobody of another role only.
        for (const QString &other : {u"CLERK1"_s, u"TECH1"_s, u"TYPIST1"_s, u"DR1"_s}) {
            // Someone who also holds this role is passed over; CLERK1, for instance, may be
            // counted as both receptionist and typist. The space after the code keeps DR1 from
            // matching a longer code such as DR10.
            if (!perMember.contains(other)) {
                EXPECT_FALSE(text.contains(other + u' ')) << other.toStdString();
            }
        }
    }
}

// The sub-codes of the staff report: the requests of the section each staff
// member of the kind handled.
TEST_P(StatisticsTemplatesTest, OtherStatisticsCountTheRequestsEachStaffMemberHandled)
{
    const ReportStaff &s = staff();
    const Case cases[] = {
        {"1", [&s](const ReportRequest &r) { return s.receptionistOf(r); }},
        {"2", [](const ReportRequest &r) { return r.tech; }},
        {"3",
         [&s](const ReportRequest &r) {
             // The empty key makes countBy drop a request that has no result yet, so a resident is
             // credited for results alone. Sub-codes 1 and 2 have no such condition, and 4 counts
             // a reader just for requests with status V.
             return ReportStaff::hasResult(r) ? s.residentOf(r) : QString();
         }},
        {"4", [](const ReportRequest &r) { return r.status == u"V"_s ? r.reader : QString(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        SlotValues values = testsupport::rangeSlots(u"XR"_s);
        values[Value::Sub] = QString::fromLatin1(c.code);
        const QString text = print(u"OTHERSTATISCALREPORTS"_s, values);
        // Here the section does matter, unlike in the per-user summary: requests of other sections
        // stay out of both the lines and the total.
        const Counts perMember = countBy(counted(u"XR"_s), c.key);
        ASSERT_FALSE(perMember.isEmpty());
        QStringList expected = {u"X-Ray STATISTICAL REPORT PER STAFF"_s};
        expected << staffLines(perMember) << u"Total requests: %1"_s.arg(total(perMember));
        testsupport::expectPrinted(text, expected);
    }
}

TEST_P(StatisticsTemplatesTest, ResultsCountedByClassification)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    const QString text = print(u"RESULTSCLASSIFICATION"_s, values);
    const Counts perClass
        = countBy(counted(u"XR"_s, &ReportStaff::hasResult), [this](const ReportRequest &r) {
              // An empty classification is renamed rather than left empty, because countBy would
              // otherwise drop the result and the total would fall short of the number of results.
              const QString c = staff().classificationOf(r);
              return c.isEmpty() ? u"Unclassified"_s : c;
          });
    QStringList expected{u"RESULTS BY CLASSIFICATION"_s};
    for (auto it = perClass.cbegin(); it != perClass.cend(); ++it) {
        expected << u"%1 %2"_s.arg(it.key()).arg(it.value());
    }
    expected << u"Total results: %1"_s.arg(total(perClass));
    // A pending request's classification ("B" of XR0004 only) is no result's.
    testsupport::expectPrinted(text, expected);
    // States the count as a number, independent of the printed text: if the pending request were
    // counted as well, it would be 2.
    EXPECT_EQ(perClass.value(u"B"_s), 1);
}

// The cross-tab of exams by category: each exam's row holds its counts in the
// order of the categories (a category without the exam's rows leaves its
// cell empty) and its total; the last row the categories' totals.
TEST_P(StatisticsTemplatesTest, CrossTabOfExamsByCategory)
{
    const ReportData &d = data();
    const ReportStaff &s = staff();
    const Case cases[] = {
        {"1", [&d](const ReportRequest &r) { return kindLabel(d.patientOf(r)); }},
        {"2",
         [&d, &s](const ReportRequest &r) {
             // Any class other than P or S, including none, is gathered under "Not classified", so
             // the columns still add up to all the exams.
             const QString c = s.patientClassOf(d.patientOf(r));
             return c == u"P"_s ? u"Pay"_s : c == u"S"_s ? u"Service"_s : u"Not classified"_s;
         }},
        {"3",
         [&d](const ReportRequest &r) {
             // Tested first, so a request with a fund payment counts as "Sponsor Fund" even when
             // its patient belongs to a company. Without one, no company means "Personal", a
             // company of class P "HMO" and any other "Company".
             if (r.fundPaid > 0) {
                 return u"Sponsor Fund"_s;
             }
             const auto *company = d.company(d.patientOf(r).company);
             return !company ? u"Personal"_s : company->classId == u"P" ? u"HMO"_s : u"Company"_s;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        SlotValues values = testsupport::rangeSlots(u"XR"_s);
        values[Value::Sub] = QString::fromLatin1(c.code);
        const QString text = print(u"STATISCALREPORTS"_s, values);
        // Guards the test data: with fewer than three categories the order of the columns would
        // hardly be tested.
        ASSERT_GT(countBy(counted(u"XR"_s), c.key).size(), 2);
        bool someCellEmpty = false;
        // Receives the same column key that was counted above, and reports through the flag
        // whether a row lacks a category.
        const QStringList lines = crossTabLines(
            counted(u"XR"_s), [](const ReportRequest &r) { return r.exam; }, c.key, &someCellEmpty);
        // Some exam lacks some category: an empty cell, not a zero.
        EXPECT_TRUE(someCellEmpty);
        testsupport::expectPrinted(
            text, QStringList{u"X-Ray STATISTICAL REPORT"_s} + lines, {u"CT BRAIN"_s});
    }
}

// A range without exams still prints the page and the table's headings.
TEST_P(StatisticsTemplatesTest, CrossTabOfAnEmptyRangePrintsItsHeadings)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    values[Value::Sub] = u"1"_s;
    // The two dates replace those from rangeSlots with days on which the fixture has no exams.
    // With no categories to show, the heading shrinks to "Examination Total" and the last line to
    // "Total 0".
    values[Value::D1] = u"01/05/2026"_s;
    values[Value::D2] = u"01/06/2026"_s;
    const QString text = print(u"STATISCALREPORTS"_s, values);
    testsupport::expectPrinted(text,
                               {u"Test Hospital"_s,
                                u"X-Ray STATISTICAL REPORT"_s,
                                u"01/05/2026 - 01/06/2026"_s,
                                u"Examination Total"_s,
                                u"Total 0"_s,
                                u"Page 1 of 1"_s});
}

TEST_P(StatisticsTemplatesTest, PerModalityCountsAndRevenueOfEverySection)
{
    const QString text = print(u"STATISTICALMODALITY"_s, testsupport::rangeSlots(u"XR"_s));
    QMap<QString, std::pair<int, double>> perSection;
    int exams = 0;
    double revenue = 0;
    // The slots are made for XR, but the report spans every section, so the requests are taken
    // without a section filter.
    for (const ReportRequest &r : counted({})) {
        // The map is keyed by the printed label, not by the id, so its order is that of the
        // labels. A section other than XR and CT appears under its own id.
        const QString name = r.revenueId == u"XR"_s   ? u"XRAY"_s
                             : r.revenueId == u"CT"_s ? u"CTSCAN"_s
                                                      : r.revenueId;
        ++perSection[name].first;
        perSection[name].second += r.amount;
        ++exams;
        revenue += r.amount;
    }
    // Makes sure the data covers a section beyond XR and CT, so the fallback label is tested too.
    ASSERT_EQ(perSection.size(), 3);
    QStringList expected{u"STATISTICAL SUMMARY REPORT PER MODALITY"_s};
    for (auto it = perSection.cbegin(); it != perSection.cend(); ++it) {
        expected << u"%1 %2 %3"_s.arg(it.key()).arg(it->first).arg(money(it->second));
    }
    expected << u"Total exams: %1"_s.arg(exams) << money(revenue);
    testsupport::expectPrinted(text, expected);
}

TEST_P(StatisticsTemplatesTest, ProcedureCountsInAndOutPatientsApart)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    values[Value::Title] = u"X-Ray"_s; // the section's name, as the row makes it
    const QString text = print(u"PROCEDURE"_s, values);
    QMap<QString, std::pair<int, int>> perExam;
    int in = 0;
    int out = 0;
    for (const ReportRequest &r : counted(u"XR"_s)) {
        const bool inPatient = data().patientOf(r).kind == u"I"_s;
        (inPatient ? perExam[r.exam].first : perExam[r.exam].second) += 1;
        (inPatient ? in : out) += 1;
    }
    QStringList expected{u"X-Ray PROCEDURE REPORT"_s};
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
        // An exam with 2 in-patients and 3 others gives its name followed by "2 3 5".
        expected << u"%1 %2 %3 %4"_s.arg(it.key())
                        .arg(it->first)
                        .arg(it->second)
                        .arg(it->first + it->second);
    }
    expected << u"Total exams: %1"_s.arg(in + out) << u"%1 %2 %3"_s.arg(in).arg(out).arg(in + out);
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s});
}

TEST_P(StatisticsTemplatesTest, ReferringDoctorsExamsAndAmounts)
{
    // Both rows are held to the same expected lines, so a template or slot changed for one of them
    // must keep the other's figures.
    for (const QString &code : {u"STATDOC"_s, u"STATDOCBAXU"_s}) {
        SCOPED_TRACE(code.toStdString());
        const QString text = print(code, testsupport::rangeSlots(u"CT"_s));
        QMap<QString, std::pair<int, double>> perDoctor;
        double sum = 0;
        for (const ReportRequest &r : counted(u"CT"_s)) {
            // Indexing creates a missing doctor's entry with zero count and amount, so no
            // first-time case is needed.
            ++perDoctor[r.requestDoctor].first;
            perDoctor[r.requestDoctor].second += r.amount;
            sum += r.amount;
        }
        QStringList expected{u"CT-Scan STATISTICAL REPORT BY REFERRING DOCTOR"_s};
        for (auto it = perDoctor.cbegin(); it != perDoctor.cend(); ++it) {
            // The doctor found is used without a null check, so each CT request counted must name
            // a referring doctor the fixture knows.
            expected << u"%1 %2 %3 %4"_s.arg(it.key(), data().doctor(it.key())->name())
                            .arg(it->first)
                            .arg(money(it->second));
        }
        expected << u"Total exams: %1"_s.arg(counted(u"CT"_s).size()) << money(sum);
        testsupport::expectPrinted(text, expected, {u"CHEST PA"_s});
    }
}

// The counts per exam and patient type of the census, diagnostic and
// all-procedure reports: the cross-tab's rows and totals.
TEST_P(StatisticsTemplatesTest, ExamsCountedPerPatientType)
{
    const auto exam = [](const ReportRequest &r) { return r.exam; };
    const auto kind = [this](const ReportRequest &r) { return kindLabel(data().patientOf(r)); };
    for (const QString &code :
         {u"CENSUSV2"_s, u"MONTHLY"_s, u"MONTHLY_MAMMO"_s, u"ALLPROCEDUREREPORT"_s}) {
        SCOPED_TRACE(code.toStdString());
        const QString text = print(code, testsupport::rangeSlots(u"XR"_s));
        QStringList expected{u"Test Hospital"_s};
        // This report prints a plain list of exams and a total as well as the cross-tab; the other
        // three have the cross-tab alone.
        if (code == u"ALLPROCEDUREREPORT"_s) {
            const Counts perExam = countBy(counted(u"XR"_s), exam);
            for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
                expected << u"%1: %2"_s.arg(it.key()).arg(it.value());
            }
            expected << u"Total procedures: %1"_s.arg(counted(u"XR"_s).size());
        }
        // The shared lines take exams as rows and patient types as columns, so a change to
        // crossTabLines affects these four reports and the cross-tab by category together.
        expected << crossTabLines(counted(u"XR"_s), exam, kind);
        testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s, u"XR0007"_s});
    }
}

TEST_P(StatisticsTemplatesTest, CountsAndAmountsPerExamAndPatientType)
{
    const QString text = print(u"STATBAXU"_s, testsupport::rangeSlots(u"XR"_s));
    QMap<QString, QMap<QString, std::pair<int, double>>> perExam;
    double sum = 0;
    for (const ReportRequest &r : counted(u"XR"_s)) {
        // The reference stays good for the two updates below because nothing is inserted into the
        // map while it is in use.
        auto &cell = perExam[r.exam][kindLabel(data().patientOf(r))];
        ++cell.first;
        cell.second += r.amount;
        sum += r.amount;
    }
    QStringList expected{u"X-Ray STATISTICAL REPORT"_s};
    for (auto exam = perExam.cbegin(); exam != perExam.cend(); ++exam) {
        // Each exam opens with its name, then gives a line per patient type that has requests,
        // then its own total. Types without requests get no line.
        expected << exam.key();
        int n = 0;
        double amount = 0;
        for (auto kind = exam->cbegin(); kind != exam->cend(); ++kind) {
            expected << u"%1 %2 %3"_s.arg(kind.key()).arg(kind->first).arg(money(kind->second));
            n += kind->first;
            amount += kind->second;
        }
        expected << u"Total %1: %2"_s.arg(exam.key()).arg(n) << money(amount);
    }
    // The grand count comes from the requests rather than from adding up the exams, so it also
    // checks that no exam was lost in the grouping.
    expected << u"Total exams: %1"_s.arg(counted(u"XR"_s).size()) << money(sum);
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s});
}

// The releases of the section's results, per user who released them and per
// day; another section's release is not the section's.
TEST_P(StatisticsTemplatesTest, ReleasesPerUserAndDay)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    values[Value::Form] = u"XRAY"_s;
    const QString text = print(u"RESULTRELEASING"_s, values);
    QMap<QString, Counts> perUser;
    int all = 0;
    for (const auto &release : staff().releases()) {
        // The section is told from the start of the request number, so this relies on the fixture
        // numbering its X-Ray requests with XR.
        if (release.requestNum.startsWith(u"XR"_s)) {
            // The days are sorted as text. Month before day gives the right order within one year,
            // but releases from two different years would come out mixed.
            ++perUser[staff().nameOf(release.by)][release.when.toString(u"MM/dd/yyyy"_s)];
            ++all;
        }
    }
    // One user and two days are what the fixture must supply. This check also makes sure that
    // first() on the next line is not called on an empty map.
    ASSERT_EQ(perUser.size(), 1);
    ASSERT_EQ(perUser.first().size(), 2);
    QStringList expected{u"XRAY RELEASED RESULTS PER USER"_s};
    for (auto user = perUser.cbegin(); user != perUser.cend(); ++user) {
        expected << user.key();
        for (auto day = user->cbegin(); day != user->cend(); ++day) {
            expected << u"%1 %2"_s.arg(day.key()).arg(day.value());
        }
        expected << u"Released by %1: %2"_s.arg(user.key()).arg(total(*user));
    }
    expected << u"Total results released: %1"_s.arg(all);
    testsupport::expectPrinted(text, expected, {staff().nameOf(u"TYPIST1"_s)});
}

TEST_P(StatisticsTemplatesTest, ReadingsPerConsultantAndExam)
{
    const QString text = print(u"PERCONSULTANT"_s, testsupport::rangeSlots(u"XR"_s));
    QMap<QString, Counts> perConsultant;
    for (const ReportRequest &r : counted(u"XR"_s, &ReportStaff::hasResult)) {
        // Pending requests are filtered out before this point. Each one left must have a reader
        // the fixture knows, as the doctor found is used unchecked.
        ++perConsultant[data().doctor(r.reader)->name()][r.exam];
    }
    QStringList expected{u"STATISTICS PER CONSULTANT"_s};
    int all = 0;
    for (auto doc = perConsultant.cbegin(); doc != perConsultant.cend(); ++doc) {
        expected << doc.key();
        for (auto exam = doc->cbegin(); exam != doc->cend(); ++exam) {
            expected << u"%1 %2"_s.arg(exam.key()).arg(exam.value());
        }
        expected << u"Readings of %1: %2"_s.arg(doc.key()).arg(total(*doc));
        // The grand total is built from the consultants' subtotals, so it agrees with the lines
        // above it by construction.
        all += total(*doc);
    }
    expected << u"Total readings: %1"_s.arg(all);
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s});
}

TEST_P(StatisticsTemplatesTest, PetCtProceduresPerExam)
{
    const QString text = print(u"PETCTSCANREPORT"_s, testsupport::rangeSlots(u"CT"_s));
    // The exam is the key, so the expected lines follow the alphabetical order of the exam names.
    const Counts perExam = countBy(counted(u"CT"_s), [](const ReportRequest &r) { return r.exam; });
    QStringList expected{u"PET/CT PROCEDURE REPORT"_s};
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
        expected << u"%1 %2"_s.arg(it.key()).arg(it.value());
    }
    expected << u"Total procedures: %1"_s.arg(total(perExam));
    testsupport::expectPrinted(text, expected, {u"CHEST PA"_s});
}

TEST_P(StatisticsTemplatesTest, RadOncoProceduresPerKindInAndOut)
{
    for (const QString &kind : {u"All Procedures"_s, u"Daily Treatment"_s}) {
        SCOPED_TRACE(kind.toStdString());
        // The values are given by position in the order the slot check uses for this template:
        // five slots, then the procedure kind. The template is printed directly, not through a
        // catalogue row.
        const QVariantList values{u"Test Hospital"_s,
                                  u"1 Test Street"_s,
                                  QString(),
                                  ReportData::firstDay().toString(u"MM/dd/yyyy"_s),
                                  ReportData::lastDay().toString(u"MM/dd/yyyy"_s),
                                  kind};
        const QString text = testsupport::printTemplate(
            u"RadOncoReportStatistical.rpt"_s, values, reports::Runner::L, pdf());
        QMap<QString, std::pair<int, int>> perKind;
        int all = 0;
        for (const ReportRequest &r : counted(u"R1"_s)) {
            // "All Procedures" switches the filter off; any other text must equal the request's
            // kind exactly.
            if (kind != u"All Procedures"_s && r.kind != kind) {
                continue;
            }
            // Two different kinds meet here: the request's kind names the procedure and groups the
            // lines, while the patient's kind decides between the in and out counts.
            const bool in = data().patientOf(r).kind == u"I"_s;
            (in ? perKind[r.kind].first : perKind[r.kind].second) += 1;
            ++all;
        }
        QStringList expected{u"RAD ONCO STATISTICAL REPORT"_s};
        for (auto it = perKind.cbegin(); it != perKind.cend(); ++it) {
            expected << u"%1 %2 %3 %4"_s.arg(it.key())
                            .arg(it->first)
                            .arg(it->second)
                            .arg(it->first + it->second);
        }
        expected << u"Total procedures: %1"_s.arg(all);
        QStringList absent{u"CHEST PA"_s};
        // When a single procedure is asked for, another one must vanish from the print, which
        // shows that the template applies the filter itself.
        if (kind != u"All Procedures"_s) {
            absent << u"CT Simulation"_s;
        }
        testsupport::expectPrinted(text, expected, absent);
    }
}

// The cases above take a parameter, so none of them would run without being instantiated here.
RIS_INSTANTIATE_DB_TEST(StatisticsTemplatesTest);

} // namespace
