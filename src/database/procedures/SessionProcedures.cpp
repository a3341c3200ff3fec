#include "database/procedures/SessionProcedures.h"

#include "database/CodeList.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Radiology..SP_Radiology_UserLogin (employee code, remarks, revenue code,
// module): writes one login row, open (no log-out date), dated by the server
// clock, with the remarks as the start of its trail. The row's number is an
// identity, so two workstations signing in at once never share one; it is
// returned as LogSequence.
db::Rows userLogin(db::Connection &c, const db::Args &a)
{
    return c.select(u"INSERT INTO radiology.tbRadiology_UserLogin"
                    u" (EmployeeID, LogInDate, Remarks, RevenueID, Module)"
                    u" VALUES (?, ?, ?, ?, ?) RETURNING LogSequence"_s,
                    {a[0].toText(),
                     c.serverDateTime(),
                     a[1].toText(),
                     a[2].toText().left(10),
                     a[3].toText().left(20)});
}

// Radiology..Sp_RadioAccess (mode, operating-system user name[, result entry,
// charging, previous results]). Mode '2' returns the workstation's row
// (ResultEntry, Charging, PrevResults), none when it has none. Mode '1' creates
// or replaces the row with the three flags, each '1' or '0'.
db::Rows radioAccess(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QString user = a[1].toText();
    if (mode == u"2") {
        return c.select(u"SELECT ResultEntry, Charging, PrevResults FROM radiology.tbRadioAccess"
                        u" WHERE WindowsUser = ?"_s,
                        {user});
    }
    if (mode == u"1") {
        const auto flag
            = [](const db::Value &v) { return v.toText().trimmed() == u"1" ? u"1"_s : u"0"_s; };
        c.execute(u"DELETE FROM radiology.tbRadioAccess WHERE WindowsUser = ?"_s, {user});
        c.execute(u"INSERT INTO radiology.tbRadioAccess (WindowsUser, ResultEntry, Charging,"
                  u" PrevResults) VALUES (?, ?, ?, ?)"_s,
                  {user, flag(a[2]), flag(a[3]), flag(a[4])});
        return {};
    }
    throw db::Error(ris::kErrRaised,
                    u"Radiology..Sp_RadioAccess"_s,
                    u"The access mode must be '1' (save) or '2' (read)."_s);
}

// RADIOLOGY..spRadio_GetSavedUserRights (employee code): the employee's rights,
// one row each (EmployeeID, RightsID as the stored code), in the order of the
// stored list; none when the employee has no row. Nothing is written: each
// workstation reads its own answer.
db::Rows savedUserRights(db::Connection &c, const db::Args &a)
{
    const QString employee = a[0].toText().trimmed();
    const auto row = c.first(u"SELECT EmployeeID, EmployeeRights FROM radiology.tbRadioUserRights"
                             u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {employee});
    db::RowsBuilder rights({u"EmployeeID"_s, u"RightsID"_s});
    if (!row) {
        return rights.rows();
    }
    const QStringList codes = codelist::codes((*row)[u"EmployeeRights"_s].toText());
    for (const QString &code : codes) {
        rights.add({(*row)[u"EmployeeID"_s].toText(), code});
    }
    return rights.rows();
}

// Radiology..CheckIfHoliday: the holidays in use (Status '1') that fall on the
// server's date, one row each (HolidayName): a fixed holiday on its month and
// day of any year, another on its own date.
db::Rows checkIfHoliday(db::Connection &c, const db::Args &)
{
    const QDate today = c.serverDateTime().date();
    const db::Rows rows = c.select(u"SELECT HolidayName, HolidayDate, isFixed"
                                   u" FROM build_file.tbcoHolidays WHERE Status = '1'"
                                   u" ORDER BY HolidayID"_s);
    db::RowsBuilder holidays({u"HolidayName"_s});
    for (const db::Row &row : rows) {
        const QDate date = row[u"HolidayDate"_s].toDate();
        const bool fixed = row[u"isFixed"_s].toText().trimmed() == u"1";
        const bool falls
            = fixed ? date.month() == today.month() && date.day() == today.day() : date == today;
        if (date.isValid() && falls) {
            holidays.add({row[u"HolidayName"_s].toText()});
        }
    }
    return holidays.rows();
}

// Radiology..Radiology_SaveBGImage (mode[, picture, employee]): mode '1' returns
// the hospital's picture for the main window (BGImage), no row when none was
// stored. Mode '2' stores the picture, given as base64 text of the file's bytes:
// the one row is added, naming the employee, when there is none; otherwise its
// picture is replaced and the employee who stored the first one is kept.
db::Rows backgroundImage(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    if (mode == u"1") {
        return c.select(
            u"SELECT BGImage FROM radiology.tbRadioBGImage ORDER BY ImageID DESC LIMIT 1"_s);
    }
    if (mode == u"2") {
        const QByteArray bytes = QByteArray::fromBase64(a[1].toText().toLatin1());
        const auto current = c.first(
            u"SELECT ImageID FROM radiology.tbRadioBGImage ORDER BY ImageID DESC LIMIT 1"_s);
        if (current) {
            c.execute(u"UPDATE radiology.tbRadioBGImage SET BGImage = ? WHERE ImageID = ?"_s,
                      {bytes, (*current)[u"ImageID"_s].toInt()});
        } else {
            c.execute(u"INSERT INTO radiology.tbRadioBGImage (BGImage, UserID) VALUES (?, ?)"_s,
                      {bytes, a[2].toText()});
        }
        return {};
    }
    throw db::Error(ris::kErrRaised,
                    u"Radiology..Radiology_SaveBGImage"_s,
                    u"The picture mode must be '1' (read) or '2' (store)."_s);
}

} // namespace

void registerSessionProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..SP_Radiology_UserLogin"_s,
                 {db::textParam(u"@EmployeeID"_s),
                  db::textParam(u"@Remarks"_s),
                  db::optionalParam(db::textParam(u"@RevenueID"_s), QString()),
                  db::optionalParam(db::textParam(u"@Module"_s), QString())},
                 userLogin);
    registry.add(u"Radiology..Sp_RadioAccess"_s,
                 {db::textParam(u"@Mode"_s),
                  db::textParam(u"@WindowsUser"_s),
                  db::optionalParam(db::textParam(u"@ResultEntry"_s), u"1"_s),
                  db::optionalParam(db::textParam(u"@Charging"_s), u"1"_s),
                  db::optionalParam(db::textParam(u"@PrevResults"_s), u"1"_s)},
                 radioAccess);
    registry.add(u"RADIOLOGY..spRadio_GetSavedUserRights"_s,
                 {db::textParam(u"@EmployeeID"_s)},
                 savedUserRights);
    registry.add(u"Radiology..CheckIfHoliday"_s, {}, checkIfHoliday);
    registry.add(u"Radiology..Radiology_SaveBGImage"_s,
                 {db::textParam(u"@Mode"_s),
                  db::optionalParam(db::textParam(u"@BGImage"_s)),
                  db::optionalParam(db::textParam(u"@UserID"_s))},
                 backgroundImage);
}

} // namespace database
