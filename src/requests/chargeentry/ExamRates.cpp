#include "requests/chargeentry/ExamRates.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace chargeentry {

ExamSearch examSearchFor(const QString &sectionForm, const QString &department)
{
    struct Master
    {
        const char16_t *form;
        const char16_t *ownCode;
        int kind;
        ClassificationRule classification;
    };
    static const Master masters[] = {
        {u"CTSCAN", u"CT", 14, ClassificationRule::Record},
        {u"XRAY", u"XR", 29, ClassificationRule::Record},
        {u"ULTRA", u"US", 27, ClassificationRule::Record},
        {u"NUCLEAR", u"NU", 20, ClassificationRule::A},
    };
    for (const Master &m : masters) {
        if (sectionForm == QStringView(m.form)) {
            if (department == QStringView(m.ownCode)) {
                return {m.kind, RuleSet::Full, m.classification};
            }
            return {21, RuleSet::Short, ClassificationRule::Empty};
        }
    }
    // Any other section keeps its exams among its own other-revenue items.
    return {21, RuleSet::Full, ClassificationRule::A};
}

namespace {

ExamRecord fromRates(const components::codesearch::ExamRates &r, const QString &name)
{
    ExamRecord e;
    e.code = r.ResultCode;
    e.name = name;
    e.classification = r.Classification;
    e.rateA = r.RateA;
    e.rateB = r.RateB;
    e.rateH = r.RateH;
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

double toCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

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
        if (special != 0) {
            set(special, 5);
        }
    }
    if (settings.erOut && patient.er) {
        set(exam.rateB, 6);
    }
    if (settings.siteCode != u"QEL" && hmo && settings.setupCompany == u"4") {
        set(sources.hmoRateA(), 7);
    }
    return p;
}

} // namespace chargeentry
