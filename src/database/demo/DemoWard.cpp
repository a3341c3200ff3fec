#include "database/demo/DemoWard.h"

#include "platform/db/Connection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

void fillDemoWardForms(db::Connection &c)
{
    const QDate today = c.serverDateTime().date();
    const QDateTime morning(today, QTime(7, 45));
    // Two notices to X-ray: one patient still has a pending ward request there.
    c.execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, DischargeNurse,"
              u" NoticeDate, OrderedDate, Remarks) VALUES"
              u" ('2603000001', 'XR', 'N001', ?, ?, 'May go home after rounds'),"
              u" ('2603000004', 'XR', 'N001', ?, ?, 'Discharge at noon')"_s,
              {morning, morning.addSecs(-3600), morning.addSecs(1800), morning.addSecs(-1800)});
    c.execute(u"INSERT INTO build_file.tbcoAdmPackage (PackageID, Package)"
              u" VALUES ('PKG-EXEC', 'Executive Check-up'), ('PKG-PEME', 'Pre-employment')"_s);
    c.execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, ReferenceNum, IDNum, HospNum,"
              u" RevenueID, ItemID, Description, Quantity, Amount, PackageID, RequestDate)"
              u" VALUES ('PK-REQ1', 'PK-0001', '2603000001', '100001', 'XR', 'XR001',"
              u" 'CHEST PA', 1, 450, 'PKG-EXEC', ?),"
              u" ('PK-REQ2', 'PK-0002', '2603000004', '100006', 'XR', 'XR002',"
              u" 'SKULL AP/LAT', 1, 650, 'PKG-PEME', ?)"_s,
              {morning, morning});
    c.execute(u"INSERT INTO prepaid.tbPrepaidCharges (RevenueID, IdNum, HospNum, ItemID,"
              u" Quantity, TransDate, ChargeSlip, Description) VALUES"
              u" ('XR', '2603000002', '100003', 'XR001', 1, ?, 'PP-0001', 'CHEST PA')"_s,
              {morning});
    c.execute(u"INSERT INTO patient_data.tbOPDCommunicationFile (IdNum, RequestNum, RevenueID,"
              u" HospNum, ExamCode, RequestDate, Quantity, Amount, ClinicName, DoctorName)"
              u" VALUES ('26030001B', 'OPD-0001', 'XR', '100002', 'XR001', ?, 1, 450,"
              u" 'Family Medicine Clinic', 'Garcia, Jose'),"
              u" ('26030002B', 'OPD-0002', 'XR', '100004', 'XR003', ?, 1, 500,"
              u" 'Surgery Clinic', 'Garcia, Jose')"_s,
              {morning, morning.addSecs(600)});
}

} // namespace database
