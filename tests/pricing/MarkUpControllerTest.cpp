// The mark-up boxes and grid of a charge window, played on a small window of
// the kit that carries the four boxes and a charge grid.
#include "pricing/MarkUpController.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "support/QtPrinters.h"
#include "support/forms/PromptScript.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace pricing;
using forms::vbChecked;
using forms::vbUnchecked;
using forms::test::PromptScript;

namespace {

// A charge window reduced to what the mark-ups touch: the grid, the four
// boxes joined to their handlers, the total and the grid's EnterCell.
class frmCharges : public forms::Form
{
public:
    explicit frmCharges(Variant variant)
    {
        auto *layout = new QVBoxLayout(this);
        grdTable = new forms::FlexGrid(this);
        chkStat = new forms::CheckBox(u"STAT"_s, this);
        chkPortable = new forms::CheckBox(u"Portable"_s, this);
        chkERPatient = new forms::CheckBox(u"ER Patient"_s, this);
        chkHoliday = new forms::CheckBox(u"&Holiday/Sunday"_s, this);
        for (QWidget *w : {static_cast<QWidget *>(grdTable),
                           static_cast<QWidget *>(chkStat),
                           static_cast<QWidget *>(chkPortable),
                           static_cast<QWidget *>(chkERPatient),
                           static_cast<QWidget *>(chkHoliday)}) {
            layout->addWidget(w);
        }
        grdTable->setCols(41);
        grdTable->setRows(1);
        markUps = std::make_unique<MarkUpController>(
            variant, *grdTable, *chkStat, *chkPortable, *chkERPatient, *chkHoliday);
        markUps->computeTotal = [this] { ++totals; };
        markUps->enterCell = [this] { ++enterCells; };
        markUps->exceptionFlags = [this] { return exceptions; };
        on(chkStat, &forms::CheckBox::Click, [this] { markUps->chkStat_Click(); });
        on(chkPortable, &forms::CheckBox::Click, [this] { markUps->chkPortable_Click(); });
        on(chkERPatient, &forms::CheckBox::Click, [this] { markUps->chkERPatient_Click(); });
        on(chkHoliday, &forms::CheckBox::Click, [this] { markUps->chkHoliday_Click(); });
    }

    // A line: code, price and quantity, with "0.00" in the amount.
    int addLine(const QString &code, const QString &price, const QString &quantity)
    {
        const int row = grdTable->Rows();
        grdTable->setRows(row + 1);
        const auto &c = markUps->columns();
        grdTable->setTextMatrix(row, c.code, code);
        grdTable->setTextMatrix(row, c.price, price);
        grdTable->setTextMatrix(row, c.quantity, quantity);
        grdTable->setTextMatrix(row, c.amount, u"0.00"_s);
        return row;
    }
    QString amount(int row) const { return grdTable->TextMatrix(row, markUps->columns().amount); }
    QString cell(int row, int col) const { return grdTable->TextMatrix(row, col); }

