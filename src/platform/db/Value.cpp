#include "platform/db/Value.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"

#include <QTime>

#include <cmath>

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

static QDateTime parseDateTimeText(const QString &text)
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
    default:
        return parseDateTimeText(toText());
    }
}

QDate Value::toDate() const
{
    return toDateTime().date();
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
