/*
 * Supplies the rows of the film inventory grid, and loads and saves a request's used, spoiled and
 * released films. A dialog first takes a LoadedRecord of what it shows and hands it back at the
 * save, which refuses if the stored record has changed since. Both saves check text lengths first,
 * then compare and write inside one transaction that ends with commit. The inventory save also
 * locks the request and merges the counts on screen with those stored. Small helpers convert texts
 * and times between the screen and the database.
 */
#include "films/FilmInventory.h"

#include "database/Schema.h"
#include "database/procedures/ProcedureHelpers.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/db/Connection.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace films {

// Row k stands for the count columns Film k and FilmWaste k, so the order of the sizes decides
// where a count is stored. Row 7 is 15x30 at DOVRAN and 17x24 elsewhere. The X-ray order matches
// generalRows() in FilmCounts.cpp, and the two must change together. A section form other than the
// two named gets no rows.
InventoryLayout inventoryLayout(const QString &site, const QString &sectionForm)
{
    if (sectionForm == u"XRAY"_s) {
        const bool dovran = site == u"DOVRAN"_s;
        const QStringList sizes{u"8x10"_s,
                                u"10x12"_s,
                                u"11x14"_s,
                                u"14x14"_s,
                                u"14x17"_s,
                                dovran ? u"17x24"_s : u"15x30"_s,
                                dovran ? u"15x30"_s : u"17x24"_s,
                                dovran ? u"12x12"_s : u"SCF"_s};
        InventoryLayout layout{u"Film Size"_s, {}};
        for (int k = 0; k < sizes.size(); ++k) {
            layout.rows.append({QString::number(k + 1), sizes.at(k)});
        }
        return layout;
    }
    if (sectionForm == u"CTSCAN"_s) {
        return {u"Film Used"_s, {{u"1"_s, u"KODAK DRYFILM"_s}}};
    }
    return {};
}

// Names the same two section forms for which inventoryLayout() has rows; a form added to one
// belongs in the other too.
bool keepsFilmRecord(const QString &sectionForm)
{
    return sectionForm == u"XRAY"_s || sectionForm == u"CTSCAN"_s;
}

std::optional<db::Row>
FilmUsed(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    const db::Rows rows
        = c.call(u"Radiology..spRadio_FilmUsed"_s, {requestNum, revenueID, QString(), QString()});
    // Only the first row counts. It is copied out, since the row list ends with this function.
    return rows.isEmpty() ? std::nullopt : std::optional<db::Row>(rows.first());
}

namespace {

// The request's eight used counts and its eight spoiled counts as stored now.
std::pair<std::array<int, 8>, std::array<int, 8>>
inventoryStoredNow(db::Connection &c, const FilmInventoryRecord &record)
{
    std::pair<std::array<int, 8>, std::array<int, 8>> stored{};
    const auto read = [](const db::Row &row, const QString &name, std::array<int, 8> &counts) {
        for (int k = 1; k <= 8; ++k) {
            // Text without a number and a count out of range both read as 0. The column name is
            // built from the prefix and k, so "Film" and 3 give Film3.
            counts.at(std::size_t(k - 1))
                = cellCount(row[name + QString::number(k)].toText()).value_or(0);
        }
    };
    // The table that holds the used counts depends on the request's type, so it is looked up
    // before the query is put together. If no row is found, the eight used counts stay 0.
    const auto s = database::resultSectionOfType(
        c, int(db::Value(QVariant(record.gtype)).toInt()), u"spRadio_UpdateFilmsUsed"_s);
    if (const auto used = c.first(u"SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7,"
                                  u" Film8 FROM "_s
                                      + s.requestTable + u" WHERE RequestNum = ?"_s,
                                  {record.requestNum.trimmed()})) {
        read(*used, u"Film"_s, stored.first);
    }
    // Read with the clause from forUpdate(), so this belongs inside the transaction of the save. A
    // request without a film record leaves the spoiled counts at 0.
    if (const auto spoiled
        = c.first(u"SELECT FilmWaste1, FilmWaste2, FilmWaste3, FilmWaste4, FilmWaste5, FilmWaste6,"
                  u" FilmWaste7, FilmWaste8 FROM radiology.tbRadioRequestFilms"
                  u" WHERE GType = ? AND RequestNum = ?"_s
                      + database::forUpdate(c),
                  {db::Value(QVariant(record.gtype)).toInt(), record.requestNum.trimmed()})) {
        read(*spoiled, u"FilmWaste"_s, stored.second);
    }
    return stored;
}

} // namespace

