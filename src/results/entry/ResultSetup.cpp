/*
 * Fills a SectionSetup from the program's section globals by value, so a later change of those
 * globals does not reach a copy already taken.
 */
#include "results/entry/ResultSetup.h"

#include "state/CurrentSection.h"
#include "state/RadioSetup.h"
#include "state/Features.h"

namespace ResultEntry {

SectionSetup SectionSetup::fromProgram()
{
    // A field added to SectionSetup needs its line here too; without one it keeps its default,
    // false or empty.
    SectionSetup s;
    s.sectionForm = gSectionForm;
    s.sectionName = gSectionName;
    s.sectionRevenueID = gSectionRevenueID;
    s.resultTable = gResultTable;
    s.verifyByFingerPrint = gVerifyByFingerPrint;
    s.verifyByPassword = gVerifyByPassword;
    s.loginID = gLoginID;
    s.resultUpdateOnlyByRadiologist = gResultUpdateOnlyByRadiologist;
    s.editResultSameUser = gEditResultSameUser;
    s.reasonEdit = gReasonEdit;
    s.resultFormatted = gResultFormatted;
    s.useFileNumbers = gUseFileNumbers;
    s.dictation = gDictation;
    s.pacs = gPacs;
    s.resultEdit = gResultEdit;
    s.pacsProvider = gPACSProvider;
    return s;
}

} // namespace ResultEntry
