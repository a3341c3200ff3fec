#include "platform/base/LocalTimeZone.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Puts TZ back as it was when the test began.
class SavedTz
{
public:
    SavedTz()
        : m_set(qEnvironmentVariableIsSet("TZ"))
        , m_value(qgetenv("TZ"))
    {}
    ~SavedTz()
    {
        if (m_set) {
            qputenv("TZ", m_value);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_set;
    QByteArray m_value;
};

// The local offsets of a year's days and the system zone's name, as the
// program would see them.
struct LocalView
{
    QByteArray zone;
    QList<int> offsets;
    bool operator==(const LocalView &) const = default;
};

LocalView localView()
{
    LocalView v{QTimeZone::systemTimeZoneId(), {}};
    for (int day = 0; day < 366; day += 7) {
        v.offsets.append(QDateTime(QDate(2026, 1, 1).addDays(day), QTime(12, 0)).offsetFromUtc());
    }
    return v;
}

TEST(LocalTimeZone, NamesTheSystemFileOnlyWhenTzIsUnsetAndChangesNoConversion)
{
    const SavedTz saved;
    qunsetenv("TZ");
    tzset();
    const LocalView before = localView();
    ris::readLocalTimeZoneOnce();
    if (QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    } else {
        EXPECT_FALSE(qEnvironmentVariableIsSet("TZ"));
    }
    EXPECT_EQ(localView(), before);

    // A zone the user chose stays, an empty one (UTC) too.
    for (const QByteArray &tz : {QByteArray("America/New_York"), QByteArray("")}) {
        qputenv("TZ", tz);
        tzset();
        ris::readLocalTimeZoneOnce();
        EXPECT_EQ(qgetenv("TZ"), tz);
    }
}

} // namespace
