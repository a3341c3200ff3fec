/*
 * Maps a revenue code to a master table and its key column, and reads one exam through that
 * mapping. A form code is first turned into a revenue code, so each table name is written once.
 */
#include "database/ExamMasters.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

ExamMaster examMasterOf(const QString &revenueId)
{
    if (revenueId == u"CT"_s) {
        return {u"build_file.tbCoCTExam"_s, u"CTExamID"_s};
    }
    if (revenueId == u"XR"_s) {
        return {u"build_file.tbCoXrayExam"_s, u"XrayExamID"_s};
    }
    if (revenueId == u"US"_s) {
        return {u"build_file.tbCoUltraExam"_s, u"UltraExamID"_s};
    }
    if (revenueId == u"NU"_s) {
        return {u"build_file.tbCoNucExam"_s, u"NucExamID"_s};
    }
    return {u"build_file.tbCoOtherRevenue"_s, u"OtherRevenueID"_s, true};
}

ExamMaster examMasterOfForm(const QString &form)
{
    static const std::pair<const char16_t *, const char16_t *> kRevenueOfForm[]
        = {{u"XRAY", u"XR"}, {u"CTSCAN", u"CT"}, {u"ULTRA", u"US"}, {u"NUCLEAR", u"NU"}};
    for (const auto &[f, revenueId] : kRevenueOfForm) {
        if (form == QStringView(f)) {
            return examMasterOf(QString::fromUtf16(revenueId));
        }
    }
    // An empty code matches none of the four, which leads to the other-revenue master.
    return examMasterOf(QString());
}

std::optional<db::Row> examMasterRow(db::Connection &c,
                                     const QString &revenueId,
                                     const QString &examCode,
                                     const QString &columns)
{
    const ExamMaster master = examMasterOf(revenueId);
    // Table, key and column names go into the SQL as they stand; only the exam code and section
    // are bound.
    const QString sql = u"SELECT "_s + columns + u" FROM "_s + master.table + u" WHERE "_s
                        + master.keyColumn + u" = ?"_s;
    // Here the exam code alone could find another section's row.
    if (master.keyedBySection) {
        return c.first(sql + u" AND OtherSectionID = ?"_s, {examCode, revenueId});
    }
    return c.first(sql, {examCode});
}

} // namespace database
