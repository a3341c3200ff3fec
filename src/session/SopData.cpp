/*
 * Passes the section and search text unchanged to the SOP procedure and returns its rows.
 */
#include "session/SopData.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace SopData {

db::Rows SearchSOP(db::Connection &c, const QString &section, const QString &text)
{
    return c.call(u"RADIOLOGY..spRadio_LoadSOP"_s, {section, text, u"1"_s});
}

} // namespace SopData
