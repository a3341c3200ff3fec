// The unit price of an exam line: the seven price rules as a table of worked
// cases over one exam (RateA 450, RateH 520, RateB 600, RateI 540.456; price
// list HMORateA 405, HMORateI 486; special HMO rate 380; class-A HMO rate
// 400), and the search kind of each section form and department.
#include "requests/chargeentry/ExamRates.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace chargeentry;

namespace {

// Checks the exam pricing and search rules with plain values, without a database. The price tests
// walk a table of cases: each row becomes the input of unitPrice or roomClassPrice, whose rate
// lookups are lambdas that return fixed amounts, and several of them note in a list that they were
// asked. A row therefore fixes the amount, the rule that gave it and which lookups may run. The
// search tests pin the kind, rule set and classification rule chosen for a form and department,
// and examRecord then uses such a search to pick a record and settle its classification.
struct PriceCase
{
    const char *name;
    RuleSet rules;
    PatientClasses patient;
    RateSettings settings;
    bool listingRow; // the price list has the HMO rates (false: no row, or a null rate)
    // Zero counts as no rate: with company rates on and 0 here, the special HMO patient still pays
    // RateA 450 under rule 4.
    double special;  // the special HMO's rate
    double price;
    // Expected number of the rule that set the price: 1 ER rate, 2 business class, 3 company 5, 4
    // plain RateA or RateH, 5 special HMO, 6 ER out-patient, 7 company 4.
    int rule;
};

TEST(ExamRatesTest, SevenRulesWithWorkedAmounts)
{
    // The baseline is site GEN, company 1 and all three flags off, so a row differs from it only
    // by what its lambda sets.
    const RateSettings none{u"GEN"_s, u"1"_s, false, false, false};
    // Works on a copy of the baseline, so a change made for one row can't leak into another.
    const auto with = [&](auto change) {
        RateSettings s = none;
        change(s);
        return s;
    };
    // The patients are filled by position: HMO class, ER flag, special HMO code, business class.
    // Reordering the fields of PatientClasses would change these rows.
    const PatientClasses plain{};
    const PatientClasses hmo{u"P"_s, false, {}, {}};
    const PatientClasses er{QString(), true, {}, {}};
    const PatientClasses hmoER{u"P"_s, true, {}, {}};
    const PatientClasses special{QString(), false, u"SH1"_s, {}};
    const PatientClasses businessAA{QString(), false, {}, u"AA"_s};
    const PatientClasses erAA{QString(), true, {}, u"AA"_s};
    const auto allowER = [](RateSettings &s) { s.allowERRate = true; };
    const auto company5 = [](RateSettings &s) { s.setupCompany = u"5"_s; };
    const PriceCase cases[] = {
        {"plain patient: RateA", RuleSet::Full, plain, none, true, 0, 450, 4},
        {"HMO class P: RateH", RuleSet::Full, hmo, none, true, 0, 520, 4},
        {"ER patient under the ER rule: RateI to the cent",
         RuleSet::Full, er, with(allowER), true, 0, 540.46, 1},
        {"ER rule, HMO ER patient, company 5: HMORateI",
         RuleSet::Full, hmoER, with([](RateSettings &s) {
             // The ER rule passes over class P even when the ER rate is allowed, so company 5
             // decides. The ER flag then picks HMORateI 486 instead of HMORateA 405.
             s.allowERRate = true;
             s.setupCompany = u"5"_s;
         }), true, 0, 486, 3},
        {"HMO, company 5: HMORateA", RuleSet::Full, hmo, with(company5), true, 0, 405, 3},
        {"HMO, company 5, no price-list rate: 0", RuleSet::Full, hmo, with(company5), false, 0, 0, 3},
        {"business class AA at PIRAL: RateH",
         RuleSet::Full, businessAA, with([](RateSettings &s) { s.siteCode = u"PIRAL"_s; }),
         true, 0, 520, 2},
        {"business class AA elsewhere: RateA", RuleSet::Full, businessAA, none, true, 0, 450, 4},
        {"ER rule before business class at PIRAL",
         RuleSet::Full, erAA, with([](RateSettings &s) {
             // Rules 1 and 2 both fit this patient. Rule 2 would give RateH 520, so 540.46 shows
             // that the ER rule is taken first.
             s.siteCode = u"PIRAL"_s;
             s.allowERRate = true;
         }), true, 0, 540.46, 1},
        {"ER out-patient rate replaces the ER rate",
         RuleSet::Full, er, with([](RateSettings &s) {
             // Rule 6 works on top of rule 1: RateI is still looked up here, and RateB 600 then
             // replaces it.
             s.allowERRate = true;
             s.erOut = true;
         }), true, 0, 600, 6},
        {"special HMO rate", RuleSet::Full, special,
         with([](RateSettings &s) { s.companyRates = true; }), true, 380, 380, 5},
        {"special HMO rate of 0 keeps the price", RuleSet::Full, special,
         with([](RateSettings &s) { s.companyRates = true; }), true, 0, 450, 4},
        {"special HMO code without company rates", RuleSet::Full, special, none, true, 380, 450, 4},
        {"HMO, company 4: class-A HMO rate", RuleSet::Full, hmo,
         with([](RateSettings &s) { s.setupCompany = u"4"_s; }), true, 0, 400, 7},
        {"HMO, company 4 at QEL: RateH", RuleSet::Full, hmo,
         with([](RateSettings &s) {
             // Site QEL is the exception to the company 4 rate: the class P patient stays at RateH
             // 520 instead of 400.
             s.setupCompany = u"4"_s;
             s.siteCode = u"QEL"_s;
         }), true, 0, 520, 4},
        {"short rules: no ER rate", RuleSet::Short, er, with(allowER), true, 0, 450, 4},
        {"short rules: no company-5 rate", RuleSet::Short, hmo, with(company5), true, 0, 520, 4},
        {"short rules: business class makes no difference", RuleSet::Short, businessAA,
         with([](RateSettings &s) { s.siteCode = u"PIRAL"_s; }), true, 0, 450, 4},
        {"short rules: ER out-patient rate still applies", RuleSet::Short, er,
         with([](RateSettings &s) { s.erOut = true; }), true, 0, 600, 6},
    };
    ExamRecord exam;
    exam.code = u"XR001"_s;
    exam.rateA = 450;
    exam.rateH = 520;
    exam.rateB = 600;
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each row starts with an empty list of lookups.
        QStringList asked;
        RateSources sources;
        // The third decimal is there to show the rounding: 540.456 must come out as 540.46.
        sources.rateI = [&] {
            asked << u"RateI"_s;
            return 540.456;
        };
        sources.listingHMORate = [&](bool isER) -> std::optional<double> {
            asked << (isER ? u"HMORateI"_s : u"HMORateA"_s);
            // A missing rate does not fall back to the exam's own rates: the company 5 row without
            // one expects 0 under rule 3, not RateH 520.
            if (!c.listingRow) {
                return std::nullopt;
            }
            return isER ? 486.0 : 405.0;
        };
        sources.specialHMORate = [&] {
            asked << u"special"_s;
            return c.special;
        };
        sources.hmoRateA = [&] {
            asked << u"HMO A"_s;
            return 400.0;
        };
        const UnitPrice p = unitPrice(c.rules, c.patient, c.settings, exam, sources);
        EXPECT_DOUBLE_EQ(p.price, c.price);
        // The amount alone can't tell the rules apart: RateH 520 comes from rule 2 for business
        // class AA and from rule 4 for class P.
        EXPECT_EQ(p.rule, c.rule);
        // A rate is looked up only when its rule applies.
        const bool erRule = c.rules == RuleSet::Full && c.settings.allowERRate && c.patient.er
                            && c.patient.hmoClass != u"P";
        // Compared both ways, so a missing lookup fails as well as a needless one. The condition
        // restates rule 1 and ignores erOut, which replaces the price only afterwards.
        EXPECT_EQ(asked.contains(u"RateI"_s), erRule);
        // The rule set plays no part in this condition, and a rate of 0 still counts as asked.
        EXPECT_EQ(asked.contains(u"special"_s),
                  c.settings.companyRates && !c.patient.specialHMO.isEmpty());
    }
}

