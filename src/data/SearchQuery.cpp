/*
 * Places the typed text between the fixed arguments and runs the procedure.
 */
#include "data/SearchQuery.h"

#include "platform/db/Connection.h"

namespace lookups {

QVariantList SearchQuery::arguments(const QString &criteria) const
{
    // Works on a copy, so no criteria carry over between runs.
    QVariantList args = m_before;
    args.append(criteria);
    args.append(m_after);
    return args;
}

db::Rows SearchQuery::run(db::Connection &c, const QString &criteria) const
{
    return c.call(m_procedure, arguments(criteria));
}

} // namespace lookups
