// What the main window reads and writes itself: today's holidays, an
// employee's stored rights, the site picture, the film counts the film windows
// hand back, and the department code that request cancellation needs.
#pragma once

#include "platform/db/Row.h"
#include "state/UserRights.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace MainWindowData {

// Today's holiday rows (HolidayName), by the server's date.
db::Rows HolidaysToday(db::Connection &c);

// An employee's stored rights and the test of one right (state/UserRights.h).
using ModFunc::EmployeeHoldsRight;
using ModFunc::EmployeeRights;
using ModFunc::HoldsRight;

// The hospital's picture for the main window; none without a row or picture.
std::optional<QByteArray> BackgroundPicture(db::Connection &c);

// A count as the film procedures take it: a blank in the sign's place for zero
// and positive counts, a minus sign for negative ones (" 0", " 12", "-3").
QString FilmCountText(int count);

// Ties the revenue code to itself as its own department code.
void SetOwnDepartmentCode(db::Connection &c, const QString &revenueID);

} // namespace MainWindowData
