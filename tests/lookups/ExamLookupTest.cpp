// The exam look-up: an exam of the current section's price list with its build
// data and rates, the null rules, an unknown exam that carries nothing of the
// exam loaded before, the result form type, and the fixed-rate flag by section.
#include "data/DoctorLookups.h"
#include "lookups/clsLoadExam.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

// A plain copy of what the loader answers, so one comparison covers the whole exam and a value
// left over from an earlier load shows up even if the test does not name it. of() and the expected
// values fill the members by position, so their order must stay in step with both.
struct Loaded
{
    bool found;
    QString examid, exam, sectionId, section;
    double rates[5];
    QString status, classification;
    bool fixRate;
    QString reportGroup, reportGroupName;

    static Loaded of(const clsLoadExam &e)
    {
        return {e.Found(),
                e.examid(),
                e.Exam(),
                e.SectionID(),
                e.Section(),
                {e.RateA(), e.RateB(), e.RateC(), e.RateD(), e.RateE()},
                e.Status(),
                e.Classification(),
                e.FixRate(),
                e.ReportGroup(),
                e.ReportGroupName()};
    }
    // The rates are compared exactly, which works because amounts such as 450 and 550.5 have an
    // exact double value. A null and an empty QString compare equal, so the {} texts of the
    // expected values match either. A member added to the struct has to be added here too, or a
    // difference in it goes unnoticed.
    bool operator==(const Loaded &o) const
    {
        return found == o.found && examid == o.examid && exam == o.exam && sectionId == o.sectionId
               && section == o.section
               && std::equal(std::begin(rates), std::end(rates), std::begin(o.rates))
               && status == o.status && classification == o.classification && fixRate == o.fixRate
               && reportGroup == o.reportGroup && reportGroupName == o.reportGroupName;
    }
};

// GoogleTest finds this by argument-dependent look-up and calls it when an EXPECT_EQ on Loaded
// fails, so it must stay in the namespace of the struct. Without it the message would show raw
// bytes.
void PrintTo(const Loaded &l, std::ostream *os)
{
    *os << (l.found ? "found " : "not found ") << l.examid.toStdString() << " / "
        << l.exam.toStdString() << " / " << l.sectionId.toStdString() << " "
        << l.section.toStdString() << " rates " << l.rates[0] << "," << l.rates[1] << ","
        << l.rates[2] << "," << l.rates[3] << "," << l.rates[4] << " status "
        << l.status.toStdString() << " class " << l.classification.toStdString() << " fix "
        << l.fixRate << " group " << l.reportGroup.toStdString() << " "
        << l.reportGroupName.toStdString();
}

// What an exam that is not there, or whose columns are all null, reads as.
const Loaded kNeutral{false, {}, {}, {}, {}, {0, 0, 0, 0, 0}, {}, u"A"_s, true, {}, {}};

class ExamLookupTest : public testsupport::DbTest
{
protected:
    // The base class has to set up first, because db() is handed to the application's global
    // connection and then used for the inserts.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        db().execute(u"INSERT INTO radiology.tbRadioReportGroups (ReportGroup, ReportGroupName)"
                     u" VALUES ('PLAIN', 'Plain Radiography')"_s);
        price(u"XR"_s, u"XR001"_s, u"N"_s, u"B"_s, u"PLAIN"_s, u"RESULTA"_s);
        // Only the two key columns are given. This is the row the tests use for an exam whose
        // other columns are null.
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID) VALUES"
                     u" ('XR', 'XR002')"_s);
        price(u"CT"_s, u"CT001"_s, u"N"_s, u"C"_s, QVariant(), QVariant());
        price(u"XR"_s, u"XR003"_s, u"n"_s, u"A"_s, QVariant(), QVariant());
        price(u"XR"_s, u"XR004"_s, u"Y"_s, u"A"_s, QVariant(), QVariant());
        price(u"XR"_s, u"XR005"_s, QString(), u"A"_s, QVariant(), QVariant());
        // LoadExam takes no section, so this global decides whose price list is searched. With XR
        // current, CT001 exists in the table but is outside the list.
        gRevenueID = u"XR"_s;
    }
    void TearDown() override
    {
        // The global is cleared before the base class tears the database down, so it does not
        // outlast the connection it points to.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // Adds one price list row with fixed rates and status A. The section goes into both RevenueID
    // and SectionID, and the description is built from the item, so XR001 is described as "EXAM
    // XR001". An empty QVariant stores null.
    void price(const QString &section,
               const QString &item,
               const QVariant &fixRate,
               const QString &classification,
               const QVariant &reportGroup,
               const QVariant &formType)
    {
        // The values are bound by position: classification comes before fixRate here, the reverse
        // of the parameter order above.
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                     u" SectionID, RateA, RateB, RateC, RateD, RateE, Status, Classification,"
                     u" FixRate, ReportGroup, FORMTYPE)"
                     u" VALUES (?, ?, ?, ?, '450.0000', '500.0000', '550.5000', '600.0000',"
                     u" '650.0000', 'A', ?, ?, ?, ?)"_s,
                     {section,
                      item,
                      QString(u"EXAM "_s + item),
                      section,
                      classification,
                      fixRate,
                      reportGroup,
                      formType});
    }
};

