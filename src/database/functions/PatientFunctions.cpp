#include "database/functions/PatientFunctions.h"

#include "platform/db/SqlFunctions.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The admission or visit of the number, with its guarantor company.
const QString kVisitCompany
    = u" FROM (SELECT IDNum, AccountNum FROM patient_data.tbPatient"
      u" UNION ALL SELECT IDNum, AccountNum FROM patient_data.tbOutPatient) v"
      u" JOIN billing.tbCompany co ON co.AccountNum = v.AccountNum WHERE v.IDNum = ?1"_s;

} // namespace

void registerPatientSqlFunctions()
{
    // The class of the visit's guarantor company ("P" an HMO); null for a
    // personal account or an unknown visit.
    db::registerSqlFunction({u"fn_RadIsHMObyClass"_s,
                             1,
                             u"SELECT co.CompanyClassID"_s + kVisitCompany,
                             {},
                             {},
                             {u"VARCHAR"_s},
                             u"VARCHAR"_s});
    // The code of the visit's guarantor when it is an HMO with its own rates;
    // null otherwise.
    db::registerSqlFunction({u"fn_Radio_CheckIfSpecialHMO"_s,
                             1,
                             u"SELECT NULLIF(co.SpecialHMO, '')"_s + kVisitCompany,
                             {},
                             {},
                             {u"VARCHAR"_s},
                             u"VARCHAR"_s});
    // The visit's emergency-room flag as the admitting module keeps it ("1" came
    // through the emergency room, "0" not, null not told). An unknown visit
    // answers "0": it is no emergency-room patient of this hospital.
    db::registerSqlFunction(
        {u"fn_CheckIfERPatient"_s,
         1,
         u"SELECT CASE WHEN v.IDNum IS NULL THEN '0' ELSE v.ERPatient END"
         u" FROM (SELECT 1 AS one) o LEFT JOIN"
         u" (SELECT IDNum, ERPatient FROM patient_data.tbPatient WHERE IDNum = ?1"
         u" UNION ALL SELECT IDNum, ERPatient FROM patient_data.tbOutPatient WHERE IDNum = ?1) v"
         u" ON 1 = 1 LIMIT 1"_s,
         {},
         {},
         {u"VARCHAR"_s},
         u"VARCHAR"_s});
    // The business class of the out-patient registration; null when it has
    // none, for an admission and for an unknown number.
    db::registerSqlFunction({u"fn_GetBusinessClass"_s,
                             1,
                             u"SELECT NULLIF(TRIM(BusinessClass), '')"
                             u" FROM patient_data.tbOutPatient WHERE IDNum = ?1"_s,
                             {},
                             {},
                             {u"VARCHAR"_s},
                             u"VARCHAR"_s});
    // "Y" while the department may still cancel the visit's requests on its own:
    // the admission is neither discharged nor closed for billing, the out-patient
    // visit not closed for billing. "N" once it is; a request under a closed
    // account then needs the cancel right. A number that is no admission or visit
    // (a walk-in's) has no account that billing could have closed: "Y".
    db::registerSqlFunction(
        {u"fn_LabCanCancelBilled"_s,
         1,
         u"SELECT CASE WHEN v.IDNum IS NULL THEN 'Y'"
         u" WHEN v.BillingDate IS NULL AND v.DischargeDate IS NULL THEN 'Y' ELSE 'N' END"
         u" FROM (SELECT 1 AS one) o LEFT JOIN"
         u" (SELECT IDNum, BillingDate, DischargeDate FROM patient_data.tbPatient"
         u" WHERE IDNum = ?1 UNION ALL SELECT IDNum, BillingDate, NULL"
         u" FROM patient_data.tbOutPatient WHERE IDNum = ?1) v"
         u" ON 1 = 1 LIMIT 1"_s,
         {},
         {},
         {u"VARCHAR"_s},
         u"VARCHAR"_s});
}

} // namespace database
