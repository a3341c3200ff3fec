// The worklist's query run against a few requests of two sections: which rows
// each combination of filters, switches and sections returns, hostile typed text
// matching only itself, and the texts of a listed row.
#include "worklist/WorklistQuery.h"

#include "platform/db/Connection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;
using worklist::Filters;
using worklist::Options;

namespace {

// Every relative date in these tests starts from this fixed day, so results don't move with the
// real clock. The cell tests expect it to print as 03/09/2026, which makes it 9 March 2026.
const QDate kPinnedDay = testsupport::kPinnedNow.date();
const QDate kYesterday = kPinnedDay.addDays(-1);
// Lies well before the other two days, so a row dated here shows up only when the date range is
// widened or lifted.
const QDate kOld(2026, 2, 1);

QDateTime at(const QDate &d, int hour)
{
    return QDateTime(d, QTime(hour, 0));
}

// Parameterised fixture: each TEST_P starts from the rows written in SetUp, so an expected list
// anywhere below depends on them. Changing a name, status, doctor or date here can change the
// answer of many cases at once.
class WorklistQueryTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because everything after it writes through db().
        DbTest::SetUp();
        // P4 is registered as a section but gets no request or result table of its own, unlike XR
        // and CT. It exercises the path where the query has to read the shared tables for one
        // ticked section while reading separate ones for another.
        testsupport::SectionRow pet;
        pet.revenueId = u"P4"_s;
        pet.gtype = 9;
        pet.form = u"PET"_s;
        pet.sectionName = u"PET SCAN"_s;
        pet.suffix = u"P"_s;
        testsupport::Fixture(db())
            .standardSection(u"XRAY"_s)
            .standardSection(u"CTSCAN"_s)
            .section(pet);
        // A section without tables of its own keeps its requests in the shared ones.
        db().execute(u"INSERT INTO radiology.tbrequestmaster (RequestNum, RevenueID, TransDate,"
                     u" LastName, FirstName, HospNum, IdNum, ItemID, Status)"
                     u" VALUES ('P41', 'P4', ?, 'Santos', 'Rey', 'H1', 'V1B', 'P401', 'V')"_s,
                     {at(kPinnedDay, 9)});
        // The matching result goes to the shared result table under the same RequestNum and
        // RevenueID. Its text holds "Fracture", so the result-text search has something to find in
        // P4 as well.
        db().execute(u"INSERT INTO radiology.tbResultMaster (RequestNum, RevenueID, Status,"
                     u" VerifyDate, InterpretationText) VALUES ('P41', 'P4', 'V', ?,"
                     u" 'Fracture healing')"_s,
                     {at(kPinnedDay, 10)});
        // clang-format off
        request(u"XR1"_s, u"XR"_s, at(kPinnedDay, 8), u"Dela Cruz"_s, u"Juan"_s, u"H1"_s, u"V1B"_s,
                u"XR01"_s, u"CHEST PA"_s, u"X"_s,
                {{u"isStat"_s, u"1"_s}, {u"EmailResult"_s, u"1"_s}, {u"RequestDoctorCode"_s, u"D9"_s}});
        // XR2 and XR6 share exam XR02, so a filter or supply tag on that exam must affect both
        // rows.
        request(u"XR2"_s, u"XR"_s, at(kPinnedDay, 9), u"Santos"_s, u"Maria"_s, u"H2"_s, u"1002"_s,
                u"XR02"_s, u"SKULL AP"_s, u"Y"_s, {});
        // Requested yesterday but verified today (see its result below), which separates a filter
        // on the request date from one on the verification date. Its XrayNum 1003 is no row's
        // IdNum, so a search for 1003 succeeds only through the X-ray number.
        request(u"XR3"_s, u"XR"_s, at(kYesterday, 9), u"Santos"_s, u"Pedro"_s, u"H3"_s, u"V3B"_s,
                u"XR01"_s, u"CHEST PA"_s, u"V"_s,
                {{u"EmailResult"_s, u"1"_s}, {u"XrayNum"_s, u"1003"_s}});
        // The underscore in the last name is deliberate data: typing "Santos_" must find this row
        // and not Santosa, which an SQL wildcard would also match.
        request(u"XR4"_s, u"XR"_s, at(kYesterday, 10), u"Santos_Reyes"_s, u"Ana"_s, u"H4"_s,
                u"V4B"_s, u"XR03"_s, u"HAND"_s, u"V"_s, {});
        request(u"XR5"_s, u"XR"_s, at(kOld, 11), u"Santosa"_s, u"Lia"_s, u"H5"_s, u"V5B"_s,
                u"XR01"_s, u"CHEST PA"_s, u"V"_s,
                {{u"EmailResult"_s, u"1"_s}, {u"RequestDoctorCode"_s, u"D1"_s}});
        // The status column says X like a pending request, yet swfin is C. The status cases expect
        // this row under "R" and not under "X", so the status column alone does not decide the
        // group.
        request(u"XR6"_s, u"XR"_s, at(kPinnedDay, 10), u"Reyes"_s, u"Jose"_s, u"H6"_s, u"1006"_s,
                u"XR02"_s, u"SKULL AP"_s, u"X"_s, {{u"swfin"_s, u"C"_s}, {u"isPeme"_s, u"1"_s}});
        // Pending, with an exam start and an ongoing mark. It is listed as pending by default, as
        // under way when timing is on, and its status reads ONGOING when that option is on.
        request(u"XR7"_s, u"XR"_s, at(kPinnedDay, 11), u"Reyes"_s, u"Ana"_s, u"H1"_s, u"V7B"_s,
                u"SUP1"_s, u"CONTRAST"_s, u"X"_s,
                {{u"resident"_s, u"R1"_s}, {u"isResultOngoing"_s, u"E7"_s},
                 {u"ExamStart"_s, at(kPinnedDay, 11)}});
        // A film charged with the exams as a supply line: never listed.
        request(u"XR8"_s, u"XR"_s, at(kPinnedDay, 10), u"Reyes"_s, u"Ana"_s, u"H1"_s, u"V7B"_s,
                u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"X"_s, {{u"issupply"_s, u"1"_s}});
        request(u"CT1"_s, u"CT"_s, at(kPinnedDay, 8), u"Dela Cruz"_s, u"Juan"_s, u"H1"_s, u"V1B"_s,
                u"CT01"_s, u"CT BRAIN"_s, u"V"_s, {});
        // The ñ checks both that case folding reaches beyond ASCII and that an accented letter is
        // not treated as its plain form.
        request(u"CT2"_s, u"CT"_s, at(kPinnedDay, 9), u"Nuñez"_s, u"Tess"_s, u"H8"_s, u"V8B"_s,
                u"CT02"_s, u"CT CHEST"_s, u"Y"_s, {});
        // XR1, XR6 and XR7 get no result row, so the query must still list requests that have
        // none. D1 is reader of XR2, XR3 and CT2 but second co-radiologist of XR4, and D2 is
        // reader of XR4 and CT1 but first co-radiologist of XR3; the doctor cases rely on these
        // roles staying apart.
        result(u"XR2"_s, u"XR"_s, u"Y"_s, {}, {}, u"D1"_s, {}, {}, u"Fracture of the skull"_s, at(kPinnedDay, 12));
        result(u"XR3"_s, u"XR"_s, u"V"_s, at(kPinnedDay, 8), {}, u"D1"_s, u"D2"_s, {}, u"Clear lungs"_s, at(kPinnedDay, 8));
        result(u"XR4"_s, u"XR"_s, u"V"_s, at(kYesterday, 12), u"1"_s, u"D2"_s, {}, u"D1"_s, u"100% normal"_s, at(kYesterday, 12));
        result(u"XR5"_s, u"XR"_s, u"V"_s, at(kOld, 13), u"2"_s, u"D3"_s, {}, {}, u"Normal study"_s, at(kOld, 13));
        result(u"CT1"_s, u"CT"_s, u"V"_s, at(kPinnedDay, 9), {}, u"D2"_s, {}, {}, u"Fracture of the skull base"_s, at(kPinnedDay, 9));
        result(u"CT2"_s, u"CT"_s, u"Y"_s, {}, {}, u"D1"_s, {}, {}, u"Normal"_s, at(kPinnedDay, 10));
        // clang-format on
    }

    // Writes one request into the section's own table, so it works for XR and CT but not for P4.
    // Middle name, birth date and sex are the same for each row; the cell test relies on the "M"
    // and on the birth date of 20 May 1980.
    void request(const QString &num,
                 const QString &section,
                 const QDateTime &when,
                 const QString &last,
                 const QString &first,
                 const QString &hospNum,
                 const QString &idNum,
                 const QString &item,
                 const QString &description,
                 const QString &status,
                 const QList<std::pair<QString, QVariant>> &more)
    {
        QString columns = u"RequestNum, RevenueID, TransDate, LastName, FirstName, MiddleName,"
                          u" HospNum, IdNum, ItemID, Description, Status, Birthdate, Sex"_s;
        QVariantList values = {num,
                               section,
                               when,
                               last,
                               first,
                               u"M"_s,
                               hospNum,
                               idNum,
                               item,
                               description,
                               status,
                               QDateTime(QDate(1980, 5, 20), QTime(0, 0)),
                               u"F"_s};
        // Column name and value are appended in the same step, which keeps the two lists in the
        // same order; the optional columns come after the fixed ones in both.
        for (const auto &[column, value] : more) {
            columns += u", "_s + column;
            values.append(value);
        }
        // One placeholder is made per value, counted after the optional ones were added, so the
        // statement fits whatever the caller passed. Values are bound, while table and column
        // names are joined into the SQL because they can't be bound.
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i) {
            marks.append(u"?"_s);
        }
        db().execute(u"INSERT INTO radiology.tb"_s + section + u"Request ("_s + columns
                         + u") VALUES ("_s + marks.join(u", "_s) + u')',
                     values);
    }

    // Writes the result belonging to a request already made with the same number and section.
    // Arguments given as {} become empty QVariants, which is how a row has no verification date,
    // release mark or co-radiologist.
    void result(const QString &num,
                const QString &section,
                const QString &status,
                const QVariant &verified,
                const QVariant &released,
                const QVariant &rad,
                const QVariant &co1,
                const QVariant &co2,
                const QString &text,
                const QDateTime &resultDate)
    {
        // The same report is stored twice: wrapped in rich-text code in Interpretation and as bare
        // text in InterpretationText. The search for "rtf1" depends on this, because that word
        // exists in the first column and not in the second.
        db().execute(
            u"INSERT INTO radiology.tb"_s + section
                + u"Result (RequestNum, RevenueID, Status, VerifyDate, isReleased, RadCode,"
                  u" CoRadiologist1, CoRadiologist2, Interpretation, InterpretationText,"
                  u" ResultDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {num,
             section,
             status,
             verified,
             released,
             rad,
             co1,
             co2,
             QString(u"{\\rtf1\\ansi\\b "_s + text + u"\\b0\\par}"_s),
             text,
             resultDate});
    }

    // The rows of the statement over the sections' own tables, which must be
    // those of the same statement over the request list of every section.
    QStringList listed(Filters f, const Options &o)
    {
        // Runs the statement for the given filters and returns the request numbers. Duplicates are
        // kept, so a join that returned a request twice would fail the comparison.
        const auto numbers = [&](const Filters &g) {
            const auto st = worklist::listStatement(g, o);
            QStringList nums;
            for (const auto &r : db().select(st.sql, st.args)) {
                nums.append(r[u"RequestNum"_s].toText());
            }
            // Sorting removes the query's own order, so these lists check which rows come back and
            // not their sequence. Expected lists must therefore be written in text order: CT
            // before P4 before XR.
            nums.sort();
            return nums;
        };
        // The first run uses the filters as the caller passed them, without section tables;
        // filling f.tables afterwards switches the second run to the sections' own tables. The
        // filters are a copy, so the caller can reuse its own for another call.
        const QStringList overList = numbers(f);
        f.tables = worklist::sectionTablesOf(db(), f.sections);
        const QStringList overTables = numbers(f);
        EXPECT_EQ(overTables, overList);
        return overTables;
    }
};

