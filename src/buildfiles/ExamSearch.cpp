/*
 * Maps a section's form code to an exam kind of the shared code search, runs the search and reads
 * the pick from the record belonging to that kind. The mapping and the final switch depend on the
 * same numbers: a kind added to the first without a case in the second would be read from the
 * other-revenue record.
 */
#include "buildfiles/ExamSearch.h"

#include "platform/components/ServiceComponents.h"
#include "state/HelperObjects.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace buildfiles {

int examSearchKind(const QString &sectionForm)
{
    if (sectionForm == u"CTSCAN"_s) {
        return 14;
    }
    if (sectionForm == u"XRAY"_s) {
        return 29;
    }
    if (sectionForm == u"ULTRA"_s) {
        return 27;
    }
    if (sectionForm == u"NUCLEAR"_s) {
        return 20;
    }
    return 21;
}

std::optional<PickedExam>
searchSectionExam(const QString &criteria, const QString &sectionForm, const QString &revenueId)
{
    if (!gCodeSearch) {
        throw std::runtime_error("The code search was not loaded for the user who started the"
                                 " program.");
    }
    const int kind = examSearchKind(sectionForm);
    // The search object is shared, so its mode, and for kind 21 the section, must be set before
    // SearchListing runs.
    gCodeSearch->SearchMode = true;
    if (kind == 21) {
        gCodeSearch->OtherSectionID = revenueId;
    }
    QString typed = criteria;
    // Returning here keeps a record left by an earlier search from being taken for a new pick.
    if (!gCodeSearch->SearchListing(typed, kind)) {
        return std::nullopt;
    }
    const auto &r = gCodeSearch->clsSearch();
    switch (kind) {
    case 14:
        return PickedExam{r.CTExamRecord.ResultCode, r.CTExamRecord.CTExam};
    case 29:
        return PickedExam{r.XRayExamRecord.ResultCode, r.XRayExamRecord.XRAYExam};
    case 27:
        return PickedExam{r.UltraSoundRecord.ResultCode, r.UltraSoundRecord.ULTRAExam};
    case 20:
        return PickedExam{r.NuclearExamRecord.ResultCode, r.NuclearExamRecord.NuclearExam};
    default:
        return PickedExam{r.OtherRevenueRecord.ResultCode, r.OtherRevenueRecord.otherrevenue};
    }
}

} // namespace buildfiles
