#include "database/procedures/BorrowedFilmProcedures.h"

#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kSave = u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s;

std::optional<db::Row> openBorrowing(db::Connection &c,
                                     const QString &revenueID,
                                     const QString &requestNum)
{
    return c.first(u"SELECT BorrowID, BorrowedBy, Location, BorrowedDate, ByFolder AS byfolder,"
                   u" FolderList FROM radiology.tbRadioBorrowedFilms WHERE RevenueID = ?"
                   u" AND RequestNum = ? AND ReturnedDate IS NULL"_s,
                   {revenueID, requestNum});
}

// RADIOLOGY..spRadio_LoadBorrowedFilm (revenue code, request number): the
// open borrowing of the request in the section (BorrowedBy, Location,
// BorrowedDate, byfolder); no row when its films are in the department.
db::Rows loadBorrowedFilm(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT BorrowedBy, Location, BorrowedDate, ByFolder AS byfolder"
                    u" FROM radiology.tbRadioBorrowedFilms WHERE RevenueID = ?"
                    u" AND RequestNum = ? AND ReturnedDate IS NULL"_s,
                    {a[0].toText(), a[1].toText().trimmed()});
}

void lend(db::Connection &c,
          const ResultSection &section,
          const db::Args &a,
          const QString &requestNum,
          const QString &folderList)
{
    if (openBorrowing(c, section.revenueID, requestNum)) {
        // Another workstation lent it since this one looked: one folder
        // cannot be with two borrowers.
        throw db::Error(ris::kErrRaised,
                        kSave,
                        u"The films of request "_s % requestNum
                            % u" are already borrowed. Nothing was saved."_s);
    }
    const auto request = c.first(u"SELECT HospNum, LastName, FirstName, MiddleName, ItemID,"
                                 u" Description FROM "_s
                                     % section.requestTable % u" WHERE RequestNum = ?"_s,
                                 {requestNum});
    if (!request) {
        throw db::Error(ris::kErrRaised,
                        kSave,
                        u"Request "_s % requestNum % u" was not found. Nothing was saved."_s);
    }
    const db::Row &r = *request;
    const QString name = r[u"LastName"_s].toText() % u", "_s % r[u"FirstName"_s].toText()
                         % u" "_s % r[u"MiddleName"_s].toText();
    const auto fileNum = c.scalar(u"SELECT FileNum FROM radiology.tbRadioFileNumbers"
                                  u" WHERE RevenueID = ? AND HospNum = ?"_s,
                                  {section.revenueID, r[u"HospNum"_s].toText()});
    c.execute(u"INSERT INTO radiology.tbRadioBorrowedFilms (RevenueID, RequestNum, HospNum,"
              u" PatientName, Code, Exam, FileNum, BorrowerCode, BorrowedBy, Location,"
              u" BorrowedDate, BorrowEncoder, ByFolder, FolderList)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {section.revenueID,
               requestNum,
               r[u"HospNum"_s].toText(),
               name.trimmed(),
               r[u"ItemID"_s].toText(),
               r[u"Description"_s].toText(),
               fileNum.toText(),
               a[6].toText().trimmed(),
               a[3].toText(),
               a[4].toText(),
               c.serverDateTime(),
               a[5].toText(),
               a[7].toText(),
               folderList});
}

// RADIOLOGY..spRadio_SaveBorrowedFilm1 (revenue code, kind, request number,
// name, location, encoder, doctor code[, folder flag, folder list]).
// Kind "0" lends: with folder flag "1" and a folder list every request of the
// list gets a borrowing row (flag and list kept on each), else the request
// alone. A request already lent in the section refuses the whole save.
// Kind "1" returns: it closes the open borrowing of the request, and when the
// whole folder was lent, every open borrowing of that folder, with the name,
// doctor code, encoder and the server's time; a request that is not lent
// refuses the return.
db::Rows saveBorrowedFilm(db::Connection &c, const db::Args &a)
{
    const auto section = resultSectionOfRevenue(c, a[0].toText(), kSave);
    const QString requestNum = a[2].toText().trimmed();
    if (a[1].toText() == u"0"_s) {
        const QString folderList = a[8].toText();
        const bool byFolder = a[7].toText() == u"1"_s && !folderList.isEmpty();
        const QStringList requests
            = byFolder ? folderList.split(u'|', Qt::SkipEmptyParts) : QStringList{requestNum};
        for (const QString &request : requests) {
            lend(c, section, a, request.trimmed(), folderList);
        }
        return {};
    }
    const auto open = openBorrowing(c, section.revenueID, requestNum);
    if (!open) {
        throw db::Error(ris::kErrRaised,
                        kSave,
                        u"The films of request "_s % requestNum
                            % u" are not borrowed. Nothing was saved."_s);
    }
    const db::Row &o = *open;
    const bool wholeFolder = o[u"byfolder"_s].toText() == u"1"_s
                             && !o[u"FolderList"_s].toText().isEmpty();
    const QVariantList values{a[3].toText(),
                              a[6].toText().trimmed(),
                              c.serverDateTime(),
                              a[5].toText(),
                              section.revenueID};
    if (wholeFolder) {
        c.execute(u"UPDATE radiology.tbRadioBorrowedFilms SET ReturnedBy = ?, ReturnedByCode = ?,"
                  u" ReturnedDate = ?, ReturnEncoder = ? WHERE RevenueID = ?"
                  u" AND ReturnedDate IS NULL AND ByFolder = '1' AND FolderList = ?"_s,
                  values + QVariantList{o[u"FolderList"_s].toText()});
    } else {
        c.execute(u"UPDATE radiology.tbRadioBorrowedFilms SET ReturnedBy = ?, ReturnedByCode = ?,"
                  u" ReturnedDate = ?, ReturnEncoder = ? WHERE RevenueID = ?"
                  u" AND BorrowID = ?"_s,
                  values + QVariantList{o.values().at(0)});
    }
    return {};
}

