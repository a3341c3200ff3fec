/*
 * Adds the ward side of the demo: requests and notices that wait for the sections to act on them.
 * fillDemoWardForms writes a few fixed X-ray rows, then hands its morning time to
 * fillDemoPendingBoard, which repeats one pattern of four requests in each section that has exams.
 * Both write to station.tbNurseLogBook, and their times are offsets from that one morning, so the
 * data keeps its order whatever day it is filled.
 */
#include "database/demo/DemoWard.h"

#include "platform/db/Connection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

void fillDemoWardForms(db::Connection &c)
{
    const QDate today = c.serverDateTime().date();
    // The day comes from the server's clock, not the workstation's. From 07:45 the first notice
    // below is ordered at 06:45, and the second is given at 08:15 and ordered at 07:15.
    const QDateTime morning(today, QTime(7, 45));
    // Two notices to X-ray: one patient still has a pending ward request there.
    c.execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, DischargeNurse,"
              u" NoticeDate, OrderedDate, Remarks) VALUES"
              u" ('2603000001', 'XR', 'N001', ?, ?, 'May go home after rounds'),"
              u" ('2603000004', 'XR', 'N001', ?, ?, 'Discharge at noon')"_s,
              {morning, morning.addSecs(-3600), morning.addSecs(1800), morning.addSecs(-1800)});
    // The log book rows below refer to these two package codes, so a code must be changed in both
    // statements.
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
    fillDemoPendingBoard(c, morning);
}

// The pending board of every section: for Carmen Santos' admission a STAT
// request, one whose request form was printed and a credit memo, and for
// Pedro Aquino's visit an out-patient's request; each item the section's first
// exam, each request numbered after its section as the wards number them.
void fillDemoPendingBoard(db::Connection &c, const QDateTime &morning)
{
    struct Kind
    {
        // A null status means the request has none yet and is stored as NULL.
        const char16_t *suffix, *idNum, *hospNum, *room, *stat, *status;
        bool creditMemo;
        int minutes;
    };
    const Kind kinds[] = {
        {u"-B01", u"2603000006", u"100008", u"301", u"Y", nullptr, false, 5},
        {u"-B02", u"2603000006", u"100008", u"301", u"N", u"P", false, 15},
        {u"-B03", u"2603000006", u"100008", u"301", u"N", nullptr, true, 25},
        {u"-B04", u"26030004B", u"100003", u"", u"N", nullptr, false, 35},
    };
    // The subquery keeps a section without exams in the result, with no ItemID, and the loop then
    // skips it. MIN picks the lowest code in sort order, so of XR001 and XR002 it takes XR001.
    const db::Rows sections
        = c.select(u"SELECT R.RevenueID, (SELECT MIN(L.ItemID) FROM radiology.tbBillExamListing L"
                   u" WHERE L.RevenueID = R.RevenueID) AS ItemID"
                   u" FROM radiology.tbRadiologyRevenues R ORDER BY R.RevenueID"_s);
    for (const db::Row &section : sections) {
        // Trimmed because the code becomes the front of the request number: padding from the
        // database would end up inside XR-B01.
        const QString revenueID = section[u"RevenueID"_s].toText().trimmed();
        const QString exam = section[u"ItemID"_s].toText();
        if (exam.isEmpty()) {
            continue;
        }
        for (const Kind &k : kinds) {
            const QString requestNum = revenueID + QString::fromUtf16(k.suffix);
            // A credit memo is no exam and goes under item 00. The insert below looks up the
            // description by section and item, so a section that lists no item 00 gets the text
            // CREDIT MEMO. That lookup is why section and item are bound twice.
            const QString item = k.creditMemo ? u"00"_s : exam;
            const QVariant status = k.status ? QVariant(QString::fromUtf16(k.status)) : QVariant();
            // The offsets of 5, 15, 25 and 35 minutes give 07:50, 08:00, 08:10 and 08:20, the same
            // in each section.
            const QDateTime when = morning.addSecs(60 * k.minutes);
            c.execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                      u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                      u" DoctorName, StationID, RoomID, Stat, isPortable, Reason, Remarks,"
                      u" RequestBy, RequestDate, RecordStatus)"
                      u" SELECT ?, ?, ?, ?, ?, COALESCE((SELECT L.Description FROM"
                      u" radiology.tbBillExamListing L WHERE L.RevenueID = ? AND L.ItemID = ?),"
                      u" 'CREDIT MEMO'), 1, 'A', 'D2001', 'Garcia, Jose', ?, ?, ?, '0',"
                      u" 'For evaluation', 'Please call the ward when done', 'N001', ?, ?"_s,
                      {requestNum,
                       QString::fromUtf16(k.idNum),
                       QString::fromUtf16(k.hospNum),
                       revenueID,
                       item,
                       revenueID,
                       item,
                       QString::fromUtf16(k.room).isEmpty() ? u"OPD"_s : u"W3"_s,
                       QString::fromUtf16(k.room),
                       QString::fromUtf16(k.stat),
                       when,
                       status});
            // The same request is entered in the log book under the same number, item, time and
            // status. Change these values in both inserts, or the two records of one request will
            // disagree.
            c.execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum,"
                      u" RevenueID, ItemID, Quantity, RequestDate, RecordStatus)"
                      u" VALUES (?, ?, ?, ?, ?, 1, ?, ?)"_s,
                      {requestNum,
                       QString::fromUtf16(k.idNum),
                       QString::fromUtf16(k.hospNum),
                       revenueID,
                       item,
                       when,
                       status});
        }
    }
}

} // namespace database
