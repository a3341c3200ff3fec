// The film record of a request as the film inventory and films-released
// windows keep it: the inventory grid's layout by section and site, the used
// counts, the save of the used and spoiled counts, and the release record.
#pragma once

#include "database/LoadedRecord.h"
#include "films/FilmCounts.h"
#include "films/FilmsData.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace films {

// The inventory grid of a section form code (gSectionForm) at a site: the
// heading of column 1 and the film rows (code and size; film size k is row k).
// A section other than X-ray and CT has no film rows.
struct InventoryLayout
{
    QString sizeHeading;
    QList<FilmRow> rows;
};
InventoryLayout inventoryLayout(const QString &site, const QString &sectionForm);

// The sections whose film record the film windows show and keep.
bool keepsFilmRecord(const QString &sectionForm);

// The request's eight used counts (Film1 .. Film8) through spRadio_FilmUsed;
// none when the section of the revenue code does not hold the request.
std::optional<db::Row>
FilmUsed(db::Connection &c, const QString &requestNum, const QString &revenueID);

// What the inventory's Save writes for a request.
struct FilmInventoryRecord
{
    QString gtype;
    QString requestNum;
    QString code;
    std::array<int, 8> used{};
    std::array<int, 8> spoiled{};
    // The film sizes the window shows (1 to shownSizes); the counts of the
    // others are the stored ones at the save.
    int shownSizes = 8;
    QString remarks; // as typed; stored with apostrophes as back-ticks
    QString employee;
    QString location;
    QString radTech;
    QDateTime doneAt;
    // At the site that keeps film stock: what the used counts' stock lines
    // name (its counts are filled by the save).
    std::optional<FilmStock> stock;
};

// What a film inventory window loaded of the request's spoilage record: the
// spoiled counts of the film sizes it shows (1 to sizes), the cause, the
// technologist, the location and the date done. A request without a film
// record yet loads as one of nothing recorded.
database::LoadedRecord
LoadedSpoilage(db::Connection &c, const QString &gtype, const QString &requestNum, int sizes);

// What the film inventory window loaded (the used counts and the spoilage
// record of the film sizes it shows), compared at its save.
struct LoadedInventory
{
    database::LoadedRecord counts;
    database::LoadedRecord spoilage;
};

// Writes the used counts (spRadio_UpdateFilmsUsed) and the spoilage record
// (spRadio_UpdateFilmsUsed_Waste) in one transaction: a failure of either
// leaves neither written. The request is locked first; when another desk saved
// the used counts or the spoilage record the window loaded since, nothing is
// written and the refusal names who (database::StaleRecord). The counts of the
// film sizes the window does not show are read again, so they are written
// back as they are now. With stock, the used counts post their stock lines as
// a films-used correction does. Gives the counts written (used, spoiled).
std::pair<std::array<int, 8>, std::array<int, 8>> SaveFilmInventory(
    db::Connection &c, const FilmInventoryRecord &record, const LoadedInventory &loaded);

// The release of a request's films and result to the patient.
struct FilmRelease
{
    QString gtype;
    QString requestNum;
    QDateTime releasedAt;
    QString radTechCode;
    QString receivedBy; // as typed; stored with apostrophes as back-ticks
    bool filmOnly = false;
    bool resultOnly = false;
    bool filmResult = false;
};

// What a films-released window loaded of the request's release: when, by
// whom, to whom and what was released. A request without a film record yet
// loads as one released to nobody.
database::LoadedRecord
LoadedRelease(db::Connection &c, const QString &gtype, const QString &requestNum);

// Writes the release record through spRadio_UpdateFilmsReleased, naming the
// acting employee as who saved it; when another desk saved the release the
// window loaded since, nothing is written and the refusal names who
// (database::StaleRecord).
void SaveFilmsReleased(db::Connection &c,
                       const FilmRelease &release,
                       const database::LoadedRecord &loaded,
                       const QString &acting);

// True when the request already has a release stored (a release date or a
// receiver).
bool ReleaseStored(const db::Row &request);

// The moment a date picker and a time picker show together, to the second.
QDateTime pickedDateTime(const QDateTime &date, const QDateTime &time);

// The display name of an employee code; empty for no employee.
QString EmployeeName(db::Connection &c, const QString &employeeCode);

// Free text as it is stored: apostrophes as back-ticks; and as it is shown.
QString storedText(const QString &text);
QString shownText(const QString &stored);

} // namespace films
