/*
 * Holds the main window's own database work: each function that takes a connection runs one
 * statement or procedure on it and keeps nothing afterwards, while the film count text is passed
 * straight on to the films area.
 */
#include "session/MainWindowData.h"

#include "films/FilmCounts.h"
#include "films/FilmsData.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace MainWindowData {

db::Rows HolidaysToday(db::Connection &c)
{
    return c.call(u"Radiology..CheckIfHoliday"_s);
}

std::optional<QByteArray> BackgroundPicture(db::Connection &c)
{
    const db::Rows rows = c.call(u"Radiology..Radiology_SaveBGImage"_s, {u"1"_s});
    // A missing row and a null picture both give none; the empty test has to stand first, because
    // there is no first row to read otherwise.
    if (rows.isEmpty() || rows.first()[u"BGImage"_s].isNull()) {
        return std::nullopt;
    }
    return rows.first()[u"BGImage"_s].toBytes();
}

QString FilmCountText(int count)
{
    return films::FilmCountText(count);
}

void SetOwnDepartmentCode(db::Connection &c, const QString &revenueID)
{
    // A revenue code that no row carries changes nothing and raises no error here.
    c.execute(u"UPDATE build_file.tbCoRevenueCode SET DepartmentCode = RevenueID"
              u" WHERE RevenueID = ?"_s,
              {revenueID});
}

} // namespace MainWindowData
