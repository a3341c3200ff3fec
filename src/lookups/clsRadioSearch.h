// clsRadioSearch: the radiology search by a numbered kind (201 interpretations,
// 202 sections, 203 employees, 204 registered out-patients, 205 admitted
// patients, 206 film file numbers) over the search objects of the radiology
// class library, on the program's connection. Text that is not one code opens
// the pick list (201 to 203) or the patient list window (204 to 206).
#pragma once

#include "lookups/RadioSearchObjects.h"
#include "platform/base/ProgramValues.h"

#include <QString>

// gListRevenueID: the section of the last patient listing, read by the patient
// list window; gSearchHospital: the value given to Hospital (kept).
#define RIS_RADIO_SEARCH_VALUES(X)                                                                 \
    X(QString, gListRevenueID, QString())                                                          \
    X(QString, gSearchHospital, QString())
RIS_DECLARE_PROGRAM_VALUES(RIS_RADIO_SEARCH_VALUES)

class clsRadioSearch
{
public:
    clsRadioSearch() = default;
    // Releases the six search objects.
    ~clsRadioSearch();
    clsRadioSearch(const clsRadioSearch &) = delete;
    clsRadioSearch &operator=(const clsRadioSearch &) = delete;

    // Kinds 201 to 203: True when the criteria is one code or, in view mode, the
    // user picked one from the pick list (criteria then becomes its code); the
    // kind's read member then holds the row. Throws db::Error, and
    // std::runtime_error for another kind.
    bool SearchListing(QString &criteria, int kind, bool view);
    // Kinds 204 to 206, with the patient list window in place of the pick list.
    bool PatientListing(QString &criteria, int kind, bool view);
    // Whether the number is a film file number of the program's current section.
    bool FileNumFound(QString &fileNumber);
    void setHospital(const QString &hospital);
    // Creates the six search objects; call once before the first search.
    void Initialize_Classes();
    void setRevenueID(const QString &revenueId) { m_revenueId = revenueId; }
    void setSectionID(const QString &sectionId) { m_sectionId = sectionId; }

    lookups::RadioSearchObject &Interpretation() const;
    lookups::RadioSearchObject &Section() const;
    lookups::RadioSearchObject &Employee() const;
    lookups::RadioSearchObject &Outpatient() const;
    lookups::RadioSearchObject &Inpatient() const;
    lookups::RadioSearchObject &FileNum() const;

private:
    lookups::RadioSearchObject &SelectSearchObject(int kind) const;

    int m_kind = 0;
    QString m_criteria;
    QString m_revenueId;
    QString m_sectionId;
};
