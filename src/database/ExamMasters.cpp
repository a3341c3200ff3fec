#include "database/ExamMasters.h"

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

} // namespace database
