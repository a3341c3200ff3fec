// ElapseTimer: the time passed since a start moment as a short text, in
// seconds, minutes, hours, or hours, minutes and seconds together.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class ElapseTimer
{
public:
    using Clock = std::function<QDateTime()>;

    // Reads the workstation's clock; a test hands in a pinned one.
    explicit ElapseTimer(Clock clock = {});

    // The seconds from tmrStartTime to now (second boundaries crossed, so a
    // start ahead of now gives a negative count) shown in the display mode:
    // 1 seconds within the minute, 2 whole minutes, 3 whole hours, 4 the
    // combined "h hr n min ss" text; any other mode gives an empty text.
    QString Elapsed(const QDateTime &tmrStartTime, qint32 timeDisPlay) const;

    // The formatting of a count of seconds by display mode, as Elapsed uses it.
    static QString FormatElapsed(qint32 seconds, qint32 timeDisPlay);

private:
    Clock m_clock;
};
