#include "database/procedures/SopProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// RADIOLOGY..spRadio_LoadSOP (section, search text, mode): the section's SOPs.
// Mode '1' lists those whose title or code holds the text, in any case, by
// title; mode '2' gives the one whose code is the text.
db::Rows loadSop(db::Connection &c, const db::Args &a)
{
    const QString section = a[0].toText();
    const QString text = a[1].toText();
    const QString mode = a[2].toText().trimmed();
    const QString columns = u"SELECT SOPTitle, SOPCode, QPNumber, SOPDescription, Department"
                            u" FROM radiology.tbRadSOP WHERE Department = ?"_s;
    if (mode == u"1"_s) {
        return c.select(columns
                            + u" AND (UPPER(SOPTitle) LIKE ? ESCAPE '!'"
                              u" OR UPPER(SOPCode) LIKE ? ESCAPE '!') ORDER BY SOPTitle, SOPCode"_s,
                        {section, db::likeContains(text), db::likeContains(text)});
    }
    if (mode == u"2"_s) {
        return c.select(columns + u" AND SOPCode = ?"_s, {section, text});
    }
    throw db::Error(
        ris::kErrRaised, u"spRadio_LoadSOP"_s, u"Unknown mode of spRadio_LoadSOP: "_s + mode);
}

} // namespace

void registerSopProcedures(db::ProcedureRegistry &registry)
{
    registry.add(
        u"RADIOLOGY..spRadio_LoadSOP"_s,
        {db::textParam(u"@Section"_s), db::textParam(u"@SearchText"_s), db::textParam(u"@Mode"_s)},
        loadSop);
}

} // namespace database
