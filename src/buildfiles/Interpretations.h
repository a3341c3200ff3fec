// The data of the coded-interpretation build window: the section's list, the
// code check, the record's exam, radiologist, gender and equipment, the save
// and delete of an interpretation with their audit rows, the exam links and the
// result-table template.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace InterpretBuild {

// The list of the section's interpretations for the search text (code first).
db::Rows ViewInterpretations(db::Connection &c,
                             const QString &revenueId,
                             const QString &search,
                             const QString &doctorId);

// True when the section already holds the code.
bool CodeTaken(db::Connection &c, const QString &revenueId, const QString &code);

// The record's exam name, gender letter ("N" for none), radiologist code and
// name; none when the section lacks the code.
struct RecordDetails
{
    QString examName, gender, radCode, radName;
};
std::optional<RecordDetails>
ReadDetails(db::Connection &c, const QString &code, const QString &revenueId);

// The equipment of the code's row when exactly one row holds it.
std::optional<QString>
ReadEquipment(db::Connection &c, const QString &code, const QString &revenueId);

// What the stored row of a code says, to tell at a save whether another
// workstation changed it since it was opened; empty when there is no row.
QString StoredStamp(db::Connection &c, const QString &revenueId, const QString &code);

struct Entry
{
    QString revenueId;
    QString code;
    QString description;
    QString sectionId;
    QString rtf; // as the editor holds it: apostrophes shown
    bool normal = true;
    QString examId;
    QString radioId;
    QString gender; // "M", "F" or "N"
    QString sectionForm;
    QString actingEmployee;
};

enum class SaveMode { Insert, Update };

// The arguments of the insert (9) or the update (10), in their order, with the
// text in its stored form.
QVariantList SaveArguments(SaveMode mode, const Entry &e);

// Saves the interpretation in one transaction with its audit row and marks who
// saved it. An update is refused when the stored row no longer carries
// loadedStamp (another workstation changed or deleted it), naming who changed
// it; an insert or update that changes no row is an error, never a success.
void SaveInterpretation(db::Connection &c,
                        SaveMode mode,
                        const Entry &e,
                        const QString &loadedStamp = {});

// Deletes the code's interpretation of the section with an audit row, in one
// transaction. Throws when the section holds no such code.
void DeleteInterpretation(db::Connection &c,
                          const QString &revenueId,
                          const QString &code,
                          const QString &sectionForm,
                          const QString &actingEmployee);

// The exam link of a code: added when the section has none for that exam and
// code; removed.
void SaveExamLink(db::Connection &c,
                  const QString &examId,
                  const QString &examName,
                  const QString &code,
                  const QString &revenueId);
void DeleteExamLink(db::Connection &c,
                    const QString &examId,
                    const QString &code,
                    const QString &revenueId);

// The result-table template: 13 headings and 28 cells, row by row.
struct ResultTable
{
    std::array<QString, 13> headings;
    std::array<QString, 28> cells;
};

// The code's template; none when the section keeps none for it.
std::optional<ResultTable>
ReadResultTable(db::Connection &c, const QString &code, const QString &revenueId);
// Replaces (or adds) the code's template, in one transaction.
void SaveResultTable(db::Connection &c,
                     const QString &code,
                     const QString &revenueId,
                     const ResultTable &table);

} // namespace InterpretBuild
