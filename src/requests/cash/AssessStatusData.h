// What the assessment status list reads: the cash-assessment lines of a
// section for a patient, with each line's status as the list shows it.
#pragma once

#include "platform/db/Row.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace cash {

struct AssessStatusSearch
{
    QString revenueID; // the section: the line's department or the assessing section
    QString text;      // the start of the patient's name or hospital number, any case
    bool byHospNum = false;
    bool previous = false; // every date; otherwise only the given day
    QDate day;
};

// The lines found, in the list's columns: TransNum (the line), Patient Name,
// Code, Description (a doctor's fee as "DR. " initial and last name), Assess #,
// Amount ("0.00"), Status (the assessment date "MM/dd/yyyy" while unpaid, the
// receipt number once paid, REVOKED, CANCELLED or EXPIRED), RevenueID, Trans.
// Date, IDNum, ORNumber and an empty column; by name, then date.
db::Rows assessmentStatusList(db::Connection &c, const AssessStatusSearch &s);

// Whether the assessment may be revoked: it has lines, and its first line has
// no receipt number.
bool canRevokeAssessment(db::Connection &c, const QString &assessmentNum);

// Whose assessment it is, as its own lines record it: the patient's name and
// hospital number and the requesting doctor's name, each from the first line
// that has one (a doctor's fee line names the reader, not the requesting doctor, so it
// is passed over). All empty when the assessment has no lines.
struct AssessmentHolder
{
    QString patientName;
    QString hospNum;
    QString doctorName;
};
AssessmentHolder assessmentHolder(db::Connection &c, const QString &assessmentNum);

} // namespace cash
