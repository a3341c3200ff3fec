/*
 * Reads and writes the borrowing of film folders, mostly through stored procedures on a connection
 * the caller supplies; no state is kept between calls. A save takes two steps: LoadedBorrowing()
 * records what the window saw, and SaveBorrowedFilm() later compares that record with the database
 * before it writes. Lending and return share one procedure and one argument builder, told apart by
 * the returning flag.
 */
#include "films/BorrowedFilms.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace films {

namespace {

// Works on its own copy, so the caller's text stays as typed: O'Neil is stored as O`Neil.
QString backTicks(QString text)
{
    return text.replace(u'\'', u'`');
}

} // namespace

std::optional<db::Row>
LoadBorrowedFilm(db::Connection &db, const QString &revenueID, const QString &requestNum)
{
    const db::Rows rows
        = db.call(u"RADIOLOGY..spRadio_LoadBorrowedFilm"_s, {revenueID, requestNum.trimmed()});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

// This procedure takes the request number before the section, the reverse of LoadBorrowedFilm().
// Both are strings, so the compiler would not notice a swap.
db::Rows GetExamsPerFolder(db::Connection &db, const QString &requestNum, const QString &revenueID)
{
    return db.call(u"RADIOLOGY..spRadio_GetExamsPerFolder"_s, {requestNum.trimmed(), revenueID});
}

QVariantList borrowArguments(const BorrowSave &s)
{
    // Arguments go by position, so a return still fills the location slot, with an empty string,
    // to keep employee and code in fifth and sixth place after it. The folder flag and list are
    // left off the end.
    if (s.returning) {
        return {s.revenueID,
                u"1"_s,
                s.requestNum,
                backTicks(s.name),
                QString(),
                s.employee,
                s.doctorCode.trimmed()};
    }
    return {s.revenueID,
            u"0"_s,
            s.requestNum,
            backTicks(s.name),
            backTicks(s.location),
            s.employee,
            s.doctorCode.trimmed(),
            s.folderFlag,
            s.folderList};
}

database::LoadedRecord
LoadedBorrowing(db::Connection &db, const QString &revenueID, const QString &requestNum)
{
    const QString table = u"radiology.tbRadioBorrowedFilms"_s;
    const auto open = db.first(u"SELECT BorrowID FROM radiology.tbRadioBorrowedFilms"
                               u" WHERE RevenueID = ? AND RequestNum = ? AND ReturnedDate IS NULL"
                               u" ORDER BY BorrowID"_s,
                               {revenueID, requestNum.trimmed()});
    // The open row is followed by its BorrowID alone, so it is still found once ReturnedDate is
    // filled in, which is the change to detect. If several are open, the lowest BorrowID is taken.
    if (open) {
        return database::LoadedRecord::read(
            db,
            {table, u"BorrowID = ?"_s, {(*open)[0].toInt()}, u"ReturnEncoder"_s},
            {{u"ReturnedDate"_s, u"the return"_s}, {u"ReturnedBy"_s, u"the return"_s}});
    }
    // With nothing open, the condition itself is kept in place of a row key. It matches no row
    // now, and a lending made by another desk in the meantime would make it match.
    return database::LoadedRecord::read(
        db,
        {table,
         u"RevenueID = ? AND RequestNum = ? AND ReturnedDate IS NULL"_s,
         {revenueID, requestNum.trimmed()},
         u"BorrowEncoder"_s},
        {{u"BorrowedBy"_s, u"the borrower"_s}, {u"Location"_s, u"the borrower"_s}});
}

void SaveBorrowedFilm(db::Connection &db,
                      const BorrowSave &save,
                      const database::LoadedRecord &loaded,
                      const QString &sectionForm,
                      const QString &idNum)
{
    // The lengths are checked on the texts after the same back-tick and trim steps as in
    // borrowArguments(), so what is measured is what gets sent. A return has no location to check.
    QList<database::SizedText> texts;
    if (save.returning) {
        texts = {{u"ReturnedBy"_s, backTicks(save.name), u"Returned by"_s},
                 {u"ReturnedByCode"_s, save.doctorCode.trimmed(), u"The returner's code"_s}};
    } else {
        texts = {{u"BorrowedBy"_s, backTicks(save.name), u"Borrowed by"_s},
                 {u"Location"_s, backTicks(save.location), u"Ward/ OPD"_s},
                 {u"BorrowerCode"_s, save.doctorCode.trimmed(), u"The borrower's code"_s}};
    }
    database::refuseOverlongTexts(
        db, u"spRadio_SaveBorrowedFilm1"_s, u"radiology"_s, u"tbRadioBorrowedFilms"_s, texts);
    // The comparison runs inside the transaction, ahead of the save. An exception from any step
    // skips the commit, so the borrowing and its audit row are stored together or not at all.
    db::Transaction tx(db);
    loaded.refuseIfChanged(db, u"the borrowing of the films of request "_s + save.requestNum);
    db.call(u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s, borrowArguments(save));
    db.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
            {save.employee,
             sectionForm,
             QString((save.returning ? u"SAVE RETURNED FILM; IDNUM:"_s
                                     : u"SAVE BORROWED FILM; IDNUM:"_s)
                     + idNum)});
    tx.commit();
}

db::Rows BorrowedFilmStatus(db::Connection &db,
                            const QString &revenueID,
                            const QString &mode,
                            const QString &criteria)
{
    return db.call(u"RADIOLOGY..spRadio_BorrowedFilmStatus"_s, {revenueID, mode, criteria});
}

// The match on "R" is exact, while a number may have blanks around it. The limit itself is not yet
// due: "2" gives "UnReturned", "3" gives "Due", and an empty text fails the conversion and gives
// "UnReturned".
QString borrowStatusKey(const QString &due)
{
    if (due == u"R"_s) {
        return u"Returned"_s;
    }
    bool number = false;
    const double days = due.trimmed().toDouble(&number);
    return number && days > 2 ? u"Due"_s : u"UnReturned"_s;
}

} // namespace films
