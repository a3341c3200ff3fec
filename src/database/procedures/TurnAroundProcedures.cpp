#include "database/procedures/TurnAroundProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kProcedure = u"Radio_Save_TAT"_s;

// A time part as stored: null for an empty text, else a whole number not
// below zero and, for minutes, below sixty.
QVariant timePart(const db::Value &v, bool minutes)
{
    const QString text = v.toText().trimmed();
    if (text.isEmpty()) {
        return {};
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || (minutes && n > 59)) {
        throw db::Error(ris::kErrRaised,
                        kProcedure,
                        u"A turn-around time holds "_s + (minutes ? u"minutes"_s : u"hours"_s)
                            + u" that are no whole number"_s
                            + (minutes ? u" from 0 to 59."_s : u" from 0 up."_s));
    }
    return n;
}

// Radiology..Radio_Save_TAT (section, exam code, complicated hours and
// minutes, uncomplicated hours and minutes, active "1"/"0", employee): adds the
// section's row for the exam or replaces its values, with the saving employee
// and the server's time. Empty times are stored as null.
db::Rows saveTat(db::Connection &c, const db::Args &a)
{
    const QString section = a[0].toText().trimmed();
    const QString exam = a[1].toText().trimmed();
    if (section.isEmpty() || exam.isEmpty()) {
        throw db::Error(ris::kErrRaised, kProcedure, u"A section and an exam code are needed."_s);
    }
    c.execute(u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, InHours, InMinutes,"
              u" OutHours, OutMinutes, Active, UpdatedBy, UpdatedOn)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (revenueid, itemid) DO UPDATE SET"
              u" InHours = excluded.InHours, InMinutes = excluded.InMinutes,"
              u" OutHours = excluded.OutHours, OutMinutes = excluded.OutMinutes,"
              u" Active = excluded.Active, UpdatedBy = excluded.UpdatedBy,"
              u" UpdatedOn = excluded.UpdatedOn"_s,
              {section,
               exam,
               timePart(a[2], false),
               timePart(a[3], true),
               timePart(a[4], false),
               timePart(a[5], true),
               a[6].toText().trimmed() == u"1"_s ? u"1"_s : u"0"_s,
               a[7].toText().trimmed(),
               c.serverDateTime()});
    return {};
}

} // namespace

void registerTurnAroundProcedures(db::ProcedureRegistry &registry)
{
    std::vector<db::Param> params;
    for (const char16_t *name : {u"@RevenueID", u"@ItemID", u"@InHours", u"@InMinutes",
                                 u"@OutHours", u"@OutMinutes", u"@Active", u"@EmployeeID"}) {
        params.push_back(db::textParam(QString::fromUtf16(name)));
    }
    registry.add(u"Radiology..Radio_Save_TAT"_s, params, saveTat);
}

} // namespace database
