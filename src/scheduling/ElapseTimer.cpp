// ElapseTimer: the elapsed-time text.
#include "scheduling/ElapseTimer.h"

using namespace Qt::StringLiterals;

namespace {

// Whole units rounded down, also below zero (-5 seconds are minute -1).
qint32 floorDiv(qint32 value, qint32 unit)
{
    // C++ division drops the fraction towards zero, so -5 / 60 gives 0; the remainder and the
    // negative sign together take it down to -1. An exact -60 has no remainder and stays at -1.
    qint32 q = value / unit;
    if (value % unit != 0 && value < 0) {
        --q;
    }
    return q;
}

// At least two digits, a leading zero below 10; the sign stays in front.
QString twoDigits(qint32 value)
{
    // Widened to 64 bits first, because the lowest qint32 has no positive counterpart in 32 bits.
    const QString digits = QString::number(qAbs(qint64(value))).rightJustified(2, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace

ElapseTimer::ElapseTimer(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{}

QString ElapseTimer::Elapsed(const QDateTime &tmrStartTime, qint32 timeDisPlay) const
{
    const qint64 crossed = m_clock().toSecsSinceEpoch() - tmrStartTime.toSecsSinceEpoch();
    return FormatElapsed(qint32(crossed), timeDisPlay);
}

QString ElapseTimer::FormatElapsed(qint32 seconds, qint32 timeDisPlay)
{
    const qint32 minutes = floorDiv(seconds, 60);
    const qint32 hours = floorDiv(minutes, 60);
    // Floored minutes keep this between 0 and 59: -5 seconds are minute -1, and -5 + 60 gives 55.
    const qint32 inMinute = seconds - 60 * minutes;
    const qint32 inHour = minutes - 60 * hours;
    switch (timeDisPlay) {
    case 1:
        // Below zero the count itself is shown, so -5 reads "-05" and not 55.
        return twoDigits(seconds < 60 ? seconds : inMinute);
    case 2:
        return minutes == 60 ? u"00"_s : QString::number(minutes);
    case 3:
        return QString::number(hours);
    case 4:
        if (seconds < 60) {
            return twoDigits(seconds);
        }
        if (minutes < 60) {
            return QString::number(minutes) + u" min "_s + twoDigits(inMinute);
        }
        // 3725 seconds make 62 minutes and 1 hour, leaving 2 minutes and 5 seconds: "1 hr 2 min
        // 05".
        return QString::number(hours) + u" hr "_s + QString::number(inHour) + u" min "_s
               + twoDigits(inMinute);
    default:
        return {};
    }
}
