/*
 * Converts between dates and the texts of the report dialogs: ranges and box texts are written
 * month first, and month names come out in English whatever the system's locale.
 */
#include "reports/ReportDates.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace reports {

std::pair<QString, QString> defaultRange(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    // One month on and one day back finds the last day whatever the month's length: 02/01/2024
    // goes to 03/01/2024, then to 02/29/2024.
    return {shortDate(first), shortDate(first.addMonths(1).addDays(-1))};
}

std::optional<QDate> readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const auto &format : {u"MM/dd/yyyy"_s, u"M/d/yyyy"_s}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid()) {
            return date;
        }
    }
    return std::nullopt;
}

QString shortDate(const QDate &date)
{
    return date.toString(u"MM/dd/yyyy"_s);
}

QString longDate(const QDate &date)
{
    return QLocale(QLocale::English).toString(date, u"MMMM dd, yyyy"_s);
}

QString monthName(const QDate &date)
{
    return QLocale(QLocale::English).toString(date, u"MMMM"_s);
}

} // namespace reports