TEST(ExamRatesTest, SearchKindBySectionFormAndDepartment)
{
    struct Case
    {
        const char16_t *form, *department;
        // The kind alone does not identify a search: 21 is MRI's and MAMMO's own kind, with full
        // rules and classification A, and also the kind for a department that is not the form's
        // own, such as CT2 on CTSCAN, with short rules and an empty classification.
        int kind;
        RuleSet rules;
        ClassificationRule classification;
    };
    const Case cases[] = {
        {u"CTSCAN", u"CT", 14, RuleSet::Full, ClassificationRule::Record},
        {u"CTSCAN", u"CT2", 21, RuleSet::Short, ClassificationRule::Empty},
        {u"XRAY", u"XR", 29, RuleSet::Full, ClassificationRule::Record},
        {u"XRAY", u"XA", 21, RuleSet::Short, ClassificationRule::Empty},
        {u"ULTRA", u"US", 27, RuleSet::Full, ClassificationRule::Record},
        {u"NUCLEAR", u"NU", 20, RuleSet::Full, ClassificationRule::A},
        {u"NUCLEAR", u"NX", 21, RuleSet::Short, ClassificationRule::Empty},
        {u"MRI", u"MR", 21, RuleSet::Full, ClassificationRule::A},
        {u"MAMMO", u"MM", 21, RuleSet::Full, ClassificationRule::A},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.form).toStdString() + " "
                     + QString::fromUtf16(c.department).toStdString());
        const ExamSearch s = examSearchFor(QString::fromUtf16(c.form), QString::fromUtf16(c.department));
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.rules, c.rules);
        EXPECT_EQ(s.classification, c.classification);
    }
}

