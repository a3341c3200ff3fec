#include "database/procedures/WalkInProcedures.h"

#include "database/procedures/ProcedureHelpers.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The town and province of an address code, as the master file shows them.
const QString kTownOfZipCode = u"(SELECT COALESCE(Town, '') || ', ' || COALESCE(Province, '')"
                               u" FROM build_file.tbCoAddress WHERE ZipCode = ?)"_s;

// RADIOLOGY..spRadio_AddCashPatient (walk-in number, last, first and middle name,
// house and street, barangay, address code, birth date, civil-status code, age,
// sex): a new walk-in master row. The town and province come from the address
// book by the address code (none without one). A number the master already
// holds is refused by its key.
db::Rows addCashPatient(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName,"
              u" MiddleName, Address1, Address2, ZipCode, BirthDate, CivilStatusId, Age, Sex,"
              u" Address3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "_s
                  + kTownOfZipCode + u")"_s,
              {a.raw(0),
               a.raw(1),
               a.raw(2),
               a.raw(3),
               a.raw(4),
               a.raw(5),
               a.raw(6),
               a.raw(7),
               a.raw(8),
               a.raw(9),
               a.raw(10),
               a.raw(6)});
    return {};
}

// PATIENT_DATA..spGlobal_ListWalkIn (search field, text): the walk-ins whose last
// name (field "0") or hospital number (field "1") starts with the text, ignoring
// case, by name or by number.
db::Rows listWalkIn(db::Connection &c, const db::Args &a)
{
    const bool byNumber = a[0].toText().trimmed() == u"1"_s;
    QString where = u"1 = 1"_s;
    QVariantList args;
    db::appendUpperPrefix(where, args, byNumber ? u"HospNum"_s : u"LastName"_s, a[1].toText());
    return c.select(u"SELECT HospNum, LastName, FirstName, MiddleName"
                    u" FROM patient_data.tbCashPatient WHERE "_s
                        + where
                        + (byNumber ? u" ORDER BY HospNum"_s
                                    : u" ORDER BY UPPER(LastName), UPPER(FirstName), HospNum"_s),
                    args);
}

// PATIENT_DATA..spGlobal_LoadWalkIn (hospital number): the walk-in's master row.
db::Rows loadWalkIn(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex,"
                    u" CivilStatusId, Address1, Address2, Address3, ZipCode"
                    u" FROM patient_data.tbCashPatient WHERE HospNum = ?"_s,
                    {a[0].toText().trimmed()});
}

// PATIENT_DATA..spGlobal_UpdateWalkIn (hospital number, last, first and middle
// name, birth date or null, age, sex, civil-status code, house and street,
// barangay, address code): writes the walk-in's record as given. The town and
// province follow a changed address code from the address book and stay as
// they were otherwise. A number the master does not hold is refused, so an
// update never reports a save that went nowhere.
db::Rows updateWalkIn(db::Connection &c, const db::Args &a)
{
    const QString hospNum = a[0].toText().trimmed();
    const int changed = c.execute(
        u"UPDATE patient_data.tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?,"
        u" BirthDate = ?, Age = ?, Sex = ?, CivilStatusId = ?, Address1 = ?, Address2 = ?,"
        u" Address3 = CASE WHEN COALESCE(ZipCode, '') = ? THEN Address3 ELSE "_s
            + kTownOfZipCode + u" END, ZipCode = ? WHERE HospNum = ?"_s,
        {a.raw(1),
         a.raw(2),
         a.raw(3),
         a.raw(4),
         a.raw(5),
         a.raw(6),
         a.raw(7),
         a.raw(8),
         a.raw(9),
         a[10].toText(),
         a.raw(10),
         a.raw(10),
         hospNum});
    if (changed == 0) {
        throw db::Error(ris::kErrRaised,
                        u"spGlobal_UpdateWalkIn"_s,
                        u"The walk-in master holds no patient "_s + hospNum + u"."_s);
    }
    return {};
}

} // namespace

void registerWalkInProcedures(db::ProcedureRegistry &registry)
{
    auto add = texts({u"@HospNum",
                      u"@LastName",
                      u"@FirstName",
                      u"@MiddleName",
                      u"@Address1",
                      u"@Address2",
                      u"@ZipCode",
                      u"@BirthDate",
                      u"@CivilStatus",
                      u"@Age",
                      u"@Sex"});
    add[7].type = db::ParamType::DateTime;
    registry.add(u"RADIOLOGY..spRadio_AddCashPatient"_s, add, addCashPatient);
    registry.add(u"PATIENT_DATA..spGlobal_ListWalkIn"_s,
                 texts({u"@SearchField", u"@SearchText"}),
                 listWalkIn);
    registry.add(u"PATIENT_DATA..spGlobal_LoadWalkIn"_s, texts({u"@HospNum"}), loadWalkIn);
    auto update = texts({u"@HospNum",
                         u"@LastName",
                         u"@FirstName",
                         u"@MiddleName",
                         u"@BirthDate",
                         u"@Age",
                         u"@Sex",
                         u"@CivilStatus",
                         u"@Address1",
                         u"@Address2",
                         u"@ZipCode"});
    update[4].type = db::ParamType::DateTime;
    registry.add(u"PATIENT_DATA..spGlobal_UpdateWalkIn"_s, update, updateWalkIn);
}

} // namespace database
