// The radiology search: the section's coded interpretations (201), sections
// (202), employees (203), registered out-patients (204), admitted patients
// (205) and the current section's film file numbers (206). An exact code or number is taken at once; other text,
// in view mode, opens the pick list over the matching rows.
#pragma once

#include "platform/components/ServiceComponents.h"
#include "platform/db/Row.h"

namespace components {

class RadioSearch : public clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    // Kinds 204 to 206. Throws db::Error for another kind and on a database
    // failure.
    bool PatientListing(const QString &criteria, int kind, bool view) override;
    // Kinds 201 to 203, likewise. Kind 201 takes the coded interpretations of
    // RevenueID, of the sub-section SectionID when it is not empty.
    bool SearchListing(const QString &criteria, int kind, bool view) override;
    // True when the number is a file number of the program's current section;
    // FileNum then describes it.
    bool FileNumFound(const QString &fileNumber) override;

private:
    bool search(const QString &criteria, int kind, bool view, const QString &section);
    void fillRecord(int kind, const db::Row &row);
};

} // namespace components
