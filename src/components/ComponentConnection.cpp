/*
 * Chooses the connection afresh on every call, so callers needn't keep one.
 */
#include "components/ComponentConnection.h"

#include "state/AppDb.h"

namespace components {

db::Connection &componentConnection(const ConnectionSource &source)
{
    return source ? source() : appDb();
}

} // namespace components
