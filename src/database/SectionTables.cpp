/*
 * Turns a section's codes and names into qualified table names that can be joined into SQL text,
 * where a bound parameter can't stand for a table. Names read from data go through one check,
 * whether given directly or looked up by revenue ID. Interpretation tables come from a constant
 * list and need no query.
 */
#include "database/SectionTables.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace StoredProcs {

QString CheckedSectionTable(db::Connection &c, const QString &tableName)
{
    // One letter or underscore and up to 59 more characters, 60 at most. A dot or a quote fails
    // here, before tableExists is asked.
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]{0,59}$"_s);
    if (!plainName.match(tableName).hasMatch()
        || !database::tableExists(c, u"radiology"_s, tableName)) {
        throw db::Error(208, tableName, u"Invalid object name '"_s + tableName + u"'."_s);
    }
    return u"radiology."_s + tableName;
}

std::optional<QString> SectionRequestTable(db::Connection &c, const QString &revenueID)
{
    const auto row = c.first(
        u"SELECT RequestTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
        {revenueID});
    // A missing row is an ordinary answer; a row with an unusable name throws instead.
    if (!row) {
        return std::nullopt;
    }
    return CheckedSectionTable(c, (*row)[u"RequestTableName"_s].toText());
}

} // namespace StoredProcs

namespace ModFunc {

QString InterpretationTable(const QString &SectionCode)
{
    struct Kind
    {
        QStringList sections;
        const char16_t *table;
    };
    static const Kind kinds[] = {
        {{u"US"_s}, u"radiology.tbULInterpretation"},
        {{u"XR"_s}, u"radiology.tbXRInterpretation"},
        {{u"CT"_s}, u"radiology.tbCTInterpretation"},
        {{u"MI"_s, u"MS"_s, u"RI"_s, u"MR"_s}, u"radiology.tbMRIInterpretation"},
        {{u"MM"_s, u"MG"_s}, u"radiology.tbMMInterpretation"},
        {{u"WC"_s, u"PG"_s, u"O1"_s, u"WH"_s}, u"radiology.tbOBInterpretation"},
        {{u"NU"_s}, u"radiology.tbNUInterpretation"},
    };
    // The match is case-sensitive: "MS" gives tbMRIInterpretation, while "ms" matches nothing and
    // gets the table below the loop.
    for (const auto &k : kinds) {
        if (k.sections.contains(SectionCode)) {
            return QString::fromUtf16(k.table);
        }
    }
    return u"radiology.tbInterpretationTempMaster"_s;
}

} // namespace ModFunc
