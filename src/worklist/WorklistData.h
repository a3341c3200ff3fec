// What the worklist reads besides its list: who holds a request open in result
// entry, an employee's name, an exam's result format; and the program-wide
// values the worklist shares with request entry and result entry.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// gRowDeptCode: the section of the charge line or worklist row being worked on.
// gSearchByExam: the worklist offers its exam filter (a per-user preference).
// gEmailedNotReleased: results whose mail the server accepted but whose release
// could not be written ("section|request|hospital number"): a retry writes the
// release without sending the mail again.
#define RIS_WORKLIST_VALUES(X)                                                                     \
    X(QString, gRowDeptCode, )                                                                     \
    X(bool, gSearchByExam, false)                                                                  \
    X(QStringList, gEmailedNotReleased, )
RIS_DECLARE_PROGRAM_VALUES(RIS_WORKLIST_VALUES)

namespace worklist {

// The employee code whose result entry holds the request open (its ongoing
// marker); empty when nobody does or the section has no request table.
QString ongoingHolder(db::Connection &c,
                      const QString &revenueID,
                      const QString &hospNum,
                      const QString &requestNum);

// Makes the section of a worklist row the program's current section, with its
// set-up, when it is not already. Throws when the section is none of the user's,
// so nothing goes on with another section's tables.
void makeSectionCurrent(db::Connection &c, const QString &revenueID);

// The employee's display name; the code itself when there is none.
QString employeeName(db::Connection &c, const QString &employeeCode);

// The result-format code of the section's exam (FORMTYPE of its price-list row);
// empty for the free-entry result form or when the exam has no row.
QString resultFormatCode(db::Connection &c, const QString &revenueID, const QString &itemID);

// Whether the section's request is a line of the section that takes a
// result: false for a doctor's fee and for a supply charged with the exams
// (their requests carry another department than the section), true for a
// request it cannot find (result entry then says so).
bool isExamRequest(db::Connection &c, const QString &revenueID, const QString &requestNum);

} // namespace worklist
