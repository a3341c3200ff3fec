/*
 * Reads the quantitative result table for display, two measurements to a row. Both halves carry
 * the same column titles, so columns must be told apart by position.
 */
#include "buildfiles/ResultTables.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace ResultTables {

db::Rows quantitativeMeasurements(db::Connection &c)
{
    return c.select(u"SELECT ResultCaption AS \" \", Val AS \"Value\", Normal AS \"Normal Values\","
                    u" RESULtCAPTION2 AS \" \", Values2 AS \"Value\", Normal2 AS \"Normal Values\""
                    u" FROM radiology.tbResultQuantitativeMeasurements ORDER BY RowID"_s);
}

// Must keep the order of the aliases in the query above.
QStringList quantitativeHeadings()
{
    return {u" "_s, u"Value"_s, u"Normal Values"_s, u" "_s, u"Value"_s, u"Normal Values"_s};
}

} // namespace ResultTables
