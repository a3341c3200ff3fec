// The cash assessment's rate of an exam line as a table over one exam whose
// rates run RateA 100, RateB 110 ... RateI 180: patient type, the evaluation
// flags, the section's cash basis, room class, the ICU rule, the emergency
// room, and the two rules (the section's exams, other charges).
#include "requests/chargeentry/ExamRates.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace chargeentry;

namespace {

// Checks assessmentRate against a table in which each row gives the conditions of one exam line
// and the rate expected for it. input() turns a row into the function's argument, and the first
// test runs every row through it. The other two tests pick rows by index and change single fields,
// so they depend on the order of the table as well as on its contents.
struct RateCase
{
    const char *name;
    AssessRateRule rule;
    AssessPatient patient;
    bool evaluate; // the flag of the patient's own type
    const char16_t *cashBasis;
    const char16_t *roomClass;
    bool icu;
    bool er;
    double rate;
};

constexpr auto A = AssessRateRule::A;
constexpr auto B = AssessRateRule::B;
constexpr auto Walk = AssessPatient::Walkin;
constexpr auto Out = AssessPatient::OutPatient;
constexpr auto In = AssessPatient::InPatient;

// Rows 0, 1 and 2 are used by index further down, so new cases belong after them. The room class
// rows also pin down letter case: a small c still gives RateC, 120, but the ICU rule wants a
// capital G, and a small g falls back to 100.
const RateCase kRateCases[] = {
    {"out-patient, evaluation off: RateA whatever the class",
     A,
     Out,
     false,
     u"0",
     u"C",
     false,
     false,
     100},
    {"in-patient, evaluation off: RateA", A, In, false, u"0", u"E", false, false, 100},
    {"evaluation on, cash basis 1: RateG", A, In, true, u"1", u"C", false, false, 160},
    {"evaluation on, cash basis 2: RateA", A, Out, true, u"2", u"C", false, false, 100},
    {"evaluation on, cash basis 0, class c: RateC", A, Walk, true, u"0", u"c", false, false, 120},
    {"evaluation on, class H: RateH", A, In, true, u"0", u"H", false, false, 170},
    {"evaluation on, class I: RateA", A, In, true, u"0", u"I", false, false, 100},
    {"evaluation on, no room: RateA", A, In, true, u"0", u"", false, false, 100},
    {"ICU rule, class G, evaluation off: RateG", A, Out, false, u"2", u"G", true, false, 160},
    {"ICU rule, class g: no ICU rate", A, Out, false, u"2", u"g", true, false, 100},
    {"ICU rule off, class G: RateA", A, Out, false, u"2", u"G", false, false, 100},
    {"emergency room, class B, evaluation on: RateI", A, In, true, u"0", u"B", false, true, 180},
    {"emergency room beats the ICU rule", A, In, false, u"0", u"G", true, true, 180},
    {"rule B, out-patient, cash basis 1: RateA", B, Out, true, u"1", u"C", false, false, 100},
    {"rule B, walk-in, cash basis 1: RateG", B, Walk, false, u"1", u"C", false, false, 160},
    {"rule B, in-patient, class D: RateD", B, In, false, u"0", u"D", false, false, 130},
    {"rule B, emergency room: RateI", B, Out, false, u"1", u"", false, true, 180},
};

AssessmentRateInput input(const RateCase &c)
{
    AssessmentRateInput in;
    in.rule = c.rule;
    in.patient = c.patient;
    // At most one of the three flags is set, the one matching the patient's type, so a row cannot
    // switch on evaluation for another type by accident.
    in.evaluCashBaseIPD = c.patient == In && c.evaluate;
    in.evaluCashBaseOPD = c.patient == Out && c.evaluate;
    in.evaluCashBaseWalkIn = c.patient == Walk && c.evaluate;
    in.cashBasis = QString::fromUtf16(c.cashBasis);
    in.roomClass = QString::fromUtf16(c.roomClass);
    in.icuRule = c.icu;
    in.er = c.er;
    for (int i = 0; i < 9; ++i) {
        // Steps of 10 make every rate different, so a wrong result shows which column was picked:
        // index 6 is RateG, 160.
        in.rates[i] = 100 + 10 * i;
    }
    return in;
}

TEST(AssessmentRateTest, RateByPatientTypeClassesAndSetUp)
{
    for (const auto &c : kRateCases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(assessmentRate(input(c)).rate, c.rate);
    }
}

TEST(AssessmentRateTest, OtherTypesFlagPlaysNoPart)
{
    // An in-patient with only the out-patient flag on is not evaluated.
    AssessmentRateInput in = input(kRateCases[1]);
    // Row 1 is an in-patient in class E with evaluation off. If either of these flags counted for
    // him, the class could bring in RateE, 140, instead of 100.
    in.evaluCashBaseOPD = true;
    in.evaluCashBaseWalkIn = true;
    EXPECT_DOUBLE_EQ(assessmentRate(in).rate, 100);
}

TEST(AssessmentRateTest, CashBasisThatIsNoNumberFailsOnlyWhenRead)
{
    AssessmentRateInput evaluated = input(kRateCases[2]);
    // Row 2 has evaluation on under rule A, so the cash basis is read and text that is no number
    // must throw.
    evaluated.cashBasis = u"x"_s;
    EXPECT_THROW(assessmentRate(evaluated), std::invalid_argument);
    AssessmentRateInput unread = input(kRateCases[0]);
    // Row 0 has evaluation off, so the same bad text is never looked at and RateA still comes
    // back. Converting the cash basis up front would break this.
    unread.cashBasis = u"x"_s;
    EXPECT_DOUBLE_EQ(assessmentRate(unread).rate, 100);
}

} // namespace