// RADIOLOGY..spRadio_GetExamsPerFolder (request number, revenue code): the
// requests of the request's patient in the section, all kept in the patient's
// one film folder, newest first: RequestNum, HospNum, Exam, RequestDate,
// Code, and Mark, "Y" while the request's films are lent.
db::Rows getExamsPerFolder(db::Connection &c, const db::Args &a)
{
    const auto section
        = resultSectionOfRevenue(c, a[1].toText(), u"RADIOLOGY..spRadio_GetExamsPerFolder"_s);
    const QString shared = section.shared ? u" AND q.RevenueID = p.RevenueID"_s : QString();
    return c.select(u"SELECT q.RequestNum, q.HospNum, q.Description AS Exam,"
                    u" q.TransDate AS RequestDate, q.ItemID AS Code,"
                    u" CASE WHEN b.BorrowID IS NULL THEN '' ELSE 'Y' END AS Mark FROM "_s
                        % section.requestTable % u" p JOIN "_s % section.requestTable
                        % u" q ON q.HospNum = p.HospNum"_s % shared
                        % u" LEFT JOIN radiology.tbRadioBorrowedFilms b ON b.RevenueID = ?"
                          u" AND b.RequestNum = q.RequestNum AND b.ReturnedDate IS NULL"
                          u" WHERE p.RequestNum = ? ORDER BY q.TransDate DESC, q.RequestNum"_s,
                    {section.revenueID, a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_BorrowedFilmStatus (revenue code, mode, criterion): the
// section's borrowings, newest first. Mode "1" every one (the criterion is not
// used), "2" those whose borrower's name holds the criterion, "3" those whose
// patient's name holds it (both whatever the case), "4" those of the request.
// due is "R" once returned, otherwise the calendar days since the films left
// by the server's clock; Status is the patient's file number in the section.
db::Rows borrowedFilmStatus(db::Connection &c, const db::Args &a)
{
    const QString mode = a[1].toText().trimmed();
    const QString criterion = a[2].toText().trimmed();
    QString where = u"RevenueID = ?"_s;
    QVariantList args{a[0].toText()};
    if (mode == u"2"_s) {
        where += u" AND UPPER(BorrowedBy) LIKE ?"_s % db::kLikeEscape;
        args << db::likeContains(criterion);
    } else if (mode == u"3"_s) {
        where += u" AND UPPER(PatientName) LIKE ?"_s % db::kLikeEscape;
        args << db::likeContains(criterion);
    } else if (mode == u"4"_s) {
        where += u" AND RequestNum = ?"_s;
        args << criterion;
    }
    const db::Rows rows = c.select(
        u"SELECT RequestNum, HospNum, PatientName, Code, Exam, BorrowedBy, BorrowedDate,"
        u" Location, ReturnedBy, ReturnedDate, BorrowEncoder, FileNum"
        u" FROM radiology.tbRadioBorrowedFilms WHERE "_s
            % where % u" ORDER BY BorrowedDate DESC, BorrowID DESC"_s,
        args);
    const QDate today = c.serverDateTime().date();
    db::RowsBuilder out({u"RequestNum"_s,
                         u"HospNum"_s,
                         u"PatientName"_s,
                         u"Code"_s,
                         u"Exam"_s,
                         u"BorrowedBy"_s,
                         u"BorrowedDate"_s,
                         u"Location"_s,
                         u"returnedby"_s,
                         u"returneddate"_s,
                         u"USER"_s,
                         u"due"_s,
                         u"Status"_s});
    for (const db::Row &r : rows) {
        const QString due
            = r[9].isNull()
                  ? QString::number(r[6].toDateTime().date().daysTo(today))
                  : u"R"_s;
        QVariantList values = r.values().mid(0, 11);
        values << due << r.values().at(11);
        out.add(values);
    }
    return out.rows();
}

} // namespace

void registerBorrowedFilmProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"RADIOLOGY..spRadio_LoadBorrowedFilm"_s,
                 {text(u"@RevenueID"), text(u"@RequestNum")},
                 loadBorrowedFilm);
    registry.add(kSave,
                 {text(u"@RevenueID"),
                  text(u"@Kind"),
                  text(u"@RequestNum"),
                  text(u"@Name"),
                  text(u"@Location"),
                  text(u"@UserID"),
                  text(u"@DoctorCode"),
                  db::optionalParam(text(u"@ByFolder"), u"0"_s),
                  db::optionalParam(text(u"@FolderList"), QString())},
                 saveBorrowedFilm);
    registry.add(u"RADIOLOGY..spRadio_GetExamsPerFolder"_s,
                 {text(u"@RequestNum"), text(u"@RevenueID")},
                 getExamsPerFolder);
    registry.add(u"RADIOLOGY..spRadio_BorrowedFilmStatus"_s,
                 {text(u"@RevenueID"), text(u"@Mode"), text(u"@Criteria")},
                 borrowedFilmStatus);
}

} // namespace database