    forms::FlexGrid *grdTable = nullptr;
    forms::CheckBox *chkStat = nullptr;
    forms::CheckBox *chkPortable = nullptr;
    forms::CheckBox *chkERPatient = nullptr;
    forms::CheckBox *chkHoliday = nullptr;
    std::unique_ptr<MarkUpController> markUps;
    ExceptionFlags exceptions;
    int totals = 0;
    int enterCells = 0;
};

// STAT 0.25 "*", ER 500 "+", holiday 200 "+", portable 150 "+", limit 600 "+",
// regular hours 08:00 to 17:00.
MarkUpSettings sectionSettings()
{
    MarkUpSettings s;
    s.stat = {0.25, u"*"_s};
    s.er = {500, u"+"_s};
    s.holiday = {200, u"+"_s};
    s.portable = {150, u"+"_s};
    s.limit = {600, u"+"_s};
    s.beyond = {100, u"+"_s};
    s.regularFrom = QTime(8, 0);
    s.regularTo = QTime(17, 0);
    s.fromSetupRow = true;
    return s;
}

class MarkUpControllerTest : public ::testing::TestWithParam<Variant>
{
protected:
    frmCharges window{GetParam()};
    PromptScript prompts;
};

std::string variantName(const ::testing::TestParamInfo<Variant> &info)
{
    switch (info.param) {
    case Variant::OutPatient:
        return "OutPatient";
    case Variant::Receivables:
        return "Receivables";
    case Variant::InPatient:
        return "InPatient";
    case Variant::Assessment:
        break;
    }
    return "Assessment";
}

// A box click re-prices every line; a line with an empty quantity is left as it
// is while the lines after it and the total are still done.
TEST_P(MarkUpControllerTest, BoxClickRepricesEveryLineAndTheTotal)
{
    window.markUps->setSettings(sectionSettings());
    window.addLine(u"XR01"_s, u"1000.00"_s, u"1"_s);
    const int empty = window.addLine(u"XR02"_s, u"400.00"_s, u""_s);
    window.addLine(u"XR03"_s, u"200.00"_s, u"2"_s);
    const int blank = window.addLine(u""_s, u"10.00"_s, u"1"_s);
    window.grdTable->setTextMatrix(blank, window.markUps->columns().amount, u"55.00"_s);
    window.totals = 0;

    window.chkStat->setValue(vbChecked);

    EXPECT_EQ(window.amount(1), u"1250.00"_s);
    EXPECT_EQ(window.amount(empty), u"0.00"_s);
    // In-patient: 200 x 2 + 0.25 x 200 once; the others take the quantity twice.
    EXPECT_EQ(window.amount(3), GetParam() == Variant::InPatient ? u"450.00"_s : u"500.00"_s);
    EXPECT_EQ(window.amount(blank), u"55.00"_s);
    // The in-patient window refreshes its total after each line.
    EXPECT_EQ(window.totals, GetParam() == Variant::InPatient ? 4 : 1);

    window.totals = 0;
    window.chkStat->setValue(vbUnchecked);
    EXPECT_EQ(window.amount(1), u"1000.00"_s);
    EXPECT_EQ(window.amount(3), u"400.00"_s);
    EXPECT_GT(window.totals, 0);
}

// The assessment window refreshes its total once more after the Holiday box and
// puts the cell editor back after the Portable box; the others do neither.
TEST_P(MarkUpControllerTest, HolidayAndPortableBoxesOfTheAssessmentWindow)
{
    window.markUps->setSettings(sectionSettings());
    window.addLine(u"XR01"_s, u"1000.00"_s, u"2"_s);
    window.totals = 0;
    window.chkHoliday->setValue(vbChecked);
    const bool assessment = GetParam() == Variant::Assessment;
    EXPECT_EQ(window.totals, assessment ? 2 : 1);
    window.chkPortable->setValue(vbChecked);
    EXPECT_EQ(window.enterCells, assessment ? 1 : 0);
    // Holiday and portable both apply: the limit replaces them.
    EXPECT_EQ(window.amount(1), GetParam() == Variant::InPatient ? u"2600.00"_s : u"3200.00"_s);
}

// A mark-up of value 0 greys its box (the receivables window hides it); nothing
// brings the box back, and the program may still tick it.
TEST_P(MarkUpControllerTest, ZeroValuesSwitchTheirBoxesOff)
{
    MarkUpSettings s = sectionSettings();
    s.stat.value = 0;
    s.holiday.value = 0;
    window.markUps->setSettings(s);
    const bool hides = GetParam() == Variant::Receivables;
    for (auto *box : {window.chkStat, window.chkHoliday}) {
        EXPECT_EQ(box->isEnabled(), hides);
        EXPECT_EQ(box->isVisibleTo(&window), !hides);
    }
    for (auto *box : {window.chkPortable, window.chkERPatient}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isVisibleTo(&window));
    }
    window.markUps->setSettings(sectionSettings());
    EXPECT_EQ(window.chkStat->isEnabled(), hides);
    EXPECT_EQ(window.chkStat->isVisibleTo(&window), !hides);

    // A Sunday still ticks the greyed Holiday box.
    window.markUps->IsSunday(QDate(2026, 12, 13), false);
    EXPECT_EQ(window.chkHoliday->Value(), vbChecked);
}

// The work columns of a line with a stock location keep their amounts; the
// company column is cleared; the in-patient priority column follows STAT.
TEST_P(MarkUpControllerTest, WorkColumnsInTheGrid)
{
    window.markUps->setSettings(sectionSettings());
    const auto &c = window.markUps->columns();
    const int supply = window.addLine(u"SUP1"_s, u"1000.00"_s, u"2"_s);
    window.grdTable->setTextMatrix(supply, c.location, u"PHARM"_s);
    window.grdTable->setTextMatrix(supply, c.company, u"12"_s);
    window.chkStat->setValue(vbChecked);

    const bool folds = GetParam() == Variant::Receivables;
    EXPECT_EQ(window.amount(supply), folds ? u"2500.00"_s : u"2000.00"_s);
    const QString statWork = GetParam() == Variant::InPatient ? u"250"_s : u"500"_s;
    EXPECT_EQ(window.cell(supply, c.stat), folds ? u"0.00"_s : statWork);
    EXPECT_EQ(window.cell(supply, c.company), u"0.00"_s);
    EXPECT_EQ(window.cell(supply, c.limit), u"0.00"_s);
    if (c.priority >= 0) {
        EXPECT_EQ(window.cell(supply, c.priority), u"* .25"_s);
    }
}

// An operator outside "+", "*", "-", "/" is told each time the mark-up is
// worked out, and the mark-up adds nothing.
TEST_P(MarkUpControllerTest, UnrecognisedOperatorIsTold)
{
    MarkUpSettings s = sectionSettings();
    s.er.op = u"x"_s;
    window.markUps->setSettings(s);
    window.addLine(u"XR01"_s, u"1000.00"_s, u"1"_s);
    prompts.expect(u"Mark-up operator is not recognized. Check Radio Setup"_s);
    window.chkERPatient->setValue(vbChecked);
    EXPECT_EQ(window.amount(1), u"1000.00"_s);
    EXPECT_EQ(prompts.shown().size(), 1);
}

