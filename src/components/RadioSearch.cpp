/*
 * Runs the radiology searches through one procedure, told apart by kind number. The public methods
 * check the kind and choose the section, search has lookups::Find match or pick a row, and
 * fillRecord copies that row into the member for the kind. When no row comes back the method
 * returns false and the records keep their earlier contents, so callers must test the result
 * before reading them.
 */
#include "components/RadioSearch.h"

#include "components/ComponentConnection.h"
#include "data/LookupPattern.h"
#include "database/procedures/ComponentProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "state/CurrentSection.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace components {

namespace {

// Shared by both listing methods; being noreturn, it lets them carry on below the check without an
// else.
[[noreturn]] void unknownKind(int kind)
{
    throw db::Error(ris::kErrRaised,
                    u"Dirodov.clsRadioSearch"_s,
                    u"The radiology search has no search kind "_s + QString::number(kind) + u'.');
}

// A null date becomes an empty string; 5 March 2024 becomes "03/05/2024".
QString dateText(const db::Value &value)
{
    return value.isNull() ? QString() : value.toDate().toString(u"MM/dd/yyyy"_s);
}

// Used for out-patients and in-patients alike, so the rows of kinds 204 and 205 must both carry
// all these columns.
void fillPatient(clsRadioSearch::PatientRecord &p, const db::Row &row)
{
    const auto text = [&row](const QString &field) { return row[field].toText(); };
    p.Idnumber = text(u"Idnumber"_s);
    p.HospitalNumber = text(u"HospitalNumber"_s);
    p.LastName = text(u"LastName"_s);
    p.FirstName = text(u"FirstName"_s);
    p.MiddleName = text(u"MiddleName"_s);
    p.BirthDate = dateText(row[u"BirthDate"_s]);
    p.Age = text(u"Age"_s);
    p.Sex = text(u"Sex"_s);
    p.CivilStatus = text(u"CivilStatus"_s);
    p.HouseStreet = text(u"HouseStreet"_s);
    p.Barangay = text(u"Barangay"_s);
    p.Town = text(u"Town"_s);
    p.Province = text(u"Province"_s);
    p.AccountNum = text(u"AccountNum"_s);
    p.company = text(u"company"_s);
    p.AdmDate = dateText(row[u"AdmDate"_s]);
    p.BillingDate = dateText(row[u"BillingDate"_s]);
    p.CompanyClassID = text(u"CompanyClassID"_s);
}

} // namespace

bool RadioSearch::PatientListing(const QString &criteria, int kind, bool view)
{
    // The range keeps a caller from filling a record it would not look at: kind 203 is refused
    // here although search could run it.
    if (kind < 204 || kind > 206) {
        unknownKind(kind);
    }
    return search(criteria, kind, view, RevenueID);
}

bool RadioSearch::SearchListing(const QString &criteria, int kind, bool view)
{
    if (kind < 201 || kind > 203) {
        unknownKind(kind);
    }
    return search(criteria, kind, view, RevenueID);
}

bool RadioSearch::FileNumFound(const QString &fileNumber)
{
    // Uses the program's current section, gRevenueID, where the listings use the component's own
    // RevenueID. View mode is off, as this is a yes-or-no check.
    return search(fileNumber, 206, false, gRevenueID);
}

// For kind 201 the procedure receives the section and SectionID; for the others the second value
// is an empty string, so a SectionID left set by the caller does not affect them.
bool RadioSearch::search(const QString &criteria, int kind, bool view, const QString &section)
{
    // Only the coded interpretations are narrowed by the sub-section.
    const lookups::LookupProcedure procedure{
        database::kRadioSearchProcedure, {kind}, {section, kind == 201 ? SectionID : QString()}};
    // The criteria go in twice, trimmed and as typed.
    const lookups::LookupOutcome outcome = lookups::Find(componentConnection(InitConnection),
                                                         procedure,
                                                         {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                                                         database::radioSearchCaption(kind),
                                                         criteria.trimmed(),
                                                         criteria,
                                                         view);
    if (!outcome.row) {
        return false;
    }
    fillRecord(kind, *outcome.row);
    return true;
}

// Brace assignments fill members by position, so the order of the columns here must follow the
// record's declaration.
void RadioSearch::fillRecord(int kind, const db::Row &row)
{
    const auto text = [&row](const QString &field) { return row[field].toText(); };
    switch (kind) {
    case 201:
        // The last member is a flag: "1", with or without surrounding spaces, gives 1, and any
        // other text, including an empty one, gives 0.
        Interpretation = {text(u"Code"_s),
                          text(u"Description"_s),
                          text(u"SectionID"_s),
                          text(u"SectionName"_s),
                          text(u"Interpretation"_s),
                          text(u"ExamCode"_s),
                          text(u"Normal"_s).trimmed() == u"1"_s ? 1 : 0};
        break;
    case 202:
        Section = {text(u"SectionID"_s), text(u"SectionName"_s)};
        break;
    case 203:
        Employee = {text(u"EmployeeID"_s),
                    text(u"LastName"_s),
                    text(u"FirstName"_s),
                    text(u"MiddleName"_s)};
        break;
    case 204:
        fillPatient(Outpatient, row);
        break;
    case 205:
        fillPatient(Inpatient, row);
        // Room and attending doctor exist only for admitted patients, so they are added after the
        // common fields.
        Inpatient.RoomID = text(u"RoomID"_s);
        Inpatient.AttendingDrID = text(u"AttendingDrID"_s);
        // A patient without an attending doctor has no name to show.
        Inpatient.AttendingDr
            = Inpatient.AttendingDrID.isEmpty() ? QString() : text(u"AttendingDr"_s);
        break;
    case 206:
        FileNum = {text(u"FileNum"_s),
                   text(u"HospNum"_s),
                   text(u"LastName"_s),
                   text(u"FirstName"_s),
                   text(u"MiddleName"_s),
                   row[u"ControlNum"_s].toDouble()};
        break;
    default:
        break;
    }
}

} // namespace components
