#include "database/functions/NameFunctions.h"

#include "platform/db/SqlFunctions.h"
#include "platform/db/Value.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// "Last, First M." from the three name columns; the middle initial only when
// there is a middle name.
QString displayNameQuery(const QString &table, const QString &keyCondition)
{
    return u"SELECT TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')"
           u" || CASE WHEN COALESCE(MiddleName, '') = '' THEN ''"
           u" ELSE ' ' || SUBSTR(MiddleName, 1, 1) || '.' END) FROM "_s
           + table + u" WHERE "_s + keyCondition;
}

QVariant computeAge(const QVariantList &args)
{
    const QString age
        = ageText(db::Value(args.value(0)).toDate(), db::Value(args.value(1)).toDate());
    return age.isEmpty() ? QVariant() : QVariant(age);
}

QVariant daysBetween(const QVariantList &args)
{
    const QDate from = db::Value(args.value(0)).toDate();
    const QDate to = db::Value(args.value(1)).toDate();
    return from.isValid() && to.isValid() ? QVariant(from.daysTo(to)) : QVariant();
}

} // namespace

QString ageText(const QDate &birth, const QDate &asOf)
{
    if (!birth.isValid() || !asOf.isValid()) {
        return {};
    }
    // Each of QDate's year(), month() and day() works the whole date out again.
    int bornYear = 0, bornMonth = 0, bornDay = 0;
    int year = 0, month = 0, day = 0;
    birth.getDate(&bornYear, &bornMonth, &bornDay);
    asOf.getDate(&year, &month, &day);
    int years = year - bornYear;
    if (month < bornMonth || (month == bornMonth && day < bornDay)) {
        --years;
    }
    return QString::number(std::max(years, 0));
}

void registerSqlFunctions()
{
    // An employee's display name by employee code (any case); null for no employee.
    db::registerSqlFunction(
        {u"fn_GetEmployeeName"_s,
         1,
         displayNameQuery(u"password.tbPasswordMain"_s, u"UPPER(EmployeeID) = UPPER(?1)"_s),
         {},
         {},
         {u"VARCHAR"_s},
         u"VARCHAR"_s});
    // A doctor's display name by doctor code; null for no doctor.
    db::registerSqlFunction({u"fn_GetDoctorsName"_s,
                             1,
                             displayNameQuery(u"build_file.tbCoDoctor"_s, u"DoctorID = ?1"_s),
                             {},
                             {},
                             {u"VARCHAR"_s},
                             u"VARCHAR"_s});
    // The age of a patient born on the first date, on the second, as computeAge.
    db::registerSqlFunction(
        {u"fn_LabComputeAge"_s,
         2,
         {},
         computeAge,
         u"SELECT CASE WHEN ?1 IS NULL OR ?2 IS NULL THEN NULL"
         u" WHEN CAST(?1 AS DATE) > CAST(?2 AS DATE) THEN '0'"
         u" ELSE CAST(CAST(date_part('year', age(CAST(?2 AS DATE), CAST(?1 AS DATE)))"
         u" AS INTEGER) AS VARCHAR) END"_s,
         {u"TIMESTAMP"_s, u"TIMESTAMP"_s},
         u"VARCHAR"_s});
    // The calendar days from the first moment's day to the second's (negative
    // when the second is earlier); null when either is missing. Reports count
    // how long a request has waited with it.
    db::registerSqlFunction({u"fn_RadDaysBetween"_s,
                             2,
                             {},
                             daysBetween,
                             u"SELECT CAST(?2 AS DATE) - CAST(?1 AS DATE)"_s,
                             {u"TIMESTAMP"_s, u"TIMESTAMP"_s},
                             u"INTEGER"_s});
}

} // namespace database
