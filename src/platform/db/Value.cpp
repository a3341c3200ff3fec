#include "platform/db/Value.h"

#include <QTime>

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
    if (!ok) {
        return std::nullopt;
    }
    return d;
}

double Value::toDouble() const
{
    if (isNull()) {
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
        return parseNumber(toText()).value_or(0.0);
    }
}

qint64 Value::toInt() const
{
    if (isNull()) {
        return 0;
    }
    switch (m_v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return m_v.toLongLong();
    default: {
        const auto d = m_v.typeId() == QMetaType::Double ? std::optional<double>(m_v.toDouble())
                                                         : parseNumber(toText());
        return d ? qRound64(*d) : 0;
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
