// The ongoing marker of a request: the employee whose result entry holds the
// request open, and since when, in the request table of the request's section.
// A marker is set only where it is empty or already the employee's, cleared
// only where it is the employee's own, and moved from one employee to another
// only by a take-over that names the holder it replaces.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace OngoingMarker {

struct Marker
{
    QString holder;  // employee code
    QDateTime since; // invalid when the marker was set before its time was kept
};

// The request's marker; none when nobody holds the request, the request is not
// found or its section has no request table.
std::optional<Marker> read(db::Connection &c,
                           const QString &revenueID,
                           const QString &hospNum,
                           const QString &requestNum);

// Sets the employee's marker where the request has none or the employee's own;
// true when the request now carries the employee's marker.
bool set(db::Connection &c,
         const QString &revenueID,
         const QString &hospNum,
         const QString &requestNum,
         const QString &employee);

// Clears the marker where it is the employee's.
void clear(db::Connection &c,
           const QString &revenueID,
           const QString &hospNum,
           const QString &requestNum,
           const QString &employee);

// Moves the marker from `from` to `to` under the administrator's override, in
// one transaction with the audit row that names the administrator, the holder
// replaced and the new holder. False, with nothing written, when the marker is
// no longer `from`'s.
bool takeOver(db::Connection &c,
              const QString &revenueID,
              const QString &hospNum,
              const QString &requestNum,
              const QString &from,
              const QString &to,
              const QString &administrator,
              const QString &sectionForm);

// "NAME since MM/dd/yyyy hh:mm AP" (the name alone when the time is unknown).
QString describe(db::Connection &c, const Marker &m);

} // namespace OngoingMarker