namespace {

// The film record's row of a request, made by the first save that writes it.
database::RecordPlace
filmRecordPlace(const QString &gtype, const QString &requestNum, const QString &changedBy)
{
    database::RecordPlace place{u"radiology.tbRadioRequestFilms"_s,
                                u"GType = ? AND RequestNum = ?"_s,
                                {db::Value(QVariant(gtype)).toInt(), requestNum.trimmed()},
                                changedBy};
    // Before its first save a request has no row here, so a missing row has to compare as empty
    // and not as a record that vanished.
    place.missingIsEmpty = true;
    return place;
}

} // namespace

database::LoadedRecord
LoadedSpoilage(db::Connection &c, const QString &gtype, const QString &requestNum, int sizes)
{
    // Only the first sizes counts take part. With sizes 1, a change to FilmWaste2 by another desk
    // does not stop the save, which fits a save with shownSizes 1, as that keeps the stored
    // FilmWaste2 to FilmWaste8.
    QList<database::EditedField> fields
        = comparedCounts(u"FilmWaste"_s, sizes, u"the films spoiled"_s);
    fields.append({{u"WastageCause"_s, u"the cause of spoilage"_s},
                   {u"RadTechCode"_s, u"the technologist"_s},
                   {u"Location"_s, u"the location"_s},
                   {u"DoneAt"_s, u"the date done"_s}});
    return database::LoadedRecord::read(
        c, filmRecordPlace(gtype, requestNum, u"WasteUserID"_s), fields);
}

// Reads the same row as LoadedSpoilage() but other columns, with its own column for who changed
// it, so spoilage and release are compared apart. The three flags share one description, since
// together they say what was released.
database::LoadedRecord
LoadedRelease(db::Connection &c, const QString &gtype, const QString &requestNum)
{
    // A flag "0" reads as none, as it does on a request without a film record.
    return database::LoadedRecord::read(c,
                                        filmRecordPlace(gtype, requestNum, u"ReleaseChangedBy"_s),
                                        {{u"FilmsReleased"_s, u"the release time"_s},
                                         {u"FilmsUserCode"_s, u"the radiographer"_s},
                                         {u"FilmsReceivedBy"_s, u"the receiver"_s},
                                         {u"NULLIF(FilmOnly, '0')"_s, u"what was released"_s},
                                         {u"NULLIF(ResultOnly, '0')"_s, u"what was released"_s},
                                         {u"NULLIF(FilmResult, '0')"_s, u"what was released"_s}});
}

std::pair<std::array<int, 8>, std::array<int, 8>> SaveFilmInventory(
    db::Connection &c, const FilmInventoryRecord &record, const LoadedInventory &loaded)
{
    // Done before the transaction starts, so an overlong text is refused without any lock being
    // taken.
    database::refuseOverlongTexts(c,
                                  u"spRadio_UpdateFilmsUsed_Waste"_s,
                                  u"radiology"_s,
                                  u"tbRadioRequestFilms"_s,
                                  {{u"RadTechCode"_s, record.radTech, u"Rad. Tech."_s}});
    db::Transaction tx(c);
    // The lock comes before the comparisons and the reading of stored counts. Taken later, another
    // save could slip in between and be overwritten unnoticed.
    LockFilmRequest(
        c, record.gtype, record.requestNum, record.stock ? record.stock->refNum : QString());
    loaded.counts.refuseIfChanged(c, filmsOfRequest(record.requestNum));
    loaded.spoilage.refuseIfChanged(
        c, u"the film inventory of request "_s + record.requestNum.trimmed());
    auto [used, spoiled] = inventoryStoredNow(c, record);
    // Counts the dialog did not show keep their stored values. With shownSizes 1, stored used
    // counts 3, 2, 0 and a typed 5 give 5, 2, 0. The clamp comes before the cast, because -1 as a
    // size_t would be a huge number, and it stops 9 from running past the arrays.
    for (std::size_t k = 0; k < std::size_t(std::clamp(record.shownSizes, 0, 8)); ++k) {
        used.at(k) = record.used.at(k);
        spoiled.at(k) = record.spoiled.at(k);
    }
    if (record.stock) {
        // Works on a copy, since the record is const. Its counts are replaced by all eight merged
        // ones under codes 1 to 8, so the stock is posted from the same figures as the request.
        FilmStock stock = *record.stock;
        stock.counts.clear();
        for (std::size_t k = 0; k < used.size(); ++k) {
            stock.counts.append({QString::number(k + 1), used.at(k)});
        }
        PostFilmStock(c, record.requestNum, stock);
    }
    QVariantList usedArgs{record.gtype, record.requestNum};
    for (const int count : used) {
        usedArgs << FilmCountText(count);
    }
    // The arguments go by position. The first seven spoiled counts stand together, and the eighth,
    // at index 7, follows only after the remarks, employee, location, technologist and date.
    QVariantList waste{record.gtype, record.requestNum, record.code};
    for (std::size_t k = 0; k < 7; ++k) {
        waste << FilmCountText(spoiled.at(k));
    }
    waste << storedText(record.remarks) << record.employee << record.location << record.radTech
          << record.doneAt << FilmCountText(spoiled.at(7));
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s, usedArgs);
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"_s, waste);
    // Runs before the commit, so the note and the counts belong to the same transaction.
    NoteFilmCountsSaved(c, record.gtype, record.requestNum, record.employee);
    tx.commit();
    // Returns the merged counts, which can differ from the record's own in the sizes that were not
    // shown.
    return {used, spoiled};
}

