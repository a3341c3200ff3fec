/*
 * Keeps a single non-owning pointer to the connection; whoever sets it must clear it before
 * destroying the connection.
 */
#include "state/AppDb.h"

#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace {
db::Connection *g_appDb = nullptr;
}

db::Connection &appDb()
{
    if (!g_appDb) {
        throw db::Error(-1, u"connection"_s, u"There is no database connection."_s);
    }
    return *g_appDb;
}

void setAppDb(db::Connection *connection)
{
    g_appDb = connection;
}

bool hasAppDb()
{
    return g_appDb != nullptr;
}
