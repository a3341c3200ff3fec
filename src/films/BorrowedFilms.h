// Film-folder borrowing: the open borrowing of a request, the folder's exams,
// lending and return, and the borrowed-film status list with its status rule.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/db/Row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace films {

std::optional<db::Row>
LoadBorrowedFilm(db::Connection &db, const QString &revenueID, const QString &requestNum);
db::Rows GetExamsPerFolder(db::Connection &db, const QString &requestNum, const QString &revenueID);

// One lending or return as the save procedure takes it; apostrophes in the
// free texts are stored as back-ticks here.
struct BorrowSave
{
    bool returning = false;
    QString revenueID;
    QString requestNum;
    QString name; // borrower or returner
    QString location;
    QString employee;
    QString doctorCode;
    QString folderFlag; // "1" or "0" (lending only)
    QString folderList; // request numbers joined by "|" (lending only)
};
// The save procedure's arguments: nine to lend, seven to return.
QVariantList borrowArguments(const BorrowSave &save);
// What a borrowing window loaded of the request's films: its open borrowing
// (whether it was returned since), or, with none open, that none is (whether
// another desk lent them since).
database::LoadedRecord
LoadedBorrowing(db::Connection &db, const QString &revenueID, const QString &requestNum);
// Saves and writes the audit row in one transaction. Throws db::Error, after
// which nothing is written: when another desk lent or returned the films the
// window loaded since, the refusal names who (database::StaleRecord); a
// request of the folder lent meanwhile is refused too.
void SaveBorrowedFilm(db::Connection &db,
                      const BorrowSave &save,
                      const database::LoadedRecord &loaded,
                      const QString &sectionForm,
                      const QString &idNum);

db::Rows BorrowedFilmStatus(db::Connection &db,
                            const QString &revenueID,
                            const QString &mode,
                            const QString &criteria);
// "Returned" when due is "R", "Due" when due is a number above 2, else
// "UnReturned" (a value that is no number too: the list goes on).
QString borrowStatusKey(const QString &due);

} // namespace films