void SaveFilmsReleased(db::Connection &c,
                       const FilmRelease &release,
                       const database::LoadedRecord &loaded,
                       const QString &acting)
{
    // A flag that is off is written as "0", which LoadedRelease() reads as none.
    const auto flag = [](bool on) { return on ? u"1"_s : u"0"_s; };
    database::refuseOverlongTexts(
        c,
        u"spRadio_UpdateFilmsReleased"_s,
        u"radiology"_s,
        u"tbRadioRequestFilms"_s,
        {{u"FilmsUserCode"_s, release.radTechCode, u"Released by"_s},
         {u"FilmsReceivedBy"_s, storedText(release.receivedBy), u"Received by"_s}});
    db::Transaction tx(c);
    // Compared inside the transaction and before the first write, since the procedure below would
    // change the very values being compared.
    loaded.refuseIfChanged(c, u"the release of request "_s + release.requestNum.trimmed());
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsReleased"_s,
           {release.gtype,
            release.requestNum,
            release.releasedAt,
            release.radTechCode,
            storedText(release.receivedBy),
            flag(release.filmOnly),
            flag(release.resultOnly),
            flag(release.filmResult)});
    // Follows the procedure because on a request without a film record an earlier UPDATE would
    // match no row and record nobody. The key is converted and trimmed as in filmRecordPlace(), so
    // both address the same row.
    c.execute(u"UPDATE radiology.tbRadioRequestFilms SET ReleaseChangedBy = ?"
              u" WHERE GType = ? AND RequestNum = ?"_s,
              {acting.trimmed(),
               db::Value(QVariant(release.gtype)).toInt(),
               release.requestNum.trimmed()});
    tx.commit();
}

bool ReleaseStored(const db::Row &request)
{
    // Either sign is enough: a release with a receiver but no time still counts as stored.
    return !request[u"FilmsReleased"_s].isNull()
           || !request[u"FilmsReceivedBy"_s].toText().isEmpty();
}

QDateTime pickedDateTime(const QDateTime &date, const QDateTime &time)
{
    // Takes the day from the first value and the clock time from the second, ignoring their other
    // halves. Milliseconds are dropped, so 14:05:09.730 becomes 14:05:09.
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

QString EmployeeName(db::Connection &c, const QString &employeeCode)
{
    return c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {employeeCode}).toText();
}

QString storedText(const QString &text)
{
    // Swaps one character for one, so the length stays the same and a length check holds for
    // either form. The argument is copied first and is left as it was.
    return QString(text).replace(u'\'', u'`');
}

QString shownText(const QString &stored)
{
    // The reverse of storedText(). A backtick the user typed also comes back as an apostrophe,
    // since the stored text does not tell the two apart.
    return QString(stored).replace(u'`', u'\'');
}

} // namespace films