TEST(ExamRatesTest, RecordOfTheKindWithItsClassification)
{
    // Two records are filled with different data, so reading the wrong one for a search kind would
    // show in the code and name.
    components::codesearch::Records records;
    records.XRayExamRecord.ResultCode = u"XR001"_s;
    records.XRayExamRecord.XRAYExam = u"CHEST PA"_s;
    records.XRayExamRecord.RateA = 450;
    records.OtherRevenueRecord.ResultCode = u"MR001"_s;
    records.OtherRevenueRecord.otherrevenue = u"MRI BRAIN"_s;
    records.OtherRevenueRecord.Classification = u"B"_s;
    ExamRecord x = examRecord(records, examSearchFor(u"XRAY"_s, u"XR"_s));
    EXPECT_EQ(x.code, u"XR001"_s);
    EXPECT_EQ(x.name, u"CHEST PA"_s);
    EXPECT_EQ(x.classification, u"A"_s); // empty becomes A
    // The record holds B, but the MRI search has the fixed rule A, which overrides it.
    EXPECT_EQ(examRecord(records, examSearchFor(u"MRI"_s, u"MR"_s)).classification, u"A"_s);
    // XS is not the X-ray form's own department, so the classification stays empty and does not
    // become A.
    EXPECT_EQ(examRecord(records, examSearchFor(u"XRAY"_s, u"XS"_s)).classification, QString());
    // Under the Record rule a filled classification is kept; only an empty one turns into A, as
    // checked above.
    records.XRayExamRecord.Classification = u"C"_s;
    EXPECT_EQ(examRecord(records, examSearchFor(u"XRAY"_s, u"XR"_s)).classification, u"C"_s);
}

// The in-patient price of one exam (RateA 100 to RateH 800 by hundreds, ICU
// rate 1234.567, price-list HMORate[L] 1000 plus ten per letter from A with no
// row for "I", option-4 HMO rate 950, company mark-up 10 percent), by room
// class, the patient's classes, the HMO option, the site and the section form.
struct RoomClassCase
{
    const char *name;
    QString roomClass;
    // When false, the ICU rate and HMO options 1 and 5 have no effect: class C with all of the ICU
    // flags and option 1 stays at 300. The ER rate and option 4 still apply.
    bool own;           // own-department rule
    QString form;       // section form
    QString site;
    QString company;    // HMO option
    // Filled by position in each row. Corvale needs both of its flags: with corvale set but
    // corvaleIn clear, class A stays at 100 instead of RateF 600.
    bool hmo, icu, allowICU, corvaleIn, corvale, erIn, er;
    double price;
    QString rule;
    // True just in the rows priced by option 4. At QEL that option gives way to the room class and
    // this stays false.
    bool hmoFees;
};

