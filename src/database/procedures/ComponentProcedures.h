// Procedures of the service components: the code search over the build files'
// masters (addresses, doctors, companies, dosages and the exam masters) and the
// radiology search over coded interpretations, sections, employees, patients
// and file numbers.
#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace database {

// The code search, called as (kind, mode, criteria, section): mode '1' gives the
// record of the code that is the criteria, '2' gives RecCount, the number of
// items whose code begins with the criteria or whose name holds it, '0' lists
// those items (name, code), the exact code first. The section narrows kind 21
// to the other revenues of that department.
inline const QString kCodeSearchProcedure = QStringLiteral("BUILD_FILE..spComp_CodeSearch");

// The radiology search, called as the code search is, with the section's
// revenue code in place of the department (it narrows the coded
// interpretations, 201, and the file numbers, 206) and a sub-section after it
// (it narrows the coded interpretations when not empty). Kinds: 201 the
// section's coded interpretations, 202 sections, 203 employees, 204 out-patient
// visits not revoked, 205 admissions not discharged, 206 the section's file
// numbers.
inline const QString kRadioSearchProcedure = QStringLiteral("RADIOLOGY..spComp_RadioSearch");

// The drug and supply list, called as (location, criteria): the location's stock
// items (name, code, on hand) whose code begins with the criteria or whose name
// holds it. INVENTORY..spComp_DrugInfo (item, location) gives one of them with
// its stock and selling prices; PATIENT_DATA..spComp_Admission (number) an
// admission or out-patient visit with its first attending doctor.
inline const QString kStockItemsProcedure = QStringLiteral("INVENTORY..spComp_StockItems");

// The pick-list caption of a search kind; empty for a kind the search does not
// know.
QString codeSearchCaption(int kind);
QString radioSearchCaption(int kind);

void registerComponentProcedures(db::ProcedureRegistry &registry);

} // namespace database
