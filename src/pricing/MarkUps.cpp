// The mark-up engine: settings, conditions and the pricing of one line.
#include "pricing/MarkUps.h"

#include "platform/db/Value.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pricing {

namespace {

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The six mark-ups in one array so that the rules can walk them.
enum Kind { Limit, Beyond, Stat, ER, Holiday, Portable, KindCount };

// The five mark-ups that a line can carry, in the orders the windows work them
// out: first the steps that bring in the limit, then each counted mark-up.
constexpr std::array<Kind, 5> kOutPatientSteps = {Beyond, ER, Holiday, Portable, Stat};
constexpr std::array<Kind, 5> kAssessmentSteps = {Portable, Beyond, ER, Holiday, Stat};
constexpr std::array<Kind, 5> kCountedOrder = {Stat, Beyond, ER, Holiday, Portable};

// One line being priced.
class LinePricing
{
public:
    LinePricing(Variant variant,
                const MarkUpSettings &settings,
                const ExceptionFlags &exceptions,
                const Conditions &conditions,
                const LineInput &line,
                double price,
                double quantity)
        : m_variant(variant)
        , m_settings(settings)
        , m_price(price)
        , m_quantity(quantity)
    {
        const bool lineStat = variant != Variant::Assessment && line.lineStat;
        m_applies[Stat] = conditions.stat || lineStat;
        m_applies[Portable] = conditions.portable;
        m_applies[ER] = conditions.er;
        m_applies[Holiday] = conditions.holiday;
        m_applies[Beyond] = conditions.beyondHours;
        if (variant != Variant::InPatient) {
            m_exception[Stat] = exceptions.stat;
            m_exception[Portable] = exceptions.portable;
            m_exception[ER] = exceptions.er;
            m_exception[Holiday] = exceptions.holiday;
            m_exception[Beyond] = exceptions.beyond;
        }
    }

    bool applies(Kind k) const { return m_applies[k]; }
    bool exception(Kind k) const { return m_exception[k]; }
    bool counted(Kind k) const { return m_applies[k] && !m_exception[k]; }
    bool otherCounted(Kind k) const
    {
        for (const Kind other : kCountedOrder) {
            if (other != k && counted(other)) {
                return true;
            }
        }
        return false;
    }

    const MarkUp &markUp(Kind k) const
    {
        switch (k) {
        case Limit:
            return m_settings.limit;
        case Beyond:
            return m_settings.beyond;
        case Stat:
            return m_settings.stat;
        case ER:
            return m_settings.er;
        case Holiday:
            return m_settings.holiday;
        case Portable:
        case KindCount:
            break;
        }
        return m_settings.portable;
    }

    // Works one mark-up out into its work amount. A value of 0 does nothing.
    void compute(Kind k)
    {
        const MarkUp &m = markUp(k);
        if (m.value == 0) {
            return;
        }
        const bool perUnitOnly = m_variant == Variant::InPatient;
        const double q = perUnitOnly ? 1.0 : m_quantity;
        double p = m_price;
        // The assessment window works a "*" mark-up out on the price raised by
        // the portable value when the Portable box is ticked; the portable
        // mark-up itself is the price times its value, once.
        if (m_variant == Variant::Assessment && m_applies[Portable] && m.op == u"*"_s
            && k != Portable) {
            p = k == Limit ? cents(cents(m_price) + m_settings.portable.value)
                           : m_price + m_settings.portable.value;
        }
        double amount = 0;
        if (m.op == u"+"_s) {
            amount = q * m.value;
        } else if (m.op == u"*"_s) {
            amount = q * (p * m.value);
        } else if (m.op == u"-"_s) {
            amount = q * (m.value * -1);
        } else if (m.op == u"/"_s) {
            amount = q * (p / m.value);
        } else {
            ++m_unrecognised;
            return;
        }
        m_work[k] = amount;
    }

    double workOf(Kind k) const { return m_work[k].value_or(0.0); }

    // The steps that bring in the limit, then every counted mark-up once more
    // (the out-patient, receivables and assessment windows).
    void computeWithExceptions()
    {
        const auto &steps = m_variant == Variant::Assessment ? kAssessmentSteps : kOutPatientSteps;
        for (const Kind k : steps) {
            if (!((m_applies[k] && otherCounted(k)) || m_exception[k])) {
                continue;
            }
            if (m_settings.limit.value != 0 && !m_exception[k]) {
                compute(Limit);
            }
            if (m_applies[k]) {
                compute(k);
            }
        }
        for (const Kind k : kCountedOrder) {
            if (counted(k)) {
                compute(k);
            }
        }
    }