TEST(ExamRatesTest, InPatientRoomClassRatesWithWorkedAmounts)
{
    // The rows with several matching rules fix the precedence: ICU beats option 1, ER beats both
    // ICU and Corvale, and option 4 beats ER. Option 1 is not applied on the CT form, while option
    // 5 is.
    const RoomClassCase cases[] = {
        // clang-format off
        {"room class A", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, false, false, false, false, 100, u"room class"_s, false},
        {"room class G", u"G"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, false, false, false, false, 700, u"room class"_s, false},
        {"room class H is past the room-class rates", u"H"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, false, false, false, false, 0, u"room class"_s, false},
        {"room class J", u"J"_s, true, u"ULTRA"_s, u"GEN"_s, u"1"_s, false, false, false, false, false, false, false, 0, u"room class"_s, false},
        {"ICU patient, ICU rate allowed: to the cent", u"B"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, true, true, false, false, false, false, 1234.57, u"ICU"_s, false},
        {"ICU patient, ICU rate not allowed: room class", u"B"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, true, false, false, false, false, false, 200, u"room class"_s, false},
        {"ICU before HMO option 1", u"C"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, true, true, true, false, false, false, false, 1234.57, u"ICU"_s, false},
        {"HMO option 1: rate plus the company mark-up", u"C"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, true, false, false, false, false, false, false, 330, u"option 1"_s, false},
        {"HMO option 1 in CT: plain room class", u"C"_s, true, u"CTSCAN"_s, u"GEN"_s, u"1"_s, true, false, false, false, false, false, false, 300, u"room class"_s, false},
        {"HMO option 1, class H: nothing to mark up", u"H"_s, true, u"NUCLEAR"_s, u"GEN"_s, u"1"_s, true, false, false, false, false, false, false, 0, u"option 1"_s, false},
        {"HMO option 5, class H: the price list's HMORateH", u"H"_s, true, u"CTSCAN"_s, u"GEN"_s, u"5"_s, true, false, false, false, false, false, false, 1070, u"option 5"_s, false},
        {"HMO option 5, class J", u"J"_s, true, u"XRAY"_s, u"GEN"_s, u"5"_s, true, false, false, false, false, false, false, 1090, u"option 5"_s, false},
        {"HMO option 5, no price-list rate", u"I"_s, true, u"XRAY"_s, u"GEN"_s, u"5"_s, true, false, false, false, false, false, false, 0, u"option 5"_s, false},
        {"HMO option 3: RateH", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"3"_s, true, false, false, false, false, false, false, 800, u"option 3"_s, false},
        {"option 3 but no HMO: room class", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"3"_s, false, false, false, false, false, false, false, 100, u"room class"_s, false},
        {"Corvale patient: RateF", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, true, true, false, false, 600, u"Corvale"_s, false},
        {"Corvale patient, Corvale off", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, false, true, false, false, 100, u"room class"_s, false},
        {"Corvale and ER patient: RateB", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, true, true, true, true, 200, u"ER"_s, false},
        {"ER over the ICU rate", u"D"_s, true, u"XRAY"_s, u"GEN"_s, u"1"_s, false, true, true, false, false, true, true, 200, u"ER"_s, false},
        {"HMO option 4 over ER", u"A"_s, true, u"XRAY"_s, u"GEN"_s, u"4"_s, true, false, false, false, false, true, true, 950, u"option 4"_s, true},
        {"HMO option 4 at QEL: room class", u"A"_s, true, u"XRAY"_s, u"QEL"_s, u"4"_s, true, false, false, false, false, false, false, 100, u"room class"_s, false},
        {"other department: room class only", u"C"_s, false, u"XRAY"_s, u"GEN"_s, u"1"_s, true, true, true, false, false, false, false, 300, u"room class"_s, false},
        {"other department, class H", u"H"_s, false, u"XRAY"_s, u"GEN"_s, u"5"_s, true, false, false, false, false, false, false, 0, u"room class"_s, false},
        {"other department: ER override", u"C"_s, false, u"XRAY"_s, u"GEN"_s, u"1"_s, false, false, false, false, false, true, true, 200, u"ER"_s, false},
        {"other department: option 4", u"C"_s, false, u"XRAY"_s, u"GEN"_s, u"4"_s, true, false, false, false, false, false, false, 950, u"option 4"_s, true},
        // clang-format on
    };
    for (const RoomClassCase &c : cases) {
        SCOPED_TRACE(c.name);
        RoomClassPricing in;
        in.roomClass = c.roomClass;
        in.ownDepartment = c.own;
        in.sectionForm = c.form;
        in.siteCode = c.site;
        in.setupCompany = c.company;
        in.hmo = c.hmo;
        in.icu = c.icu;
        in.allowICURate = c.allowICU;
        in.corvaleIn = c.corvaleIn;
        in.corvale = c.corvale;
        in.erIn = c.erIn;
        in.er = c.er;
        // Set for all rows, but only option 1 adds it: class C gives 300 plus 10 percent, 330,
        // while option 3 stays at 800 and option 4 at 950.
        in.companyMarkUp = 10;
        // The eight entries stand for letters A to H. Class H still prices at 0 by room class,
        // because that rule stops at G even though 800 is present.
        in.exam.rates = {100, 200, 300, 400, 500, 600, 700, 800};
        in.exam.rateB = 200;
        in.exam.rateH = 800;
        in.icuRate = [] { return 1234.567; };
        QStringList asked;
        in.listingHMORate = [&asked](const QString &letter) -> std::optional<double> {
            asked << letter;
            if (letter == u"I") {
                return std::nullopt;
            }
            // The letter's distance from A sets the amount: H is 7 letters on, so 1000 + 70 =
            // 1070, and J gives 1090.
            return 1000 + 10 * (letter.at(0).unicode() - u'A');
        };
        in.hmoRate = [](const QString &) { return 950.0; };
        const RoomClassPrice p = roomClassPrice(in);
        EXPECT_DOUBLE_EQ(p.price, c.price);
        // Needed beside the price, since 200 is both the room rate of class B and the ER rate.
        EXPECT_EQ(p.rule, c.rule);
        EXPECT_EQ(p.hmoFees, c.hmoFees);
        // The price list is read only under option 5.
        EXPECT_EQ(asked.isEmpty(), p.rule != u"option 5");
    }
}

