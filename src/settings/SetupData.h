// The data of the Settings window: a section's set-up row as the window shows
// and saves it, the entry rules of its boxes, the feature table, the workstation
// registration and the main window's picture, each on the given connection.
#pragma once

#include "platform/db/Row.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace SetupData {

// ---- the set-up row

// How a column of the set-up row is shown and saved.
enum class Kind {
    Flag,        // a box ticked when the column is the text "1"
    FlagNumber,  // a box ticked when the column reads as the number 1
    Text,        // a text box, shown and saved as it stands
    DateTime,    // a picker that may hold no time (a null column)
    Option,      // a group of option buttons, each with its code
    FileNoSetup, // "Per Section" when the column is "1" or "True"
    NotShown,    // read and neither shown nor saved
};

// The columns in the order the window takes them from the row (the tick rules
// depend on it), with their kinds.
struct Column
{
    const char16_t *name;
    Kind kind;
};
const std::vector<Column> &columns();

// The stored row as texts by column name (a null column is the empty text);
// none when the section has no set-up row. Kept from the load to refuse a save
// over another workstation's change.
using RowSnapshot = std::optional<QMap<QString, QString>>;

// The section's set-up row (Radiology..Sp_RadioSetup mode '1'); none when it
// has none.
std::optional<db::Row> LoadSetupRow(db::Connection &c, const QString &department);
RowSnapshot snapshotOf(const std::optional<db::Row> &row);

// The department's choice of unified sections, which every section's row
// holds alike: on when a section's row holds it on. A section without a row
// shows it, so that setting the section up leaves the choice as it is.
bool departmentUnifiedSections(db::Connection &c);

// Whether saving the section asks for the administrator's login: its stored
// "Login ID on Saving Item." (LoginID "1"), whatever the box shows now.
bool asksAdministrator(const RowSnapshot &stored);

// What the window saves of a section, one value per saved column.
struct SetupRecord
{
    QString department;
    QString actingEmployee;         // who saves: stored as the row's UpdatedBy
    QMap<QString, bool> flags;      // Flag and FlagNumber columns
    QMap<QString, QString> texts;   // Text, Option and FileNoSetup columns
    QMap<QString, QDateTime> times; // DateTime columns; a null time is unset
};

// The 82 values of Radiology..Sp_RadioSetup mode '2' for the record: the mode,
// the section, the assessment rate, an empty text, the acting employee, then the
// columns by their positions. Flags go as "1" or "0", times as date-times (null
// when unset), everything else as its text.
QVariantList procedureArgs(const SetupRecord &record);
// The column whose value a position (3 to 82) carries; empty for 4 and 5.
QString columnOfPosition(int position);

// The save was refused: the row changed since the window loaded it.
class StaleSetup : public std::runtime_error
{
public:
    explicit StaleSetup(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Saves the section's set-up in one transaction: the row through
// Sp_RadioSetup mode '2', UnifiedSections in every section's row (the rows it
// changes name the acting employee, and a change leaves an audit row) and
// AllowZeroOnHand in this section's row. When the stored row differs from
// `loaded` (another workstation saved meanwhile) nothing is written and
// StaleSetup names who changed it. Two workstations saving at once take turns.
// Throws db::Error; nothing is written then.
void SaveSetup(db::Connection &c,
               const SetupRecord &record,
               bool unifiedSections,
               bool allowZeroOnHand,
               const RowSnapshot &loaded);

// Called before each write of SaveSetup with its name ("setup row", "unified
// sections", "zero on hand"), so a test can fail the save there.
void setSaveFaultInjector(std::function<void(const QString &)> injector);

// ---- entry rules (each gives the message that refuses the text, or none)

// A rate or limit: empty, or digits with at most one decimal point.
std::optional<QString> checkRate(const QString &text);
// An operator: empty, or exactly one of + - * /.
std::optional<QString> checkOperator(const QString &text);
// Result print copies: a whole number from 1 to 99 (spaces around allowed).
std::optional<QString> checkPrintCopies(const QString &text);
// Lines per page of result entry: a whole number from 10 to 200.
std::optional<QString> checkLinesPerPage(const QString &text);

// ---- the feature table

// Every setting in SettingID order (SettingID, SettingName, SettingValue).
db::Rows LoadFeatures(db::Connection &c);
// Whether the value fits the setting's kind: settings 1 and 16 to 19 take any
// text, setting 38 a whole number 0 to 4, the unread settings 5, 8 and 15 any
// text, every other one "0" or "1". Gives the refusal's message.
std::optional<QString> checkFeatureValue(int settingId, const QString &value);
// Stores the value as given, with an audit row (the employee, the setting,
// its value before and after) in the same transaction. Throws db::Error when
// the setting has no row; nothing is written then.
void SaveFeature(db::Connection &c, int settingId, const QString &value, const QString &employee);

// ---- the workstation

struct WorkstationFlags
{
    bool resultEntry = true;
    bool charging = true;
    bool prevResults = true;
};
// The workstation's access row; none when it has not been registered.
std::optional<WorkstationFlags> LoadWorkstation(db::Connection &c, const QString &windowsUser);
// Creates or replaces the workstation's row (Sp_RadioAccess mode '1'), with an
// audit row (the employee, the workstation, its flags before and after) in the
// same transaction.
void RegisterWorkstation(db::Connection &c,
                         const QString &windowsUser,
                         const WorkstationFlags &f,
                         const QString &employee);

// ---- the main window's picture

// The largest picture stored.
inline constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;
// Why the bytes cannot be the picture (not an image, too large); none when they can.
std::optional<QString> checkPicture(const QByteArray &bytes);
// Stores the picture's bytes as the hospital's one picture (Radiology_SaveBGImage
// mode '2'): the row is added, with the employee, when there is none, else its
// picture is replaced. An audit row (the employee, the pictures' sizes and
// fingerprints before and after) is written in the same transaction.
void StoreBackgroundPicture(db::Connection &c, const QByteArray &bytes, const QString &employee);

} // namespace SetupData
