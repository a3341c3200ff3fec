// The section set-up a result window works under. The worklist makes the
// section of each row it opens current, and result windows of several sections
// stay open side by side: each window keeps the set-up of its own section as
// it stood when the window loaded, and every command of the window reads that
// copy, never the program's current section.
#pragma once

#include <QString>

namespace ResultEntry {

struct SectionSetup
{
    QString sectionForm;              // gSectionForm: XRAY, CTSCAN, ...
    QString sectionName;              // gSectionName
    QString sectionRevenueID;         // gSectionRevenueID: the password route's department
    QString resultTable;              // gResultTable
    bool verifyByFingerPrint = false; // gVerifyByFingerPrint
    bool verifyByPassword = false;    // gVerifyByPassword
    bool loginID = false;             // gLoginID: the administrator override
    bool resultUpdateOnlyByRadiologist = false; // gResultUpdateOnlyByRadiologist
    bool editResultSameUser = false;            // gEditResultSameUser
    bool reasonEdit = false;                    // gReasonEdit
    bool resultFormatted = false;               // gResultFormatted
    bool useFileNumbers = false;                // gUseFileNumbers
    bool dictation = false;                     // gDictation
    bool pacs = false;                          // gPacs
    QString resultEdit;                         // gResultEdit: the edit limit
    QString pacsProvider;                       // gPACSProvider

    // The current section's set-up as the program holds it now.
    static SectionSetup fromProgram();
};

} // namespace ResultEntry