TEST(ExamRatesTest, InPatientSearchByTheOwnDepartmentRule)
{
    EXPECT_EQ(inPatientExamSearch(u"XRAY"_s, true).kind, 29);
    EXPECT_EQ(inPatientExamSearch(u"XRAY"_s, true).classification, ClassificationRule::Record);
    EXPECT_EQ(inPatientExamSearch(u"NUCLEAR"_s, true).classification, ClassificationRule::A);
    EXPECT_EQ(inPatientExamSearch(u"MRI"_s, true).kind, 21);
    EXPECT_EQ(inPatientExamSearch(u"MRI"_s, true).classification, ClassificationRule::A);
    // Without the own-department rule the form no longer matters: CTSCAN gets kind 21 and an empty
    // classification, not its own kind 14.
    const ExamSearch other = inPatientExamSearch(u"CTSCAN"_s, false);
    EXPECT_EQ(other.kind, 21);
    EXPECT_EQ(other.classification, ClassificationRule::Empty);
    // The form decides here: ULTRA answers US although the department passed is US2.
    EXPECT_EQ(ownDepartmentCode(u"ULTRA"_s, u"US2"_s), u"US"_s);
    EXPECT_EQ(ownDepartmentCode(u"MRI"_s, u"MR"_s), u"MR"_s);
    // Letters outside the families' ranges, and lower case, have no rate.
    ExamRecord e;
    e.rates = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(e.rate(u"G"_s, u'G'), 7.0);
    // The second argument is the last letter allowed, so H is refused under a limit of G although
    // the eighth rate is filled.
    EXPECT_EQ(e.rate(u"H"_s, u'G'), std::nullopt);
    EXPECT_EQ(e.rate(u"a"_s, u'G'), std::nullopt);
    EXPECT_EQ(e.rate(QString(), u'G'), std::nullopt);
    // The index counts from zero and the limit itself is included, so J under a limit of J gives
    // 9.
    EXPECT_EQ(rateLetterIndex(u"J"_s, u'J'), 9);
    // Two letters are refused even though the first is in range; a rate letter must be a single
    // character.
    EXPECT_EQ(rateLetterIndex(u"AB"_s, u'J'), std::nullopt);
}

} // namespace
