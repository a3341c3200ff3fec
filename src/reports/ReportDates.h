// The dates of the report dialogs: the default range and the date texts the
// date boxes hold ("mm/dd/yyyy").
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace reports {

// The first and the last day of today's month, as "mm/dd/yyyy".
std::pair<QString, QString> defaultRange(const QDate &today);

// The date a box's text names: "mm/dd/yyyy", also without leading zeros;
// nullopt for any other text (an unfilled mask among them).
std::optional<QDate> readDate(const QString &text);

// "mm/dd/yyyy".
QString shortDate(const QDate &date);
// "mmmm dd, yyyy" with English month names ("March 09, 2026").
QString longDate(const QDate &date);
// The English month name ("March").
QString monthName(const QDate &date);

} // namespace reports
