/*
 * Decides which exam list a section searches, reads the chosen record into a common ExamRecord,
 * and works out the price or rate of a line. The section form and department give a kind, a rule
 * set and a classification rule; examRecord() uses the kind and the classification rule, and
 * unitPrice() takes the rule set. The pricing functions keep no state: they start from a base
 * price and let later rules replace it, so the order of their tests is the precedence. Rates that
 * need a look-up come through callables, run only when their rule applies.
 */
#include "requests/chargeentry/ExamRates.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

struct Master
{
    const char16_t *form;
    const char16_t *ownCode;
    // Links a search to its record: examRecord() switches on the same number, so a new row with a
    // new kind also needs a case there, or the other-revenue record is read.
    int kind;
    ClassificationRule classification;
};
const Master kMasters[] = {
    {u"CTSCAN", u"CT", 14, ClassificationRule::Record},
    {u"XRAY", u"XR", 29, ClassificationRule::Record},
    {u"ULTRA", u"US", 27, ClassificationRule::Record},
    {u"NUCLEAR", u"NU", 20, ClassificationRule::A},
};

// Returns null for a section without a row, which the callers take as their general case. The
// match is exact, including upper case.
const Master *masterOf(const QString &sectionForm)
{
    for (const Master &m : kMasters) {
        if (sectionForm == QStringView(m.form)) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace

// For example, "XRAY" with department "XR" gives kind 29 with the full rules, while "XRAY" with
// another department gives 21 with the short rules. A section without a row gets 21 and the full
// rules whatever the department.
ExamSearch examSearchFor(const QString &sectionForm, const QString &department)
{
    if (const Master *m = masterOf(sectionForm)) {
        if (department == QStringView(m->ownCode)) {
            return {m->kind, RuleSet::Full, m->classification};
        }
        return {21, RuleSet::Short, ClassificationRule::Empty};
    }
    // Any other section keeps its exams among its own other-revenue items.
    return {21, RuleSet::Full, ClassificationRule::A};
}

ExamSearch inPatientExamSearch(const QString &sectionForm, bool ownDepartment)
{
    // Tested before the section, unlike in examSearchFor: outside its own department even a
    // section without a row gets the short rules and an empty classification.
    if (!ownDepartment) {
        return {21, RuleSet::Short, ClassificationRule::Empty};
    }
    if (const Master *m = masterOf(sectionForm)) {
        return {m->kind, RuleSet::Full, m->classification};
    }
    return {21, RuleSet::Full, ClassificationRule::A};
}

QString ownDepartmentCode(const QString &sectionForm, const QString &revenueID)
{
    if (const Master *m = masterOf(sectionForm)) {
        return QString::fromUtf16(m->ownCode);
    }
    return revenueID;
}

// The reverse look-up by kind; a kind without a row, such as 21, gives an empty code.
QString masterRevenueCode(int kind)
{
    for (const Master &m : kMasters) {
        if (m.kind == kind) {
            return QString::fromUtf16(m.ownCode);
        }
    }
    return {};
}

namespace {

// The name is passed apart because each record type keeps it in a differently named field.
ExamRecord fromRates(const components::codesearch::ExamRates &r, const QString &name)
{
    ExamRecord e;
    e.code = r.ResultCode;
    e.name = name;
    e.classification = r.Classification;
    e.rateA = r.RateA;
    e.rateB = r.RateB;
    e.rateH = r.RateH;
    // Must stay in the order A to H, since rateLetterIndex turns a letter into the position here:
    // "C" reads index 2. RateI is kept outside the list and cannot be reached by letter.
    e.rates = {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH};
    e.rateI = r.RateI;
    e.fixRate = r.FixRate;
    return e;
}

} // namespace

ExamRecord examRecord(const components::codesearch::Records &records, const ExamSearch &search)
{
    ExamRecord e;
    switch (search.kind) {
    case 14:
        e = fromRates(records.CTExamRecord, records.CTExamRecord.CTExam);
        break;
    case 29:
        e = fromRates(records.XRayExamRecord, records.XRayExamRecord.XRAYExam);
        break;
    case 27:
        e = fromRates(records.UltraSoundRecord, records.UltraSoundRecord.ULTRAExam);
        break;
    case 20:
        e = fromRates(records.NuclearExamRecord, records.NuclearExamRecord.NuclearExam);
        break;
    default:
        e = fromRates(records.OtherRevenueRecord, records.OtherRevenueRecord.otherrevenue);
        break;
    }
    // Applied after the record is read, so the rule has the last word: Record fills in "A" only
    // when the classification is empty, A overwrites it, and Empty clears it.
    switch (search.classification) {
    case ClassificationRule::Record:
        if (e.classification.isEmpty()) {
            e.classification = u"A"_s;
        }
        break;
    case ClassificationRule::A:
        e.classification = u"A"_s;
        break;
    case ClassificationRule::Empty:
        e.classification.clear();
        break;
    }
    return e;
}

// Rounds to the nearest cent, with halves away from zero: 12.346 becomes 1234.6, then 1235, then
// 12.35.
double toCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// The upper bound is inclusive. With last "G", "C" gives 2, while "H", "c", an empty text and "AB"
// give nullopt.
std::optional<int> rateLetterIndex(const QString &letter, QChar last)
{
    if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > last) {
        return std::nullopt;
    }
    return letter.at(0).unicode() - u'A';
}

std::optional<double> ExamRecord::rate(const QString &letter, QChar last) const
{
    const auto index = rateLetterIndex(letter, last);
    // The second test guards the array when last allows letters beyond the stored rates, as "J"
    // would. A nullopt means no such rate, which differs from a rate of 0.
    if (!index || *index >= int(rates.size())) {
        return std::nullopt;
    }
    return rates[std::size_t(*index)];
}

// The first chain sets one base price, then the three separate tests below may each replace it,
// the last match winning. The rule text is set together with the price, so it names the rule that
// gave the final figure.
RoomClassPrice roomClassPrice(const RoomClassPricing &in)
{
    RoomClassPrice p;
    const auto set = [&p](double price, const QString &rule) {
        p.price = price;
        p.rule = rule;
    };
    const QString &L = in.roomClass;
    // HMO under option n: the guarantor's class "P" and the section's option n.
    const auto option
        = [&](const char16_t *n) { return in.hmo && in.setupCompany == QStringView(n); };
    // Outside the own department the ICU rule and options 1, 5 and 3 are skipped, but the later
    // replacements still apply. A class outside A to G gives a price of 0.
    if (!in.ownDepartment) {
        set(in.exam.rate(L, u'G').value_or(0.0), u"room class"_s);
    } else if (in.icu && in.allowICURate) {
        set(toCents(in.icuRate()), u"ICU"_s);
    } else if (option(u"1") && in.sectionForm != u"CTSCAN") {
        // A rate of 200 with a mark-up of 10 gives 200 + 10 / 100 * 200 = 220. The result is not
        // rounded here.
        const double rate = in.exam.rate(L, u'G').value_or(0.0);
        set(rate + in.companyMarkUp / 100.0 * rate, u"option 1"_s);
    } else if (option(u"5")) {
        set(rateLetterIndex(L, u'J') ? in.listingHMORate(L).value_or(0.0) : 0.0, u"option 5"_s);
    } else if (option(u"3")) {
        set(in.exam.rateH, u"option 3"_s);
    } else {
        set(in.exam.rate(L, u'G').value_or(0.0), u"room class"_s);
    }
    if (in.corvaleIn && in.corvale) {
        set(in.exam.rates[5], u"Corvale"_s);
    }
    if (in.erIn && in.er) {
        set(in.exam.rateB, u"ER"_s);
    }
    // Comes last, so it also replaces an ER price; this is the one branch that sets hmoFees.
    if (in.siteCode != u"QEL" && option(u"4")) {
        set(in.hmoRate(L), u"option 4"_s);
        p.hmoFees = true;
    }
    return p;
}

// Rules 1 to 4 exclude one another and give the base price; rules 5 to 7 may then replace it in
// that order. The returned rule is the number of the last one applied. The short rule set skips
// rules 1 to 3 but not the replacements.
UnitPrice unitPrice(RuleSet rules,
                    const PatientClasses &patient,
                    const RateSettings &settings,
                    const ExamRecord &exam,
                    const RateSources &sources)
{
    const bool hmo = patient.hmoClass == u"P";
    UnitPrice p;
    const auto set = [&p](double price, int rule) {
        p.price = price;
        p.rule = rule;
    };
    if (rules == RuleSet::Full && settings.allowERRate && patient.er && !hmo) {
        set(toCents(sources.rateI()), 1);
    } else if (rules == RuleSet::Full && patient.businessClass == u"AA"
               && settings.siteCode == u"PIRAL") {
        set(exam.rateH, 2);
    } else if (rules == RuleSet::Full && hmo && settings.setupCompany == u"5") {
        // A missing row, or a null rate in it, leaves the price at 0: the line
        // is then refused as a zero price unless the item is free.
        set(sources.listingHMORate(patient.er).value_or(0.0), 3);
    } else {
        set(hmo ? exam.rateH : exam.rateA, 4);
    }
    if (settings.companyRates && !patient.specialHMO.isEmpty()) {
        const double special = sources.specialHMORate();
        // A special rate of 0 counts as none and leaves the base price and its rule in place.
        if (special != 0) {
            set(special, 5);
        }
    }
    if (settings.erOut && patient.er) {
        set(exam.rateB, 6);
    }
    // An ER patient of class "P" who meets both this test and the one above ends with rule 7, not
    // 6.
    if (settings.siteCode != u"QEL" && hmo && settings.setupCompany == u"4") {
        set(sources.hmoRateA(), 7);
    }
    return p;
}

// Starts from rate A, lets the cash basis choose another rate where it is evaluated, then lets the
// ICU and ER rules replace the result. ER is tested last and so wins over ICU.
AssessmentRate assessmentRate(const AssessmentRateInput &in)
{
    constexpr int kA = 0;
    constexpr int kG = 6;
    constexpr int kI = 8;
    AssessmentRate out{in.rates[kA], u"A"_s};
    bool evaluate = false;
    // Under rule A the flag of the patient's own kind decides whether the basis is read; under the
    // other rule it is read for everyone but out-patients.
    if (in.rule == AssessRateRule::A) {
        evaluate = (in.patient == AssessPatient::InPatient && in.evaluCashBaseIPD)
                   || (in.patient == AssessPatient::OutPatient && in.evaluCashBaseOPD)
                   || (in.patient == AssessPatient::Walkin && in.evaluCashBaseWalkIn);
    } else {
        evaluate = in.patient != AssessPatient::OutPatient;
    }
    if (evaluate) {
        bool numeric = false;
        const double basis = in.cashBasis.trimmed().toDouble(&numeric);
        // An empty or non-numeric basis throws even if the ICU or ER rule would have replaced the
        // rate, but is ignored when the basis is not evaluated.
        if (!numeric) {
            throw std::invalid_argument("The section's cash basis is not a number.");
        }
        if (qFuzzyCompare(basis, 1.0)) {
            out = {in.rates[kG], u"cash basis"_s};
        } else if (qFuzzyCompare(basis, 2.0)) {
            out = {in.rates[kA], u"cash basis"_s};
        } else {
            const QString room = in.roomClass.toUpper();
            // With a basis of 3, room class "c" becomes "C", index 2, and takes the third rate. An
            // empty class, a longer text or a letter past "H" falls back to rate A.
            const int letter = room.size() == 1 ? int(room.at(0).unicode()) - int(u'A') : -1;
            out = {letter >= 0 && letter <= 7 ? in.rates[letter] : in.rates[kA], u"room class"_s};
        }
    }
    // The ICU rule reads the class as the admission gives it: "g" is no ICU room.
    if (in.icuRule && in.roomClass == u"G") {
        out = {in.rates[kG], u"ICU"_s};
    }
    if (in.er) {
        out = {in.rates[kI], u"ER"_s};
    }
    return out;
}

// Gives the searches in list order, each with its rate rule. An empty list means the section and
// department have no search, so callers must not assume a first entry.
QList<AssessSearch>
assessmentSearches(const QString &sectionForm, const QString &department, const QString &revenueID)
{
    const AssessSearch otherCharges{{21, RuleSet::Short, ClassificationRule::Empty},
                                    AssessRateRule::B};
    if (sectionForm == u"CTSCAN") {
        return {{{14, RuleSet::Full, ClassificationRule::Record}, AssessRateRule::A}};
    }
    if (sectionForm == u"NUCLEAR") {
        return {{{20, RuleSet::Full, ClassificationRule::A}, AssessRateRule::A}};
    }
    if (sectionForm == u"XRAY") {
        if (department == u"XR") {
            return {{{29, RuleSet::Full, ClassificationRule::Record}, AssessRateRule::A}};
        }
        return {otherCharges};
    }
    if (sectionForm == u"ULTRA") {
        if (department == u"US") {
            // The one case with two searches: the section's own exams first, then the other
            // charges under rate rule B.
            return {{{27, RuleSet::Full, ClassificationRule::Record}, AssessRateRule::A},
                    otherCharges};
        }
        return {};
    }
    if (department == revenueID) {
        return {{{21, RuleSet::Full, ClassificationRule::A}, AssessRateRule::A}};
    }
    return {};
}

} // namespace chargeentry
