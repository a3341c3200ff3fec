/*
 * Turns patients, visits, rooms, companies, doctors, prices, exams and stock into rows of the
 * master tables. Each builder method gathers a map from column name to value and hands it to one
 * private insert, which writes a single row. Nothing is deleted or updated first, so a repeated
 * call attempts another row. Where a caller may pass further columns, the method's own arguments
 * are put in last and win.
 */
#include "support/MasterFileFixture.h"

#include "database/ExamMasters.h"
#include "database/demo/RowInsert.h"

using namespace Qt::StringLiterals;

namespace testsupport {

// The map yields its columns sorted by name, each once, whatever order they were added in. Null
// values are passed on too, not dropped.
void MasterFiles::insert(const QString &table, const QVariantMap &columns)
{
    database::ColumnValues values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        values.append({it.key(), it.value()});
    }
    database::insertRow(m_c, table, values);
}

// An invalid birth date becomes null. A valid one is stored as the first moment of that day in
// local time, which is later than 00:00 where the clocks skip midnight.
MasterFiles &MasterFiles::patient(const PatientRow &p)
{
    insert(
        u"patient_data.tbMaster"_s,
        {{u"HospNum"_s, p.hospNum},
         {u"LastName"_s, p.lastName},
         {u"FirstName"_s, p.firstName},
         {u"MiddleName"_s, p.middleName},
         {u"BirthDate"_s, p.birthDate.isValid() ? QVariant(p.birthDate.startOfDay()) : QVariant()},
         {u"Sex"_s, p.sex}});
    return *this;
}

namespace {

// Holds the columns that admissions and out-patient visits share. It starts from the free columns
// and then overwrites, so with("PatientClass", ...) has no effect; use ofClass(). Without an
// account, VisitRow("A1", "H1") gets AccountNum H1.
QVariantMap visitColumns(const VisitRow &v)
{
    QVariantMap columns = v.more;
    columns.insert(u"IDNum"_s, v.idNum);
    columns.insert(u"HospNum"_s, v.hospNum);
    columns.insert(u"AccountNum"_s, v.accountNum.isEmpty() ? v.hospNum : v.accountNum);
    columns.insert(u"AdmDate"_s, v.admDate);
    columns.insert(u"PatientClass"_s, v.patientClass);
    columns.insert(u"ERPatient"_s, v.erPatient);
    columns.insert(u"BillingDate"_s, v.billingDate);
    columns.insert(u"UnpaidBalance"_s, v.unpaidBalance);
    return columns;
}

} // namespace

MasterFiles &MasterFiles::admission(const VisitRow &v)
{
    QVariantMap columns = visitColumns(v);
    columns.insert(u"RoomID"_s, v.roomId.isEmpty() ? QVariant() : QVariant(v.roomId));
    columns.insert(u"AttendingDR1"_s, v.doctorId);
    insert(u"patient_data.tbPatient"_s, columns);
    return *this;
}

// The room is not written for a visit, even if one was set.
MasterFiles &MasterFiles::outPatient(const VisitRow &v)
{
    QVariantMap columns = visitColumns(v);
    columns.insert(u"DoctorID1"_s, v.doctorId);
    // The status defaults to "A" only when the caller did not name the column; a null given
    // through with() is kept.
    if (!columns.contains(u"OPDStatus"_s)) {
        columns.insert(u"OPDStatus"_s, u"A"_s);
    }
    insert(u"patient_data.tbOutPatient"_s, columns);
    return *this;
}

// Only a null string becomes null here: an empty but non-null class or station is stored as an
// empty string, unlike in company(), where both become null.
MasterFiles &
MasterFiles::room(const QString &roomId, const QString &roomClass, const QString &station)
{
    insert(u"build_file.tbCoRoom"_s,
           {{u"RoomID"_s, roomId},
            {u"RoomClassID"_s, roomClass.isNull() ? QVariant() : QVariant(roomClass)},
            {u"StationID"_s, station.isNull() ? QVariant() : QVariant(station)}});
    return *this;
}

MasterFiles &MasterFiles::company(const QString &accountNum,
                                  const QString &name,
                                  const QString &classId,
                                  const QString &specialHmo)
{
    insert(u"billing.tbCompany"_s,
           {{u"AccountNum"_s, accountNum},
            {u"Company"_s, name},
            {u"CompanyClassID"_s, classId.isEmpty() ? QVariant() : QVariant(classId)},
            {u"SpecialHMO"_s, specialHmo.isEmpty() ? QVariant() : QVariant(specialHmo)}});
    return *this;
}

// The id and names replace entries of the same key in the further columns.
MasterFiles &MasterFiles::doctor(const QString &doctorId,
                                 const QString &lastName,
                                 const QString &firstName,
                                 const QVariantMap &more)
{
    QVariantMap columns = more;
    columns.insert(u"DoctorID"_s, doctorId);
    columns.insert(u"LastName"_s, lastName);
    columns.insert(u"FirstName"_s, firstName);
    insert(u"build_file.tbCoDoctor"_s, columns);
    return *this;
}

MasterFiles &
MasterFiles::priceItem(const QString &revenueId, const QString &itemId, const QVariantMap &columns)
{
    QVariantMap all = columns;
    all.insert(u"RevenueID"_s, revenueId);
    all.insert(u"ItemID"_s, itemId);
    insert(u"radiology.tbBillExamListing"_s, all);
    return *this;
}

// The section's revenue code decides both the table and the name of its key column, so callers
// pass the exam id without knowing either.
MasterFiles &
MasterFiles::examMaster(const QString &revenueId, const QString &examId, const QVariantMap &columns)
{
    QVariantMap all = columns;
    const auto master = database::examMasterOf(revenueId);
    all.insert(master.keyColumn, examId);
    // A table shared by several sections also needs the section in the row; set after the caller's
    // columns, it always matches revenueId.
    if (master.keyedBySection) {
        all.insert(u"OtherSectionID"_s, revenueId);
    }
    insert(master.table, all);
    return *this;
}

MasterFiles &MasterFiles::location(const QString &locationId, const QString &inventoryType)
{
    insert(u"inventory.tbInvLocation"_s,
           {{u"LocationID"_s, locationId}, {u"InventoryType"_s, inventoryType}});
    return *this;
}

// Sets the opening quantity as given, null included, and writes no stock-card line for it.
MasterFiles &
MasterFiles::stock(const QString &itemId, const QString &locationId, const QVariant &onHand)
{
    insert(u"inventory.tbinvent"_s,
           {{u"ItemID"_s, itemId}, {u"LocationID"_s, locationId}, {u"OnHand"_s, onHand}});
    return *this;
}

} // namespace testsupport
