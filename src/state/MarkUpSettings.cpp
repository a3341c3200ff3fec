#include "state/MarkUpSettings.h"

#include "platform/db/Row.h"
#include "platform/db/Value.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace pricing {

namespace {

// A mark-up value of the set-up row: empty or not a number counts as 0.
double markUpValue(const db::Row &row, const QString &column)
{
    return db::parseNumber(row[column].toText()).value_or(0.0);
}

MarkUp markUpOf(const db::Row &row, const QString &value, const QString &op)
{
    return {markUpValue(row, value), row[op].toText().trimmed()};
}

// A time bound of the regular hours, stored as a date-time (only its time of
// day counts) or as "hh:mm:ss" text.
QTime timeOf(const db::Row &row, const QString &column)
{
    const db::Value v = row[column];
    if (v.isNull()) {
        return {};
    }
    const QDateTime dt = v.toDateTime();
    if (dt.isValid()) {
        return dt.time();
    }
    return QTime::fromString(v.toText().trimmed(), Qt::ISODate);
}

} // namespace

MarkUpSettings markUpSettingsFromRow(const db::Row &row)
{
    MarkUpSettings s;
    s.limit = markUpOf(row, u"HighestMarkUpLimit"_s, u"HMarkUpLimitOperator"_s);
    s.beyond = markUpOf(row, u"BeyondRegHrsMarkUp"_s, u"BeyondRegHrsMarkUpOperator"_s);
    s.regularFrom = timeOf(row, u"BeyondRegHrsFrom"_s);
    s.regularTo = timeOf(row, u"BeyondRegHrsTo"_s);
    s.stat = markUpOf(row, u"Markup"_s, u"MarkUpOperator"_s);
    s.portable = markUpOf(row, u"PMarkUp"_s, u"Operator"_s);
    s.er = markUpOf(row, u"ERPatientMarkUp"_s, u"ERPatientOperator"_s);
    s.holiday = markUpOf(row, u"HolidayMarkUp"_s, u"HolidayOperator"_s);
    s.companyMarkUpPercent = row.has(u"CompanyMarkUp"_s) ? markUpValue(row, u"CompanyMarkUp"_s) : 0;
    s.fromSetupRow = true;
    return s;
}

} // namespace pricing
