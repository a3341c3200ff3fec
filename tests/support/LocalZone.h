// Runs a check with the process's local time zone set to a POSIX TZ text, then
// puts the previous one back.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>
#include <functional>

namespace testsupport {

inline void inZone(const char *tz, const std::function<void()> &check)
{
    const QByteArray before = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", tz);
    tzset();
    check();
    if (had) {
        qputenv("TZ", before);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

// Zones whose clocks change on days the tests use: UTC's never do; New York's
// skip 02:00-03:00 on 2026-03-08 and repeat 01:00-02:00 on 2026-11-01; the last
// skips midnight itself on 2026-03-08.
inline constexpr const char *kZonesAroundClockChanges[]
    = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<-03>3<-02>,M3.2.0/0,M11.1.0/0"};

} // namespace testsupport
