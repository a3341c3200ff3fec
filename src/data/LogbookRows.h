// The rows of the logbook templates (LogbookReport, RadCardioLogbook): every
// exam requested in the range, day by day, with the patient, room or OPD, the
// requesting doctor and the radiologist.
#pragma once

#include "platform/db/Row.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace reportdata {

struct LogbookFilter
{
    QDate from;
    QDate to;
    QString revenueID;   // empty: every section
    QString company;     // the guarantor's account; empty: any
    QString patientType; // "I", "O"; "A" or empty: all
};

// The exams of the filter's days. With a section given the rows come from that
// section's own request and result tables, so a month of one section reads only
// that section's requests; without one (or for a section sharing its tables
// with another) from the list of every section's requests. Throws db::Error
// when the section names a table that does not exist.
db::Rows logbookRows(db::Connection &c, const LogbookFilter &filter);

} // namespace reportdata