// Both ends of the range are the same day and count as included: the rows at 8:00 to 11:00 on that
// day are expected back.
Filters today(const QStringList &sections = {u"XR"_s})
{
    Filters f;
    f.sections = sections;
    f.startDate = kPinnedDay;
    f.endDate = kPinnedDay;
    return f;
}

// Starts from today() and lifts the date restriction, so a case built on it is narrowed just by
// the filter it sets. The start and end dates stay stored, and clearing allDates later brings back
// the one-day range.
Filters anyDay(const QStringList &sections = {u"XR"_s})
{
    Filters f = today(sections);
    f.allDates = true;
    f.rowLimit = u"A"_s;
    return f;
}

// Default switches apart from the current day, which is pinned so that options depending on today
// give the same rows on any run.
Options plain()
{
    Options o;
    o.today = kPinnedDay;
    return o;
}

// One table entry: start is copied, set changes the copy and the options, and the resulting list
// must equal expected, which has to be in sorted order.
struct Case
{
    const char *name;
    std::function<void(Filters &, Options &)> set;
    Filters start;
    QStringList expected;
};

// Codes are tried one by one against the seven XR rows: X gives XR1 and XR7, Y gives XR2, R gives
// XR6, V gives XR3, and Re gives XR4 and XR5. XR4 and XR5 also have status V, but their release
// marks 1 and 2 move them from V to Re. An empty list behaves as X.
Filters withStatuses(const QStringList &codes)
{
    Filters f = anyDay();
    f.allStatuses = false;
    f.statuses = codes;
    return f;
}

