// The statements of the result-entry window that are no stored procedure's:
// whether a request has a result, its edit count, the technologist, the
// default radiologist, the classification, the verify rights, a section type's
// revenue code, an employee's doctor code, the ward's remarks and the birth
// date. Every value is bound.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace ResultEntryData {

// True when RADIOLOGY..tbRadiologyResults holds the request of the section.
bool HasResultRow(db::Connection &c, const QString &requestNum, const QString &revenueID);

struct EditRow
{
    qint64 count = 0;
    QString interpretationCode;
};
// The request's edit count and coded interpretation; none without a row.
std::optional<EditRow>
ReadEditRow(db::Connection &c, const QString &requestNum, const QString &revenueID);

struct Person
{
    QString code;
    QString name;
};
// The technologist of the result: its RadTech when set; else the transcriber
// when that is no doctor's user; else the request's creator. None unless
// exactly one row.
std::optional<Person>
ResultTechnologist(db::Connection &c, const QString &sectionForm, const QString &requestNum);
// A doctor's name as the result window shows it wherever it comes from (the
// signed-in doctor, the request's reader, a pick, a saved result): the first,
// middle and last names that are given, joined by single blanks.
QString DoctorShownName(const QString &first, const QString &middle, const QString &last);
// The shown name of a doctor record; empty when there is none.
QString DoctorShownName(db::Connection &c, const QString &doctorID);
// The professional of a request still at status 'X', with the doctor's shown
// name.
std::optional<Person>
RequestProfessional(db::Connection &c, const QString &revenueID, const QString &requestNum);
// The technologist of an exam of a charge slip (site GX).
std::optional<Person>
SlipTechnologist(db::Connection &c, const QString &refNum, const QString &itemID);

struct Classification
{
    QString mss;
    QString numCase;
};
std::optional<Classification> RequestClassification(db::Connection &c,
                                                    const QString &requestNum,
                                                    const QString &revenueID,
                                                    const QString &hospNum);

// The doctor code of the employee's doctor record; empty when none.
QString GetDocID(db::Connection &c, const QString &employeeCode);
// The ward's remarks on the requested exam of the visit; none without a row.
std::optional<QString> NurseRemarks(db::Connection &c,
                                    const QString &revenueID,
                                    const QString &idNum,
                                    const QString &itemID);
// The patient's birth date: walk-in patients ("T..." numbers) or the master.
std::optional<QDateTime> BirthDate(db::Connection &c, const QString &hospNum);

} // namespace ResultEntryData
