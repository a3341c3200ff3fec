#include "platform/db/Value.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "platform/db/RowSource.h"

#include <QHash>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace db {

bool Value::isNull() const
{
    return m_v.isNull() || !m_v.isValid();
}

QString Value::toText() const
{
    if (isNull()) {
        return {};
    }
    switch (m_v.typeId()) {
    case QMetaType::QDate:
        return m_v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return m_v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_v.toByteArray());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Plain digits, never an exponent ("1e+06"): money and quantities are
        // read back from this text, and a reader of digits would take the
        // exponent's letter for the end of the number.
        const double d = m_v.toDouble();
        if (!std::isfinite(d)) {
            return m_v.toString();
        }
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    default:
        return m_v.toString();
    }
}

std::optional<double> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

std::optional<qint64> parseWholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        const bool sign = i == 0 && (ch == u'-' || ch == u'+') && t.size() > 1;
        if (!sign && (ch < u'0' || ch > u'9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

namespace {

[[noreturn]] void notANumber()
{
    throw Error(
        ris::kErrTypeMismatch, u"conversion"_s, u"Type mismatch: the value is not a number."_s);
}

[[noreturn]] void overflow()
{
    throw Error(ris::kErrOverflow, u"conversion"_s, u"Overflow: the number is too large."_s);
}

bool isBlankText(const QVariant &v)
{
    return (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
           && v.toString().trimmed().isEmpty();
}

} // namespace

double Value::toDouble() const
{
    if (isNull() || isBlankText(m_v)) {
        return 0.0;
    }
    switch (m_v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return m_v.toDouble();
    default:
        if (const auto d = parseNumber(toText())) {
            return *d;
        }
        notANumber();
    }
}

qint64 Value::toInt() const
{
    if (isNull() || isBlankText(m_v)) {
        return 0;
    }
    switch (m_v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return m_v.toLongLong();
    case QMetaType::ULongLong:
        if (m_v.toULongLong() > qulonglong(std::numeric_limits<qint64>::max())) {
            overflow();
        }
        return m_v.toLongLong();
    default: {
        if (const auto whole = parseWholeNumber(toText())) {
            return *whole;
        }
        const double d = m_v.typeId() == QMetaType::Double ? m_v.toDouble() : toDouble();
        const double r = std::round(d);
        if (!std::isfinite(r) || r < -0x1p63 || r >= 0x1p63) {
            overflow();
        }
        return qint64(r);
    }
    }
}

std::optional<bool> Value::toBoolean() const
{
    if (isNull()) {
        return std::nullopt;
    }
    if (m_v.typeId() == QMetaType::Bool) {
        return m_v.toBool();
    }
    const QString t = toText().trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (const auto d = parseNumber(t)) {
        return *d != 0.0;
    }
    return std::nullopt;
}

namespace {

QDateTime parseDateTimeText(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        dt = QDateTime::fromString(t, Qt::ISODate);
    }
    return dt;
}

char16_t code(QChar c)
{
    return c.unicode();
}

char16_t code(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

// The number written in text[from, from + n) in ASCII digits; -1 when any is not one.
template <typename View> int digits(View text, qsizetype from, int n)
{
    int value = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = code(text.at(i));
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the engines store date-times in, read without Qt's general ISO
// parser: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd HH:mm:ss.zzz" (or
// with "T"), each part in range. Anything else (other forms, "24:00:00", out of
// range parts) gives false and is read by parseDateTimeText() as before. The
// text is UTF-16 or UTF-8: every character of a form read here is ASCII, and
// the blanks trimmed from UTF-8 (ASCII ones) are blanks QString trims too.
template <typename View> bool parseIsoParts(View text, QDate &date, QTime &time)
{
    const View t = text.trimmed();
    const qsizetype n = t.size();
    if (n != 10 && n != 19 && n != 23) {
        return false;
    }
    const auto is = [&](qsizetype i, char16_t c) { return code(t.at(i)) == c; };
    if (!is(4, u'-') || !is(7, u'-')) {
        return false;
    }
    const int year = digits(t, 0, 4);
    const int month = digits(t, 5, 2);
    const int day = digits(t, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day)) {
        return false;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    if (n > 10) {
        if ((!is(10, u' ') && !is(10, u'T')) || !is(13, u':') || !is(16, u':')
            || (n == 23 && !is(19, u'.'))) {
            return false;
        }
        hour = digits(t, 11, 2);
        minute = digits(t, 14, 2);
        second = digits(t, 17, 2);
        ms = n == 23 ? digits(t, 20, 3) : 0;
        if (hour < 0 || minute < 0 || second < 0 || ms < 0
            || !QTime::isValid(hour, minute, second, ms)) {
            return false;
        }
    }
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, ms);
    return true;
}

// getenv("TZ"), without searching the whole environment on every call: the
// entry found last is still TZ while the environment list and its slot hold the
// same pointers. setenv() and unsetenv() put a new string in the slot (or move
// another one there) and never change a string in place; a new list, or no TZ,
// is searched again. (A string given to putenv() and then changed in place would
// go unseen; the program sets TZ through setenv() only.)
const char *zoneSetting()
{
    thread_local char **list = nullptr;
    thread_local qsizetype slot = -1;
    thread_local const char *entry = nullptr;
    char **now = environ;
    if (now && now == list && slot >= 0 && now[slot] == entry) {
        return entry + 3;
    }
    list = now;
    slot = -1;
    entry = nullptr;
    for (qsizetype i = 0; now && now[i]; ++i) {
        if (std::strncmp(now[i], "TZ=", 3) == 0) {
            slot = i;
            entry = now[i];
            return entry + 3;
        }
    }
    return nullptr;
}

// Whether the local clock changes on the day (a skipped or repeated hour, or
// midnight itself skipped): only then can a QDateTime in local time show other
// than the wall-clock time it was made from. The offset at each day's start,
// and the answer for each day asked, are remembered per thread and TZ setting,
// so a long list (birth dates spread over a century) asks the C library's slow
// local-time conversion once per day, and a list of one day's requests finds
// its answer without a look-up.
bool clockChangesOn(const QDate &day)
{
    struct DayStart
    {
        bool valid = false;
        int offset = 0;
    };
    struct Zone
    {
        bool known = false;
        bool set = false;
        QByteArray tz;
        const char *entry = nullptr; // the TZ text of the environment read last
        QHash<qint64, DayStart> starts;
        QHash<qint64, bool> changes;
        bool hasLast = false;
        qint64 lastDay = 0;
        bool lastChanges = false;
    };
    thread_local Zone zone;
    const char *tz = zoneSetting();
    // The same entry of the environment is the same text.
    const bool sameEntry = tz && tz == zone.entry;
    zone.entry = tz;
    constexpr qsizetype kMostDays = 200000;
    if (!zone.known || zone.set != (tz != nullptr)
        || (tz && !sameEntry && zone.tz != QByteArrayView(tz)) || zone.starts.size() > kMostDays) {
        zone.starts.clear();
        zone.changes.clear();
        zone.known = true;
        zone.set = tz != nullptr;
        zone.tz = tz ? QByteArray(tz) : QByteArray();
        zone.hasLast = false;
    }
    const qint64 jd = day.toJulianDay();
    if (zone.hasLast && jd == zone.lastDay) {
        return zone.lastChanges;
    }
    auto known = zone.changes.constFind(jd);
    if (known == zone.changes.cend()) {
        const auto startOf = [](qint64 d) {
            auto it = zone.starts.constFind(d);
            if (it == zone.starts.cend()) {
                const QDateTime start(QDate::fromJulianDay(d), QTime(0, 0));
                it = zone.starts.insert(
                    d, {start.isValid(), start.isValid() ? start.offsetFromUtc() : 0});
            }
            return *it;
        };
        const DayStart start = startOf(jd);
        const DayStart next = startOf(jd + 1);
        known = zone.changes.insert(jd, !start.valid || !next.valid || start.offset != next.offset);
    }
    zone.hasLast = true;
    zone.lastDay = jd;
    zone.lastChanges = *known;
    return *known;
}

LocalDateTime partsOf(const QDateTime &dt)
{
    return {dt.date(), dt.time(), dt.isValid()};
}

// A date and time of day as a local-time QDateTime made from them shows them.
LocalDateTime shown(const QDate &date, const QTime &time)
{
    if (!clockChangesOn(date)) {
        return {date, time, true};
    }
    return partsOf(QDateTime(date, time));
}

} // namespace

namespace detail {

LocalDateTime shownLocal(const QDate &date, const QTime &time)
{
    // QDateTime reads an invalid time on a valid day as midnight, and is invalid
    // on an invalid day: both are left to it.
    if (!date.isValid() || !time.isValid()) {
        return partsOf(QDateTime(date, time));
    }
    return shown(date, time);
}

std::optional<LocalDateTime> localDateTimeOfUtf8(QByteArrayView text)
{
    QDate date;
    QTime time;
    if (parseIsoParts(text, date, time)) {
        return shown(date, time);
    }
    return std::nullopt;
}

} // namespace detail

QDateTime Value::toDateTime() const
{
    if (isNull()) {
        return {};
    }
    switch (m_v.typeId()) {
    case QMetaType::QDateTime:
        return m_v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(m_v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        QDate date;
        QTime time;
        if (parseIsoParts(
                QStringView(*static_cast<const QString *>(m_v.constData())), date, time)) {
            return QDateTime(date, time);
        }
        return parseDateTimeText(toText());
    }
    default:
        return parseDateTimeText(toText());
    }
}

LocalDateTime Value::toLocalDateTime() const
{
    if (isNull()) {
        return {};
    }
    switch (m_v.typeId()) {
    case QMetaType::QDateTime:
        return partsOf(*static_cast<const QDateTime *>(m_v.constData()));
    case QMetaType::QDate: {
        const QDate d = m_v.toDate();
        return d.isValid() ? shown(d, QTime(0, 0)) : partsOf(QDateTime(d, QTime(0, 0)));
    }
    case QMetaType::QString: {
        QDate date;
        QTime time;
        if (parseIsoParts(
                QStringView(*static_cast<const QString *>(m_v.constData())), date, time)) {
            return shown(date, time);
        }
        return partsOf(parseDateTimeText(toText()));
    }
    default:
        return partsOf(parseDateTimeText(toText()));
    }
}

QDate Value::toDate() const
{
    return toLocalDateTime().date;
}

QByteArray Value::toBytes() const
{
    if (isNull()) {
        return {};
    }
    if (m_v.typeId() == QMetaType::QByteArray) {
        return m_v.toByteArray();
    }
    return toText().toUtf8();
}

} // namespace db
