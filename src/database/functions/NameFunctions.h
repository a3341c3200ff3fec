// The SQL functions that statements use inside their text: the display names of
// employees and doctors and a patient's age.
#pragma once

#include <QDate>
#include <QString>

namespace database {

// A patient's age on a day: completed years as text, "0" for a birth date after
// it, empty when either date is missing. The SQL function fn_LabComputeAge
// gives the same.
QString ageText(const QDate &birth, const QDate &asOf);

// Adds them to the functions every connection gets (db::registerSqlFunction).
// Called once, by registerProcedures.
void registerSqlFunctions();

} // namespace database