// All the loads go through one shared loader, since a value carried over can only show when the
// same object is loaded again.
TEST_P(ExamLookupTest, LoadsTheSectionsExamAndNothingOfTheOneBefore)
{
    const Loaded chest{true,
                       u"XR001"_s,
                       u"EXAM XR001"_s,
                       u"XR"_s,
                       u"XRAY"_s,
                       {450, 500, 550.5, 600, 650},
                       u"A"_s,
                       u"B"_s,
                       false,
                       u"PLAIN"_s,
                       u"Plain Radiography"_s};
    // A row that exists but holds nulls differs from an unknown exam only in Found() and the exam
    // code. The class still reads as "A" and the price as fixed.
    Loaded allNull = kNeutral;
    allNull.found = true;
    allNull.examid = u"XR002"_s;
    struct LoadCase
    {
        const char *name;
        QString examid;
        Loaded expected;
    };
    // The order counts. XR001 fills every field before XR999 is asked for, so anything not reset
    // would fail against kNeutral. CT001 is listed under CT only, so it is not found while XR is
    // current. The apostrophe would end a quoted SQL text early if the code were pasted into the
    // statement.
    const LoadCase cases[] = {
        {"an exam of the section", u"XR001"_s, chest},
        {"an unknown exam after it: nothing carried over", u"XR999"_s, kNeutral},
        {"the exam again", u"XR001"_s, chest},
        {"an exam of another section", u"CT001"_s, kNeutral},
        {"an exam whose columns are null", u"XR002"_s, allNull},
        {"a code with an apostrophe", u"XR'1"_s, kNeutral},
    };
    clsLoadExam &exam = gLoadExam();
    // Two calls must give the same object, otherwise the cases below would not share any state.
    EXPECT_EQ(&exam, &gLoadExam());
    exam.setRevenueID(u"CT"_s); // stored only: the loads read gRevenueID
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exam.LoadExam(c.examid);
        EXPECT_EQ(Loaded::of(exam), c.expected);
    }
}

// FixRate() is false for an upper-case "N" alone. Lower case, another letter, an empty text and
// null all mean that the price is fixed.
TEST_P(ExamLookupTest, OnlyExactlyNIsAChangeablePrice)
{
    // XR001 comes first because it turns the flag to false, so XR003 has to turn it back to true
    // and cannot pass on a leftover value.
    const std::pair<QString, bool> cases[] = {
        {u"XR001"_s, false}, // "N"
        {u"XR003"_s, true},  // "n"
        {u"XR004"_s, true},  // "Y"
        {u"XR005"_s, true},  // ""
        {u"XR002"_s, true},  // null
    };
    clsLoadExam exam;
    for (const auto &[item, fixed] : cases) {
        SCOPED_TRACE(item.toStdString());
        exam.LoadExam(item);
        EXPECT_EQ(exam.FixRate(), fixed);
    }
}

// Unlike LoadExam, this load is given the section as an argument: XR001 has the form type RESULTA
// under XR and none under CT, though gRevenueID stays XR throughout.
TEST_P(ExamLookupTest, ResultFormTypeOfThePriceList)
{
    clsLoadExam exam;
    exam.LoadExam_OtherDEtails(u"XR001"_s, u"XR"_s);
    EXPECT_EQ(exam.ResultCode(), u"RESULTA"_s);
    exam.LoadExam_OtherDEtails(u"XR001"_s, u"CT"_s);
    EXPECT_EQ(exam.ResultCode(), QString());
    // Loads RESULTA again so that the null form type of XR004 has something to clear. Without this
    // step the code would already be empty from the CT load.
    exam.LoadExam_OtherDEtails(u"XR001"_s, u"XR"_s);
    exam.LoadExam_OtherDEtails(u"XR004"_s, u"XR"_s); // null form type
    EXPECT_EQ(exam.ResultCode(), QString());
}

