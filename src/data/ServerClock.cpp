/*
 * Reads the clock through the database connection; the versions without an argument use appDb(),
 * and GetServerDate drops the time.
 */
#include "data/ServerClock.h"

#include "platform/db/Connection.h"
#include "state/AppDb.h"

namespace StoredProcs {

QDate GetServerDate(db::Connection &c)
{
    return c.serverDateTime().date();
}

QDate GetServerDate()
{
    return GetServerDate(appDb());
}

QDateTime GetServerDateTime(db::Connection &c)
{
    return c.serverDateTime();
}

QDateTime GetServerDateTime()
{
    return GetServerDateTime(appDb());
}

} // namespace StoredProcs
