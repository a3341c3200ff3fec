// The search objects of the radiology class library that the radiology search
// class hands its searches to: interpretations, sections, employees, registered
// out-patients, admitted patients and film file numbers. Each works over one
// look-up procedure: an exact code, a count, a pick list and the list of the
// patient list window; the row found is kept as the object's record.
#pragma once

#include "data/LookupPattern.h"
#include "data/SearchQuery.h"
#include "platform/db/Row.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace lookups {

// The patient list window's statement: a procedure called with its leading
// arguments and then current ("1" or "0"), search by ("0" last name, "1"
// number) and the typed text, all bound.
struct PatientListQuery
{
    QString procedure;
    QVariantList leading;
};

class RadioSearchObject
{
public:
    RadioSearchObject(int kind, LookupProcedure procedure, QString caption, QString currentCaption);

    QString RevenueID;
    QString SectionID;

    // True when the criteria is exactly one code (kinds 201 to 203; the patient
    // kinds take ValidatePatient). The criteria is kept for the count and the
    // lists. Throws db::Error.
    bool Validate(QString &criteria);
    bool ValidatePatient(QString &criteria);
    // Reads the row of the code into Record. Throws db::Error.
    void FillUpProperty(QString &criteria);
    // True when the number is a file number of RevenueID; Record then holds it.
    bool Found(QString &fileNumber);

    // The count of the rows the criteria matches (one row, RecCount), run with
    // SearchCriteria in its slot.
    SearchQuery SearchCount() const;
    QString SearchCaption() const { return m_caption; }
    QString SearchCriteria() const { return m_criteria; }
    SearchQuery searchQuery() const;
    PatientListQuery patientQuery() const;
    QString CurrentCaption() const { return m_currentCaption; }

    // The row of the last FillUpProperty or Found; none before.
    const std::optional<db::Row> &Record() const { return m_record; }

private:
    LookupProcedure procedure() const;
    bool exact(const QString &code);

    int m_kind;
    LookupProcedure m_procedure;
    QString m_caption;
    QString m_currentCaption;
    QString m_criteria;
    std::optional<db::Row> m_record;
};

// The search object of the library's ProgID ("Fennick.clsInterpretation",
// "Fennick.clsRadioSection", "Fennick.clsRadioEmployee",
// "Fennick.clsOutpatientSearch", "Fennick.clsInpatientSearch",
// "Fennick.clsFileNumSearch"). Throws std::runtime_error for another ProgID.
std::unique_ptr<RadioSearchObject> CreateRadioSearchObject(const QString &progId);

} // namespace lookups