// ISExamFixRate picks its table by the section code: CT, XR, US and NU each read their own exam
// master, and the other codes tried here fall back to the price list of gRevenueID. A missing row
// or a null flag counts as fixed in both.
TEST_P(ExamLookupTest, FixedRateByTheSectionsExamMaster)
{
    db().execute(u"INSERT INTO build_file.tbCoCTExam (CTExamID, FixRate) VALUES ('C1', 'N')"_s);
    db().execute(u"INSERT INTO build_file.tbCoCTExam (CTExamID, FixRate) VALUES ('C2', NULL)"_s);
    db().execute(u"INSERT INTO build_file.tbCoXrayExam (XrayExamID, FixRate) VALUES ('X1', 'N')"_s);
    db().execute(
        u"INSERT INTO build_file.tbCoUltraExam (UltraExamID, FixRate) VALUES ('U1', 'N')"_s);
    db().execute(u"INSERT INTO build_file.tbCoNucExam (NucExamID, FixRate) VALUES ('N1', 'N')"_s);
    struct FixCase
    {
        const char *name;
        QString revenueId, item;
        bool fixed;
    };
    // The price list items tell the two sources apart. XR001 is "N" in the price list but absent
    // from the X-ray master, so XR gives true and MR gives false. The code "ct" also gives false,
    // which shows it went to the price list: the CT master has no XR001 and would have given true.
    // CT001 under MR is looked for in the XR list, is not there, and so is fixed.
    const FixCase cases[] = {
        {"CT master, N", u"CT"_s, u"C1"_s, false},
        {"CT master, null", u"CT"_s, u"C2"_s, true},
        {"CT reads its master, not the price list", u"CT"_s, u"CT001"_s, true},
        {"X-ray master", u"XR"_s, u"X1"_s, false},
        {"X-ray master, not the price list", u"XR"_s, u"XR001"_s, true},
        {"ultrasound master", u"US"_s, u"U1"_s, false},
        {"nuclear master", u"NU"_s, u"N1"_s, false},
        {"no row", u"US"_s, u"U9"_s, true},
        {"another code reads the current section's price list", u"MR"_s, u"XR001"_s, false},
        {"the code is compared exactly", u"ct"_s, u"XR001"_s, false},
        {"the price list of the current section only", u"MR"_s, u"CT001"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gLoadExam().ISExamFixRate(c.revenueId, c.item), c.fixed);
    }
}

// The program's fixed-rate question goes through the shared exam loader, in the
// current section's price list, whatever section code the caller hands over.
TEST_P(ExamLookupTest, ProgramFixedRateQuestionReadsTheCurrentSectionsPriceList)
{
    struct FixCase
    {
        const char *name;
        QString item, revenueId;
        bool fixed;
    };
    // XR001 is asked again after two fixed exams, so an answer kept from the call before would
    // fail. The last two rows differ only in the section code handed over and must agree.
    const FixCase cases[] = {
        {"price may be changed (N)", u"XR001"_s, u"XR"_s, false},
        {"fixed price (Y)", u"XR004"_s, u"XR"_s, true},
        {"a lower-case n counts as fixed", u"XR003"_s, u"XR"_s, true},
        {"not fixed after a fixed one", u"XR001"_s, u"XR"_s, false},
        {"another section's exam is not listed here: fixed", u"CT001"_s, u"XR"_s, true},
        {"the handed code does not switch the section", u"CT001"_s, u"CT"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The item comes first here and the section second, the reverse of ISExamFixRate. Both are
        // texts, so the compiler would not notice a swap.
        EXPECT_EQ(ModFunc::IsExamFixRate(c.item, c.revenueId), c.fixed);
        // Shows that the question really loaded the shared loader: the XR items used here are all
        // in the current list, and CT001 is not.
        EXPECT_EQ(gLoadExam().Found(), c.item.startsWith(u"XR"_s));
    }
}

// TEST_P only defines the tests; they run through this instantiation, which therefore has to name
// the fixture.
RIS_INSTANTIATE_DB_TEST(ExamLookupTest);

// Runs against the demo data instead of rows of its own, so it inserts nothing and leaves
// gRevenueID for the test to set.
class DemoExamLookupTest : public testsupport::DbTest
{
protected:
    // The demo hospital, copied from a template.
    const testsupport::TestSchema *schema() const override
    {
        return &testsupport::demoHospitalSchema();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(DemoExamLookupTest, DemoExamsCarryTheirSectionRatesAndReportGroup)
{
    struct DemoCase
    {
        QString revenueId, item;
        Loaded expected;
    };
    // The expected rates rise by a tenth of the first one at each step: 450, 495, 540 and so on up
    // to 630, and 1000 up to 1400. A change to the demo price list has to be repeated here.
    const DemoCase cases[] = {
        {u"XR"_s,
         u"XR001"_s,
         {true,
          u"XR001"_s,
          u"CHEST PA"_s,
          u"XR"_s,
          u"X-RAY"_s,
          {450, 495, 540, 585, 630},
          u"A"_s,
          u"A"_s,
          true,
          u"PLAIN"_s,
          u"Plain Radiography"_s}},
        {u"OB"_s,
         u"OB001"_s,
         {true,
          u"OB001"_s,
          u"OB ULTRASOUND, FIRST TRIMESTER"_s,
          u"OB"_s,
          u"OB ULTRASOUND"_s,
          {1000, 1100, 1200, 1300, 1400},
          u"A"_s,
          u"A"_s,
          true,
          u"SONO"_s,
          u"Ultrasonography"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Has to come before the load. Left at XR from the first case, the second would look for
        // OB001 in the X-ray list.
        gRevenueID = c.revenueId;
        gLoadExam().LoadExam(c.item);
        EXPECT_EQ(Loaded::of(gLoadExam()), c.expected);
    }
}

RIS_INSTANTIATE_DB_TEST(DemoExamLookupTest);

} // namespace