// Each case runs on the same unchanged rows, since the query only reads. A failed EXPECT doesn't
// stop the loop, and the trace names the case it belongs to.
TEST_P(WorklistQueryTest, FiltersOptionsAndSections)
{
    // A do-nothing function is needed because calling an empty std::function throws.
    auto none = [](Filters &, Options &) {};
    // XR8 is missing here because supply lines are not listed even with no filter at all.
    const QStringList xrAll
        = {u"XR1"_s, u"XR2"_s, u"XR3"_s, u"XR4"_s, u"XR5"_s, u"XR6"_s, u"XR7"_s};
    // Most name cases rest on prefix matching: "santos" finds Santos, Santos_Reyes and Santosa. In
    // "Santos , p" the part before the comma is trimmed and matched against the last name and "p"
    // against the first, which leaves Pedro, XR3. The current-patients case drops XR4 and XR5,
    // verified on earlier days, but keeps XR3, requested yesterday and verified today.
    const QList<Case> cases = {
        {"today, one section", none, today(), {u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"yesterday",
         [](Filters &f, Options &) { f.startDate = f.endDate = kYesterday; },
         today(),
         {u"XR3"_s, u"XR4"_s}},
        {"range of days", [](Filters &f, Options &) { f.startDate = kOld; }, today(), xrAll},
        {"today, two sections",
         none,
         today({u"XR"_s, u"CT"_s}),
         {u"CT1"_s, u"CT2"_s, u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"no section ticked", none, today({}), {}},
        {"section without tables of its own",
         none,
         today({u"XR"_s, u"P4"_s}),
         {u"P41"_s, u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"all dates, no limit", none, anyDay(), xrAll},
        {"name prefix, any case",
         [](Filters &f, Options &) { f.patientText = u"santos"_s; },
         anyDay(),
         {u"XR2"_s, u"XR3"_s, u"XR4"_s, u"XR5"_s}},
        {"accented name typed in another case",
         [](Filters &f, Options &) { f.patientText = u"NUÑEZ, tess"_s; },
         anyDay({u"XR"_s, u"CT"_s}),
         {u"CT2"_s}},
        {"accent is a letter of its own",
         [](Filters &f, Options &) { f.patientText = u"nunez"_s; },
         anyDay({u"XR"_s, u"CT"_s}),
         {}},
        {"last and first name",
         [](Filters &f, Options &) { f.patientText = u"Santos , p"_s; },
         anyDay(),
         {u"XR3"_s}},
        {"underscore is no wildcard",
         [](Filters &f, Options &) { f.patientText = u"Santos_"_s; },
         anyDay(),
         {u"XR4"_s}},
        {"percent is no wildcard",
         [](Filters &f, Options &) { f.patientText = u"S%"_s; },
         anyDay(),
         {}},
        {"number is the visit number",
         [](Filters &f, Options &) { f.patientText = u"1002"_s; },
         anyDay(),
         {u"XR2"_s}},
        {"number is the X-ray number at that site",
         [](Filters &f, Options &o) {
             // Without the switch below, a typed number is looked up as the visit number, as the
             // 1002 case before this one shows.
             f.patientText = u"1003"_s;
             o.numberIsXrayNum = true;
         },
         anyDay(),
         {u"XR3"_s}},
        {"hospital number",
         [](Filters &f, Options &) { f.hospNum = u" H1 "_s; },
         anyDay({u"XR"_s, u"CT"_s}),
         {u"CT1"_s, u"XR1"_s, u"XR7"_s}},
        {"blank hospital number is no filter",
         [](Filters &f, Options &) { f.hospNum = u"   "_s; },
         today(),
         {u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"resident", [](Filters &f, Options &) { f.residentId = u"R1"_s; }, anyDay(), {u"XR7"_s}},
        {"accession", [](Filters &f, Options &) { f.accession = u"XR3"_s; }, anyDay(), {u"XR3"_s}},
        {"exam code list",
         [](Filters &f, Options &) {
             // Exam codes have an effect only with this flag set; the next case leaves it off and
             // gets the full day's list.
             f.searchByExam = true;
             // Blanks around a code and the empty piece after the last comma must not matter: XR01
             // brings XR1, XR3 and XR5, and XR03 brings XR4.
             f.exams = u" XR01 , XR03, "_s;
         },
         anyDay(),
         {u"XR1"_s, u"XR3"_s, u"XR4"_s, u"XR5"_s}},
        {"exam codes ignored without the exam field",
         [](Filters &f, Options &) { f.exams = u"XR03"_s; },
         today(),
         {u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"exam name words",
         [](Filters &f, Options &) {
             f.searchByExam = true;
             // Switches from codes to the exam description, where "skull" finds SKULL AP in XR2
             // and XR6 whatever the case.
             f.examsByCode = false;
             f.exams = u"skull"_s;
         },
         anyDay(),
         {u"XR2"_s, u"XR6"_s}},
        {"pending", none, withStatuses({u"X"_s}), {u"XR1"_s, u"XR7"_s}},
        {"no status ticked lists pending", none, withStatuses({}), {u"XR1"_s, u"XR7"_s}},
        {"draft", none, withStatuses({u"Y"_s}), {u"XR2"_s}},
        {"verified", none, withStatuses({u"V"_s}), {u"XR3"_s}},
        {"cancelled, whatever the result status", none, withStatuses({u"R"_s}), {u"XR6"_s}},
        {"released, printed or e-mailed", none, withStatuses({u"Re"_s}), {u"XR4"_s, u"XR5"_s}},
        {"exam under way with timing",
         [](Filters &, Options &o) { o.procedureTiming = true; },
         withStatuses({u"Ex"_s}),
         {u"XR7"_s}},
        {"exam under way without timing", none, withStatuses({u"Ex"_s}), {}},
        {"ongoing status keeps pending rows",
         [](Filters &, Options &o) { o.ongoingStatus = true; },
         withStatuses({u"X"_s}),
         {u"XR1"_s, u"XR7"_s}},
        {"ongoing status keeps cancelled and released rows",
         [](Filters &, Options &o) { o.ongoingStatus = true; },
         withStatuses({u"R"_s, u"Re"_s}),
         {u"XR4"_s, u"XR5"_s, u"XR6"_s}},
        {"stat", [](Filters &f, Options &) { f.statOnly = true; }, anyDay(), {u"XR1"_s}},
        {"stat wins over routine",
         [](Filters &f, Options &) { f.statOnly = f.routineOnly = true; },
         anyDay(),
         {u"XR1"_s}},
        {"routine",
         [](Filters &f, Options &) { f.routineOnly = true; },
         today(),
         {u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"for e-mail",
         [](Filters &f, Options &o) {
             f.forEmail = true;
             // The filter needs this option as well as the tick. With the option off, the next
             // case expects the tick to be ignored and not to empty the list.
             o.emailResults = true;
         },
         anyDay(),
         {u"XR1"_s, u"XR3"_s, u"XR5"_s}},
        {"for e-mail ignored with e-mail off",
         [](Filters &f, Options &) { f.forEmail = true; },
         today(),
         {u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"PEME",
         [](Filters &f, Options &o) {
             f.peme = true;
             // As with e-mail, the option has to be on beside the filter; XR6 is the row written
             // with isPeme.
             o.pemeFilter = true;
         },
         anyDay(),
         {u"XR6"_s}},
        {"supplies left out: no exam tagged as one",
         [](Filters &f, Options &) { f.excludeSupplies = true; },
         today(),
         {u"XR1"_s, u"XR2"_s, u"XR6"_s, u"XR7"_s}},
        {"radiologist",
         [](Filters &f, Options &) { f.radiologistId = u"D1"_s; },
         anyDay(),
         {u"XR2"_s, u"XR3"_s}},
        {"co-radiologist, first or second",
         [](Filters &f, Options &) { f.coRadiologistId = u"D1"_s; },
         anyDay(),
         {u"XR4"_s}},
        {"radiologist or co-radiologist",
         [](Filters &f, Options &) {
             // Two doctors in different fields widen the list: D3 read XR5, D2 is co-radiologist
             // of XR3, and both rows are expected. Requiring both at once would return nothing.
             f.radiologistId = u"D3"_s;
             f.coRadiologistId = u"D2"_s;
         },
         anyDay(),
         {u"XR3"_s, u"XR5"_s}},
        {"both doctors keep the other filters",
         [](Filters &f, Options &) {
             // The doctor alternatives must be grouped before the name filter is applied.
             // Otherwise XR3, whose patient is Santos, could come in through D2 although "Santosa"
             // excludes it.
             f.radiologistId = u"D3"_s;
             f.coRadiologistId = u"D2"_s;
             f.patientText = u"Santosa"_s;
         },
         anyDay(),
         {u"XR5"_s}},
        {"my patients restrict every doctor alternative",
         [](Filters &f, Options &) {
             // D3 admits XR5 and co-radiologist D1 admits XR4. The own-patients filter then keeps
             // XR5, which D1 requested, and drops XR4, where D1 is neither requester nor main
             // reader. Being co-radiologist doesn't make a patient one's own; the next case leaves
             // out XR4 for the same reason.
             f.radiologistId = u"D3"_s;
             f.coRadiologistId = u"D1"_s;
             f.myPatientsDoctor = u"D1"_s;
         },
         anyDay(),
         {u"XR5"_s}},
        {"my patients: requested by or read by",
         [](Filters &f, Options &) { f.myPatientsDoctor = u"D1"_s; },
         anyDay({u"XR"_s, u"CT"_s}),
         {u"CT2"_s, u"XR2"_s, u"XR3"_s, u"XR5"_s}},
        {"current patients only",
         [](Filters &, Options &o) { o.currentPatientsOnly = true; },
         anyDay(),
         {u"XR1"_s, u"XR2"_s, u"XR3"_s, u"XR6"_s, u"XR7"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const and shared, so its function works on fresh copies. No filter or option
        // carries over into the next case.
        Filters f = c.start;
        Options o = plain();
        c.set(f, o);
        EXPECT_EQ(listed(f, o), c.expected);
    }
}

// "Exclude tagged isSupply" leaves out, besides supply lines, the requests whose
// exam the exam build tagged as a supply in its own section's exam master.
TEST_P(WorklistQueryTest, ExamsTaggedAsSuppliesInTheirSectionsMasterAreLeftOut)
{
    // One row for an exam master: table, key column, exam code and supply flag. The column differs
    // between the masters, so it has to travel with the table name.
    struct Tag
    {
        const char *table, *keyColumn, *code, *flag;
        // Null for a master that belongs to one section. When set, the row goes to the
        // other-revenue master, which also stores the section it applies to.
        const char *otherSection = nullptr; // the other-revenue master's section
    };
    struct TagCase
    {
        const char *name;
        QList<Tag> tags;
        QStringList leftOut;
    };
    // Tagging this one exam must remove two requests, XR2 and XR6, as both were made for XR02.
    const Tag xr02{"tbCoXrayExam", "XrayExamID", "XR02", "1"};
    // Three cases expect no change besides the flag of 0: a CT code tagged in the X-ray master
    // must not hide CT1, and P401 tagged for section ZZ must not hide P41. So a code counts only
    // together with its section.
    const TagCase cases[] = {
        {"nothing tagged", {{"tbCoXrayExam", "XrayExamID", "XR01", "0"}}, {}},
        {"an X-ray exam", {xr02}, {u"XR2"_s, u"XR6"_s}},
        {"a CT exam", {{"tbCoCTExam", "CTExamID", "CT01", "1"}}, {u"CT1"_s}},
        {"two sections at once",
         {xr02, {"tbCoCTExam", "CTExamID", "CT02", "1"}},
         {u"CT2"_s, u"XR2"_s, u"XR6"_s}},
        {"another section's master does not count",
         {{"tbCoXrayExam", "XrayExamID", "CT01", "1"}},
         {}},
        {"a section of the other-revenue master",
         {{"tbCoOtherRevenue", "OtherRevenueID", "P401", "1", "P4"}},
         {u"P41"_s}},
        {"the other-revenue master under another section",
         {{"tbCoOtherRevenue", "OtherRevenueID", "P401", "1", "ZZ"}},
         {}},
    };
    const QStringList sections = {u"XR"_s, u"CT"_s, u"P4"_s};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the masters are emptied each time; a tag left from an
        // earlier case would hide rows this one expects.
        for (const char *table : {"tbCoXrayExam", "tbCoCTExam", "tbCoOtherRevenue"}) {
            db().execute(u"DELETE FROM build_file."_s + QLatin1String(table));
        }
        for (const Tag &t : c.tags) {
            const QString table = u"build_file."_s + QLatin1String(t.table);
            if (t.otherSection) {
                db().execute(
                    u"INSERT INTO "_s + table
                        + u" (OtherRevenueID, OtherSectionID, isSupply) VALUES (?, ?, ?)"_s,
                    {QString::fromLatin1(t.code),
                     QString::fromLatin1(t.otherSection),
                     QString::fromLatin1(t.flag)});
            } else {
                db().execute(u"INSERT INTO "_s + table + u" ("_s + QLatin1String(t.keyColumn)
                                 + u", isSupply) VALUES (?, ?)"_s,
                             {QString::fromLatin1(t.code), QString::fromLatin1(t.flag)});
            }
        }
        // The expected list is taken from the unfiltered query and then reduced, so the test
        // checks exactly what the switch removes and need not repeat all the rows.
        Filters f = anyDay(sections);
        QStringList expected = listed(f, plain());
        ASSERT_FALSE(expected.contains(u"XR8"_s)); // a supply line, never listed
        for (const QString &num : c.leftOut) {
            // removeAll returns how many entries it took out. Zero means the request wasn't listed
            // in the first place, and its later absence would prove nothing.
            ASSERT_TRUE(expected.removeAll(num)) << num.toStdString() << " not listed at all";
        }
        f.excludeSupplies = true;
        EXPECT_EQ(listed(f, plain()), expected);
    }
}

// A result text may sit in a different table for each ticked section, so a match in one must be
// enough and must not be required in the others.
TEST_P(WorklistQueryTest, ResultTextOfEverySectionTicked)
{
    struct TextCase
    {
        const char *name;
        QString text;
        QStringList sections;
        QStringList expected;
    };
    // With P4 and XR ticked, "lungs" must drop P41, whose text lacks the word, as well as the
    // other XR rows. "FRACTURE" with XR and CT finds the skull reports of XR2 and CT1 regardless
    // of case.
    const TextCase cases[] = {
        {"two sections, either matches", u"FRACTURE"_s, {u"XR"_s, u"CT"_s}, {u"CT1"_s, u"XR2"_s}},
        {"one section", u"fracture"_s, {u"XR"_s}, {u"XR2"_s}},
        {"shared result table", u"fracture"_s, {u"P4"_s, u"CT"_s}, {u"CT1"_s, u"P41"_s}},
        {"shared result table narrows too", u"lungs"_s, {u"P4"_s, u"XR"_s}, {u"XR3"_s}},
        {"percent taken literally", u"100%"_s, {u"XR"_s, u"CT"_s}, {u"XR4"_s}},
        {"never the rich-text code", u"rtf1"_s, {u"XR"_s, u"CT"_s}, {}},
        {"blank text is no filter", u"  "_s, {u"CT"_s}, {u"CT1"_s, u"CT2"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Filters f = anyDay(c.sections);
        f.reportBody = c.text;
        // The text filter is given together with a description of where each section keeps its
        // results, looked up for the same sections as in the filters. It has to be rebuilt
        // whenever the sections change.
        f.resultSections = worklist::resultSectionsOf(db(), c.sections);
        EXPECT_EQ(listed(f, plain()), c.expected);
    }
}

// The same texts go through each free-text field, because each one could be built into the
// statement in its own way.
TEST_P(WorklistQueryTest, HostileTextFindsOnlyItselfAndChangesNothing)
{
    // A lone percent or underscore would match nearly everything as a wildcard, so an empty list
    // shows it was taken literally. "Santos!" would list the Santos rows if the exclamation mark
    // were lost on the way.
    const QStringList hostile = {
        u"O'Brien'; DELETE FROM radiology.tbXRRequest; --"_s,
        u"x' OR '1'='1"_s,
        u"%"_s,
        u"_"_s,
        u"!"_s,
        u"Santos!"_s,
    };
    const auto count
        = [&] { return db().scalar(u"SELECT COUNT(*) FROM radiology.tbXRRequest"_s).toInt(); };
    // Counted before the searches to show that the DELETE inside the first text never ran as a
    // statement.
    const qint64 before = count();
    for (const auto &text : hostile) {
        SCOPED_TRACE(text.toStdString());
        Filters f = anyDay();
        f.patientText = text;
        EXPECT_EQ(listed(f, plain()), QStringList());
        f = anyDay();
        f.hospNum = text;
        f.accession = text;
        EXPECT_EQ(listed(f, plain()), QStringList());
        // Exam text is searched by description here, since free words and not codes are the point.
        f = anyDay();
        f.searchByExam = true;
        f.examsByCode = false;
        f.exams = text;
        EXPECT_EQ(listed(f, plain()), QStringList());
        f = anyDay();
        f.reportBody = text;
        f.resultSections = worklist::resultSectionsOf(db(), f.sections);
        // Only "100% normal" holds one of these texts.
        EXPECT_EQ(listed(f, plain()), text == u"%"_s ? QStringList{u"XR4"_s} : QStringList());
    }
    // Has to stand before XR9 is added below, as that insert raises the count by one.
    EXPECT_EQ(count(), before);
    // A quote typed into a name finds the name that holds it.
    request(u"XR9"_s,
            u"XR"_s,
            at(kPinnedDay, 7),
            u"O'Brien"_s,
            u"Kay"_s,
            u"H9"_s,
            u"V9B"_s,
            u"XR01"_s,
            u"CHEST PA"_s,
            u"X"_s,
            {});
    Filters f = anyDay();
    // Case and quote are tested together: the text splits into "o'brien" and "k", which match
    // O'Brien and Kay.
    f.patientText = u"o'brien, k"_s;
    EXPECT_EQ(listed(f, plain()), QStringList{u"XR9"_s});
}

TEST_P(WorklistQueryTest, RowLimitKeepsTheNewestRowsThatPassTheStatusFilter)
{
    // Groups the 230 inserts into one transaction; it must be committed before the list is read.
    db::Transaction tx(db());
    for (int i = 0; i < 230; ++i) {
        // Older pending requests, and newer drafts that the status filter drops.
        request(u"P"_s + QString::number(i),
                u"XR"_s,
                at(kOld.addDays(-1 - i % 20), 8),
                u"Bulk"_s,
                u"Row"_s,
                u"HB"_s,
                u"VB"_s,
                u"XR01"_s,
                u"CHEST PA"_s,
                i < 120 ? u"X"_s : u"Y"_s,
                {});
    }
    // The table now holds 122 pending requests: the 120 bulk ones plus XR1 and XR7. The 110 bulk
    // drafts are there to take up places if the limit were applied too early.
    tx.commit();
    Filters f = withStatuses({u"X"_s});
    f.rowLimit = u"B"_s;
    // The statement is built directly here and not through listed(), which sorts the numbers and
    // would hide the order being tested. The section tables therefore have to be filled in by
    // hand.
    f.tables = worklist::sectionTablesOf(db(), f.sections);
    const auto st = worklist::listStatement(f, plain());
    const auto rows = db().select(st.sql, st.args);
    // Exactly 100 shows that filtering comes before limiting. Taking the newest 100 rows first
    // would include XR2 and other non-pending rows, leaving fewer than 100. It is an ASSERT
    // because the next check reads the first row.
    ASSERT_EQ(rows.size(), 100);
    // Today's pending rows are the newest and come first.
    EXPECT_EQ(rows[0][u"RequestNum"_s].toText(), u"XR7"_s);
    // A wider limit lets all 120 + 2 = 122 pending rows through.
    f.rowLimit = u"C"_s;
    const auto all = worklist::listStatement(f, plain());
    EXPECT_EQ(db().select(all.sql, all.args).size(), 122);
}

// Checks the cells by position, so moving a column in the grid means changing the indexes here
// too. XR5 is used because it has a result, a release mark, an e-mail flag and an old date.
TEST_P(WorklistQueryTest, CellsOfARow)
{
    Options o = plain();
    o.emailResults = true;
    Filters f = anyDay();
    f.accession = u"XR5"_s;
    const auto st = worklist::listStatement(f, o);
    const auto rows = db().select(st.sql, st.args);
    ASSERT_EQ(rows.size(), 1);
    worklist::CellOptions co;
    co.emailResults = true;
    co.today = kPinnedDay;
    const QStringList c = worklist::cells(rows[0], co);
    // Guards the indexed reads that follow.
    ASSERT_EQ(c.size(), worklist::kColumnCount);
    // The stored status is V, but the release mark 2 makes both status cells read Re.
    EXPECT_EQ(c[1], u"Re"_s);
    EXPECT_EQ(c[2], u"Re"_s);
    EXPECT_EQ(c[3], u"2026/02/01 11:00:00"_s);
    // The blank before the visit number is part of the expected text.
    EXPECT_EQ(c[4], u" V5B"_s);
    EXPECT_EQ(c[5], u"H5"_s);
    EXPECT_EQ(c[6], u"Santosa, Lia M"_s);
    // A single-digit day is padded with a blank, hence two spaces after the month.
    EXPECT_EQ(c[9], u"Feb  1 2026 11:00AM"_s);
    EXPECT_EQ(c[12], u"05/20/1980"_s);
    EXPECT_EQ(c[13], u"45"_s);
    // Age in completed years: born 20 May 1980, the patient hasn't had the 2026 birthday by 9
    // March, so 46 - 1 = 45.
    EXPECT_EQ(c[16], u"XR5"_s);
    EXPECT_EQ(c[17], u"XR"_s);
    EXPECT_EQ(c[21], u"XR5"_s);
    // This is the pinned current day, not a date of the request, which dates from February.
    EXPECT_EQ(c[24], u"03/09/2026"_s);
    EXPECT_EQ(c[25], u"13:00:00"_s);
    EXPECT_EQ(c[27], u"2"_s);
    // The request time again, as year, month, day, hour, minute and second in two digits each.
    EXPECT_EQ(c[28], u"260201110000"_s);
    EXPECT_EQ(c[29], u"1"_s);

    // Ongoing status shows the marker; a cancelled pending request shows "R".
    o.ongoingStatus = true;
    f.accession.clear();
    // Returns to the one-day range still held in the filters, so the list is today's four XR rows.
    f.allDates = false;
    const auto st2 = worklist::listStatement(f, o);
    QStringList shown;
    for (const auto &r : db().select(st2.sql, st2.args)) {
        // Reads Status from the row itself and not through cells(), so the marker and the "R" must
        // already come out of the statement. XR7 has an ongoing mark; XR6 is stored as X and
        // turned into R.
        shown.append(r[u"RequestNum"_s].toText() + u'=' + r[u"Status"_s].toText());
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"XR1=X"_s, u"XR2=Y"_s, u"XR6=R"_s, u"XR7=ONGOING"_s}));
}

// The window turns rows into cells straight from the cursor; every row of the
// whole list must give the cells its read row gives.
TEST_P(WorklistQueryTest, CellsFromTheCursorAreTheRowsCells)
{
    // Runs the same statement twice, once read completely and once through a cursor, and compares
    // the rows by position. That works only while both runs return the same order.
    Options o = plain();
    o.emailResults = true;
    const auto st = worklist::listStatement(anyDay(), o);
    const auto rows = db().select(st.sql, st.args);
    // Keeps the comparison from passing on an empty or tiny list; seven XR rows are expected to be
    // there.
    ASSERT_GT(rows.size(), 5);
    worklist::CellOptions co;
    co.emailResults = true;
    co.imageFlagInStatusCell = true;
    co.today = kPinnedDay;
    db::Cursor cursor = db().query(st.sql, st.args);
    // Column positions are looked up once from the cursor's columns and reused for each row. The
    // index belongs to this statement's columns and would not fit another's.
    const worklist::CellIndex index = worklist::cellIndex(cursor.columns());
    qsizetype n = 0;
    while (cursor.next()) {
        // Stops before rows[n] would be read past its end if the cursor gave more rows; the check
        // after the loop catches fewer.
        ASSERT_LT(n, rows.size());
        EXPECT_EQ(worklist::cells(cursor, co, index), worklist::cells(rows[n], co)) << n;
        ++n;
    }
    EXPECT_EQ(n, rows.size());
}

// The date and time cells read as Qt writes the same moments, whichever form
// the engine gives them in (SQLite's text, PostgreSQL's typed values).
TEST(WorklistCells, DateAndTimeTextsAsQtWritesThem)
{
    // Needs no database: one row is made by hand with the fields cells() reads.
    const QStringList &names = worklist::cellFields();
    struct Moment
    {
        QDateTime at;
        QString listText; // the request list's text form
    };
    // The moments sit on the edges of the 12-hour clock: midnight is 12 AM, 00:05 is 12:05 AM and
    // noon is 12 PM. 12:59:59.999 must stay 12:59 and not round up. In the year 999 the text has
    // no leading zero, and the hour 9 is padded with a blank like the day.
    const Moment moments[] = {
        {{QDate(2026, 3, 9), QTime(0, 0)}, u"Mar  9 2026 12:00AM"_s},
        {{QDate(2026, 3, 9), QTime(0, 5, 7)}, u"Mar  9 2026 12:05AM"_s},
        {{QDate(2026, 12, 31), QTime(12, 0)}, u"Dec 31 2026 12:00PM"_s},
        {{QDate(2026, 1, 1), QTime(12, 59, 59, 999)}, u"Jan  1 2026 12:59PM"_s},
        {{QDate(2026, 10, 10), QTime(23, 9, 1)}, u"Oct 10 2026 11:09PM"_s},
        {{QDate(999, 7, 4), QTime(9, 30)}, u"Jul  4 999  9:30AM"_s},
    };
    // Includes a birth on the current day and one from 1901, so neither a newborn nor an early
    // date upsets the conversion.
    const QDate births[] = {QDate(1980, 5, 20), QDate(2026, 3, 9), QDate(1901, 12, 1)};
    worklist::CellOptions co;
    co.today = QDate(2026, 3, 9);
    for (const bool typed : {false, true}) {
        for (const auto &[t, listText] : moments) {
            for (const QDate &birth : births) {
                SCOPED_TRACE((typed ? "typed " : "text ")
                             + t.toString(Qt::ISODateWithMs).toStdString() + " born "
                             + birth.toString(Qt::ISODate).toStdString());
                // The text form carries milliseconds, and the cells must leave them out just as
                // they do for the typed value.
                const QVariant trans
                    = typed ? QVariant(t) : QVariant(t.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
                const QVariant born
                    = typed ? QVariant(birth) : QVariant(birth.toString(Qt::ISODate));
                // Each other field gets a filler, so just the dates matter. The assignments below
                // require that cellFields() holds these four names, since indexOf gives -1 for a
                // missing one.
                QVariantList values(names.size(), QVariant(u"x"_s));
                values[names.indexOf(u"TransDate"_s)] = trans;
                values[names.indexOf(u"Birthdate"_s)] = born;
                values[names.indexOf(u"VerifyDate"_s)] = trans;
                values[names.indexOf(u"ResultDate"_s)] = trans;
                db::RowsBuilder b(names);
                b.add(values);
                const QStringList c = worklist::cells(b.rows().first(), co);
                EXPECT_EQ(c[3], t.toString(u"yyyy/MM/dd HH:mm:ss"_s));
                EXPECT_EQ(c[9], listText);
                EXPECT_EQ(c[12], birth.toString(u"MM/dd/yyyy"_s));
                // Stays the current day whatever moment the row carries, while the two time cells
                // after it follow the row.
                EXPECT_EQ(c[24], co.today.toString(u"MM/dd/yyyy"_s));
                EXPECT_EQ(c[25], t.toString(u"HH:mm:ss"_s));
                EXPECT_EQ(c[26], t.toString(u"HH:mm:ss"_s));
                EXPECT_EQ(c[28], t.toString(u"yyMMddHHmmss"_s));
            }
        }
    }
}

// The list is ordered as the grid's text sort orders it: blank texts first, then
// Qt's comparison ignoring case, then by case, equal texts keeping their order.
TEST(WorklistSort, OrdersAsQtComparesText)
{
    // Mixes the hard cases: blanks, accents, punctuation, a digraph with its own title-case form,
    // and texts that differ only in case. "villa, ma" stands both first and last, so the order of
    // two equal texts can be observed.
    const QStringList texts = {u"villa, ma"_s,  u"Villa, Ma"_s,   u"VILLA, MA"_s, u""_s,
                               u"Ñuñez, Ana"_s, u"nuñez, ana"_s,  u"Nunez, Ana"_s, u"  "_s,
                               u"_under"_s,     u"[bracket"_s,    u"Zeta"_s,      u"zeta"_s,
                               u"Ärger"_s,      u"arger"_s,       u"a"_s,         u"A"_s,
                               u"ab"_s,         u"aB"_s,          u"a b"_s,       u"ǅemal"_s,
                               u"ǆemal"_s,      u"2026/03/09 10:00:00"_s,         u"villa, ma"_s};
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        QList<QStringList> lines;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // The first field keeps the original position. After sorting by the second field it
            // tells identical texts apart, which the texts themselves couldn't.
            lines.append({QString::number(i), texts.at(i)});
        }
        worklist::sortLines(lines, 1, descending);

        QList<qsizetype> expected(texts.size());
        std::iota(expected.begin(), expected.end(), 0);
        // Works out the expected order independently, on positions. The stable sort leaves equal
        // texts in input order, so position 0 comes before 22 for the two "villa, ma" entries.
        std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
            const QString &x = texts.at(a);
            const QString &y = texts.at(b);
            const bool xBlank = x.trimmed().isEmpty();
            const bool yBlank = y.trimmed().isEmpty();
            // A blank against a non-blank is decided at once; two blanks or two real texts are
            // compared normally, so the empty text precedes the one made of spaces.
            int c = xBlank != yBlank ? (xBlank ? -1 : 1) : x.compare(y, Qt::CaseInsensitive);
            if (c == 0) {
                // Breaks ties by case, where capitals come first: VILLA, MA, then Villa, Ma, then
                // villa, ma.
                c = x.compare(y, Qt::CaseSensitive);
            }
            // Descending turns the comparison round and doesn't reverse the finished list. Blanks
            // then go last, but equal texts still keep their input order, 0 before 22.
            return descending ? c > 0 : c < 0;
        });
        QStringList got;
        QStringList want;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            got.append(lines.at(i).at(0));
            want.append(QString::number(expected.at(i)));
        }
        EXPECT_EQ(got, want);
    }
}

TEST(WorklistPatientText, Split)
{
    struct SplitCase
    {
        QString text, number, last, first;
    };
    // A text is either a number or a name, never both: "12 34" is kept whole, with its blank.
    // Names are cut at the commas and trimmed, a third part is dropped, and ",Juan" gives a first
    // name alone. The {} entries are null strings, which QString treats as equal to empty ones.
    const SplitCase cases[] = {
        {u""_s, {}, {}, {}},
        {u"12 34"_s, u"12 34"_s, {}, {}},
        {u" Cruz "_s, {}, u"Cruz"_s, {}},
        {u"Dela Cruz, Juan"_s, {}, u"Dela Cruz"_s, u"Juan"_s},
        {u"Cruz,Juan,Extra"_s, {}, u"Cruz"_s, u"Juan"_s},
        {u",Juan"_s, {}, {}, u"Juan"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto p = worklist::splitPatientText(c.text);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(p.lastName, c.last);
        EXPECT_EQ(p.firstName, c.first);
    }
}

// The TEST_P cases run only once the suite is instantiated with its parameters; the plain TEST
// cases above don't depend on this line.
RIS_INSTANTIATE_DB_TEST(WorklistQueryTest);

} // namespace