    // The in-patient window: the limit once when two or more mark-ups apply,
    // then each applying mark-up once.
    void computeInPatient()
    {
        int applying = 0;
        for (const Kind k : kCountedOrder) {
            applying += m_applies[k] ? 1 : 0;
        }
        if (m_settings.limit.value != 0 && applying >= 2) {
            compute(Limit);
        }
        for (const Kind k : kCountedOrder) {
            if (m_applies[k]) {
                compute(k);
            }
        }
    }

    // The amount with the mark-ups folded in. With a limit amount, the limit
    // stands in for the counted mark-ups and the exceptions come on top;
    // otherwise every work amount is added. The portable add-on is added like
    // the others: it never replaces the price.
    double folded(double amount) const
    {
        if (workOf(Limit) != 0) {
            double a = amount + workOf(Limit);
            for (const Kind k : kCountedOrder) {
                if (m_applies[k] && m_exception[k]) {
                    a += workOf(k);
                }
            }
            return cents(a);
        }
        return cents(amount + workOf(Beyond) + workOf(Portable) + workOf(Stat) + workOf(ER)
                     + workOf(Holiday));
    }

    WorkAmounts work() const
    {
        return {m_work[Limit],
                m_work[Beyond],
                m_work[Stat],
                m_work[ER],
                m_work[Holiday],
                m_work[Portable]};
    }
    int unrecognised() const { return m_unrecognised; }

private:
    Variant m_variant;
    const MarkUpSettings &m_settings;
    double m_price;
    double m_quantity;
    std::array<bool, KindCount> m_applies{};
    std::array<bool, KindCount> m_exception{};
    std::array<std::optional<double>, KindCount> m_work{};
    int m_unrecognised = 0;
};

// Price and quantity of a line: empty leaves the line unpriced (but on the
// late-charge window); the out-patient, in-patient and late-charge windows read
// other text by its leading number, the assessment window needs numbers.
std::optional<double> lineNumber(Variant variant, const QString &text)
{
    // The late-charge window reads every cell by its leading number, an empty
    // one as 0: a doctor's fee whose price is still to be typed is priced, not
    // refused, when a box is clicked.
    if (variant == Variant::Receivables) {
        return leadingNumber(text);
    }
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    if (variant == Variant::OutPatient || variant == Variant::InPatient) {
        return leadingNumber(text);
    }
    return db::parseNumber(text);
}

// The in-patient priority column. A line that STAT applies to keeps what it
// holds unless the STAT value is worked out; a STAT box with a value of 0 gives
// "Routine", as a line that STAT does not apply to.
std::optional<QString> inPatientPriority(const MarkUpSettings &settings,
                                         const Conditions &conditions,
                                         const LineInput &line)
{
    const bool statApplies = conditions.stat || line.lineStat;
    if (!statApplies) {
        return u"Routine"_s;
    }
    if (settings.stat.value != 0) {
        return priorityText(settings.stat);
    }
    if (line.lineStat) {
        return std::nullopt;
    }
    return u"Routine"_s;
}

} // namespace

PricedLine priceLine(Variant variant,
                     const MarkUpSettings &settings,
                     const ExceptionFlags &exceptions,
                     const Conditions &conditions,
                     const LineInput &line)
{
    PricedLine out;
    if (line.code.trimmed().isEmpty()) {
        return out;
    }
    const auto price = lineNumber(variant, line.price);
    const auto quantity = lineNumber(variant, line.quantity);
    if (!price || !quantity) {
        out.outcome = PricedLine::Outcome::Unpriced;
        return out;
    }
    out.outcome = PricedLine::Outcome::Priced;
    const double base = cents(*price * *quantity);
    LinePricing pricing(variant, settings, exceptions, conditions, line, *price, *quantity);
    if (variant == Variant::InPatient) {
        pricing.computeInPatient();
        out.priority = inPatientPriority(settings, conditions, line);
    } else {
        pricing.computeWithExceptions();
    }
    out.unrecognisedOperators = pricing.unrecognised();
    const bool folds = variant == Variant::Receivables || line.location.trimmed().isEmpty();
    if (folds) {
        out.amount = pricing.folded(base);
    } else {
        out.amount = base;
        out.work = pricing.work();
    }
    return out;
}