// The window's start: a Sunday ticks the Holiday box, the time sets the
// beyond-hours flag, a ward request's STAT ticks STAT, then the last pass.
TEST_P(MarkUpControllerTest, EvaluateSettlesTheConditionsThenPrices)
{
    window.markUps->setSettings(sectionSettings());
    window.addLine(u"XR01"_s, u"1000.00"_s, u"1"_s);
    window.addLine(u"XR02"_s, u"500.00"_s, u"1"_s);
    MarkUpEnvironment env;
    env.serverNow = QDateTime(QDate(2026, 12, 13), QTime(19, 30)); // a Sunday evening
    env.wardRequest = WardRequest{u"Y"_s, u"OPD"_s};
    env.siteCode = u"MAIN"_s;
    EXPECT_TRUE(window.markUps->evaluate(env));

    EXPECT_TRUE(window.markUps->beyondHours());
    EXPECT_EQ(window.chkHoliday->Value(), vbChecked);
    const bool wardRules = GetParam() != Variant::Assessment;
    EXPECT_EQ(window.chkStat->Value(), wardRules ? vbChecked : vbUnchecked);
    // Holiday, beyond hours (and STAT) apply: the limit.
    EXPECT_EQ(window.amount(1), u"1600.00"_s);
    EXPECT_EQ(window.amount(2), u"1100.00"_s);

    // Regular hours that cannot be read: the flag stays off and the caller is told.
    MarkUpSettings s = sectionSettings();
    s.regularTo = QTime();
    window.markUps->setSettings(s);
    EXPECT_FALSE(window.markUps->ValidateTime(QTime(20, 0)));
    EXPECT_FALSE(window.markUps->beyondHours());
}

INSTANTIATE_TEST_SUITE_P(MarkUps,
                         MarkUpControllerTest,
                         ::testing::Values(Variant::OutPatient,
                                           Variant::Receivables,
                                           Variant::InPatient,
                                           Variant::Assessment),
                         variantName);

// In-patient window: a line entered after the window opened is priced with
// the boxes as they stand, and a line the clerk charged as STAT keeps its
// priority text through later passes, so it is saved as STAT.
TEST(InPatientMarkUps, LinesEnteredLaterAndTheirOwnStat)
{
    frmCharges window(Variant::InPatient);
    PromptScript prompts;
    MarkUpSettings s = sectionSettings();
    window.markUps->setSettings(s);
    const auto &c = window.markUps->columns();
    window.chkERPatient->setValue(vbChecked);

    const int row = window.addLine(u"XR01"_s, u"1000.00"_s, u"2"_s);
    window.markUps->InitMarkUps(row);
    EXPECT_EQ(window.amount(row), u"2500.00"_s);
    EXPECT_EQ(window.cell(row, c.priority), u"Routine"_s);

    window.chkERPatient->setValue(vbUnchecked);
    window.grdTable->setTextMatrix(row, c.lineStat, u"Y"_s);
    window.markUps->InitMarkUps(row);
    EXPECT_EQ(window.amount(row), u"2250.00"_s);
    EXPECT_EQ(window.cell(row, c.priority), u"* .25"_s);

    window.chkHoliday->setValue(vbChecked);
    window.chkHoliday->setValue(vbUnchecked);
    EXPECT_EQ(window.amount(row), u"2250.00"_s);
    EXPECT_EQ(window.cell(row, c.priority), u"* .25"_s);
}

// The in-patient window's start re-prices only the first line, and only at the
// STAT-rule site, where a routine ER request ticks Holiday/Sunday.
TEST(InPatientMarkUps, StartPricesTheFirstLineAtTheRuleSite)
{
    frmCharges window(Variant::InPatient);
    PromptScript prompts;
    window.markUps->setSettings(sectionSettings());
    window.chkERPatient->setValue(vbChecked);
    window.addLine(u"XR01"_s, u"1000.00"_s, u"1"_s);
    window.addLine(u"XR02"_s, u"500.00"_s, u"1"_s);
    MarkUpEnvironment env;
    env.serverNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0));
    env.siteCode = u"QEL"_s;
    EXPECT_TRUE(window.markUps->evaluate(env));
    EXPECT_EQ(window.amount(1), u"1500.00"_s);
    EXPECT_EQ(window.amount(2), u"0.00"_s);

    window.markUps->ValidateStat(WardRequest{u"N"_s, u"ER"_s}, u"QEL"_s);
    EXPECT_EQ(window.chkHoliday->Value(), vbChecked);
    EXPECT_EQ(window.amount(1), u"1600.00"_s);
    EXPECT_EQ(window.amount(2), u"1100.00"_s);
}

} // namespace
