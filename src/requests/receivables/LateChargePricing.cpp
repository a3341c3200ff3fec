/*
 * Works out one unit price and the name of the rule behind it. The first if chain sets both; the
 * three checks after it run in order and overwrite them, so reordering them changes which price
 * wins.
 */
#include "requests/receivables/LateChargePricing.h"

#include "platform/db/Like.h"

using namespace Qt::StringLiterals;

namespace receivables {

LateChargePrice lateChargePrice(const LateChargeInput &in)
{
    LateChargePrice p;
    const auto set = [&p](double price, const QString &rule) {
        p.price = price;
        p.rule = rule;
    };
    // A lower-case letter prices as its capital in every rule, the HMO rate's
    // included (where "b" would otherwise fall to the reader's fee column).
    const QString letter = db::upperText(in.rateClass.trimmed());
    // A letter that is empty, longer than one character or outside A to H gives 0; "C" reads
    // rates[2].
    const auto rate = [&in, &letter]() -> double {
        if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'H') {
            return 0;
        }
        return in.rates[std::size_t(letter.at(0).unicode() - u'A')];
    };
    const double rateH = in.rates[7];
    const bool hmo = in.admissionHMOClass == u"P";
    // With a letter rate of 500 and a mark-up of 10, option "1" gives 550.
    if (in.kind != ExamKind::Other && hmo && in.setupCompany == u"1") {
        set(rate() + rate() * in.companyMarkUpPercent / 100.0, u"company mark-up"_s);
    } else if (in.kind != ExamKind::Other && hmo && in.setupCompany == u"3") {
        set(rateH, u"RateH"_s);
    } else {
        set(rate(), u"rate "_s + letter);
    }
    if (in.qelAdmissionType9) {
        // masterRateF must be set whenever the flag is, as calling an empty std::function throws.
        const double rateF = in.masterRateF();
        set(in.kind == ExamKind::CT ? rateF + rateF * in.companyMarkUpPercent / 100.0 : rateF,
            u"QEL admission type 9"_s);
    }
    if (in.corvale) {
        set(in.rates[5], u"Corvale"_s);
    }
    // Unlike the mark-up rules, this one covers ExamKind::Other too.
    if (in.visitHMOClass == u"P" && in.setupCompany == u"4") {
        set(in.hmoRate(in.inPatient ? letter : u"A"_s), u"HMO rate"_s);
    }
    return p;
}

} // namespace receivables