QString amountText(double amount)
{
    return QString::number(cents(amount), 'f', 2);
}

QString workText(const std::optional<double> &amount)
{
    if (!amount) {
        return u"0.00"_s;
    }
    return QString::number(*amount, 'g', 15);
}

QString priorityText(const MarkUp &stat)
{
    QString number = QString::number(std::abs(stat.value), 'g', 15);
    if (number.startsWith(u"0."_s)) {
        number.remove(0, 1);
    }
    return stat.op + (stat.value < 0 ? u"-"_s : u" "_s) + number;
}

double leadingNumber(const QString &text)
{
    // Leading blanks, a sign, digits with one decimal point, an exponent.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) {
        ++i;
    }
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    qsizetype end = i;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-')) {
            ++j;
        }
        const qsizetype expStart = j;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            ++j;
        }
        if (j > expStart) {
            end = j;
        }
    }
    const double value = text.mid(start, end - start).toDouble();
    return std::isfinite(value) ? value : 0;
}

double portableAddOn(const PortableOption &option, double price)
{
    if (option.op == u"+"_s) {
        return option.markUp;
    }
    if (option.op == u"*"_s) {
        return price * option.markUp;
    }
    return price * 0.5;
}

std::optional<bool> isBeyondRegularHours(const QTime &now, const MarkUpSettings &settings)
{
    if (!now.isValid() || !settings.regularFrom.isValid() || !settings.regularTo.isValid()) {
        return std::nullopt;
    }
    // Compared to the second, as the times are kept.
    const int t = now.msecsSinceStartOfDay() / 1000;
    return t <= settings.regularFrom.msecsSinceStartOfDay() / 1000
           || t >= settings.regularTo.msecsSinceStartOfDay() / 1000;
}

bool isSunday(const QDate &date)
{
    return date.isValid() && date.dayOfWeek() == Qt::Sunday;
}

bool isFixedHoliday(const QDate &date, const QList<QDate> &activeFixedHolidays)
{
    if (!date.isValid()) {
        return false;
    }
    for (const QDate &holiday : activeFixedHolidays) {
        if (holiday.isValid() && holiday.month() == date.month() && holiday.day() == date.day()) {
            return true;
        }
    }
    return false;
}

bool sundayTicksHoliday(Variant variant, const QDate &serverDate, bool holidayMarkUp)
{
    if (isSunday(serverDate)) {
        return true;
    }
    const bool readsStartUpFlag = variant == Variant::OutPatient || variant == Variant::Receivables;
    return readsStartUpFlag && holidayMarkUp;
}

bool holidayTicksHoliday(const QDate &serverDate,
                         const QList<QDate> &activeFixedHolidays,
                         bool holidayMarkUp)
{
    if (activeFixedHolidays.isEmpty()) {
        return false;
    }
    return isFixedHoliday(serverDate, activeFixedHolidays) || holidayMarkUp;
}

WardStatOutcome wardStatRule(Variant variant, const WardRequest &request, const QString &siteCode)
{
    WardStatOutcome out;
    if (variant == Variant::Assessment) {
        return out;
    }
    const bool statSite = siteCode == QStringView(kStatRuleSite);
    const bool stat = request.stat == u"Y"_s;
    const bool siteRule = statSite && variant != Variant::Receivables;
    if (stat && siteRule) {
        static const QStringList wards = {u"ER"_s, u"ICU"_s, u"PICU"_s, u"NUR"_s};
        out.stat = !wards.contains(request.stationID);
    } else if (stat) {
        out.stat = true;
        out.clickStat = variant != Variant::InPatient;
    } else if (variant == Variant::InPatient && statSite && request.stationID == u"ER"_s) {
        out.tickHoliday = true;
    }
    return out;
}

bool wardTicksER(Variant variant, const WardRequest &request, const QString &siteCode)
{
    if (variant == Variant::Assessment || request.stationID != u"ER"_s) {
        return false;
    }
    return variant != Variant::OutPatient || siteCode != QStringView(kStatRuleSite);
}

} // namespace pricing
