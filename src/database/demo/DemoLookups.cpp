#include "database/demo/DemoLookups.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

struct DemoDoctor
{
    const char16_t *id;
    const char16_t *last;
    const char16_t *first;
    const char16_t *middle;
    const char16_t *position;
    const char16_t *userId; // the doctor's employee code; empty without an account
    // Groups, "Y" or "N": radiologist, resident, cardiologist, vascular, sonologist.
    const char16_t *groups;
};

// With the master files' radiologists Reyes and Santos (D1001, D1002): two
// Santos radiologists share a last name, so typing it opens the pick list.
const DemoDoctor kDoctors[] = {
    {u"R002", u"Santos", u"Jose", u"Lim", u"Radiologist", u"", u"YNNNN"},
    {u"R003", u"Reyes", u"Ana", u"Diaz", u"Radiologist", u"", u"YNNNY"},
    {u"R004", u"O`Brien", u"Patrick", u"", u"Radiologist", u"", u"YNNNN"},
    {u"D101", u"Garcia", u"Luis", u"Perez", u"Resident", u"", u"NYNNN"},
    {u"D102", u"Mendoza", u"Carla", u"Ramos", u"Resident", u"", u"NYNNN"},
    {u"D103", u"Tan", u"Kevin", u"Go", u"Resident", u"", u"NYNNN"},
    {u"C201", u"Lim", u"Roberto", u"Sy", u"Cardiologist", u"", u"NNYNN"},
    {u"C202", u"Villanueva", u"Elena", u"Cruz", u"Cardiologist", u"", u"NNYNN"},
    {u"C203", u"Santos", u"Ramon", u"Yu", u"Cardiologist", u"", u"NNYYN"},
    {u"V301", u"Aquino", u"Miguel", u"Lopez", u"Vascular Surgeon", u"", u"NNNYN"},
    {u"V302", u"Dela Cruz", u"Sofia", u"Reyes", u"Vascular Surgeon", u"", u"NNNYN"},
    {u"S401", u"Bautista", u"Grace", u"Ong", u"Sonologist", u"", u"NNNNY"},
    {u"S402", u"Navarro", u"Paolo", u"Chan", u"Sonologist", u"", u"NNNNY"},
};

struct DemoSupplyCode
{
    const char16_t *revenueId;
    const char16_t *name;
    const char16_t *section; // DepartmentCode: the section the code belongs to
    const char16_t *invCode;
};

const DemoSupplyCode kSupplyCodes[] = {
    {u"XS", u"X-RAY SUPPLIES", u"XR", u"INV-XS"},
    {u"XM", u"X-RAY MEDICINES", u"XR", u"INV-XM"},
    {u"CS", u"CT CONTRAST MEDIA", u"CT", u"INV-CS"},
    {u"UG", u"ULTRASOUND GEL AND SUPPLIES", u"US", u"INV-UG"},
    {u"NR", u"RADIOPHARMACEUTICALS", u"NU", u"INV-NR"},
};

struct DemoReportGroup
{
    const char16_t *id;
    const char16_t *name;
    const char16_t *sections; // the price-list sections whose exams count under it
};

const DemoReportGroup kReportGroups[] = {
    {u"PLAIN", u"Plain Radiography", u"XR"},
    {u"CROSS", u"Cross-Sectional Imaging", u"CT,MR"},
    {u"SONO", u"Ultrasonography", u"US,OB"},
    {u"BREAST", u"Breast Imaging", u"MM"},
    {u"NUCMED", u"Nuclear Medicine", u"NU"},
};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

void fillDemoLookups(db::Connection &c)
{
    // The master files' doctors belong to no further group, but for the head
    // radiologist, who also reads ultrasound.
    c.execute(u"UPDATE build_file.tbCoDoctor SET Cardiologist = 'N', Vascular = 'N',"
              u" Sonologist = CASE WHEN DoctorID = 'D1001' THEN 'Y' ELSE 'N' END"_s);
    for (const auto &d : kDoctors) {
        const QString groups = text(d.groups);
        const QString userId = text(d.userId);
        c.execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName,"
                  u" Title, Position, UserID, Radiologist, Resident, Cardiologist, Vascular,"
                  u" Sonologist) VALUES (?, ?, ?, ?, 'M.D.', ?, ?, ?, ?, ?, ?, ?)"_s,
                  {text(d.id),
                   text(d.last),
                   text(d.first),
                   text(d.middle),
                   text(d.position),
                   userId.isEmpty() ? QVariant() : QVariant(userId),
                   groups.mid(0, 1),
                   groups.mid(1, 1),
                   groups.mid(2, 1),
                   groups.mid(3, 1),
                   groups.mid(4, 1)});
    }
    // The sections' own codes charge exams; their accounts follow the code.
    c.execute(u"UPDATE build_file.tbCoRevenueCode SET WithItems = 'N',"
              u" AccountCode = '4100-' || RevenueID, GroupCode = 'RAD', SearchInventory = '0',"
              u" CashCommunication = '1'"_s);
    for (const auto &s : kSupplyCodes) {
        const QString section = text(s.section);
        c.execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
                  u" DepartmentCode, risactive, RecordStatus, WithItems, AccountCode, GroupCode,"
                  u" SearchInventory, CashCommunication, InvCode)"
                  u" VALUES (?, ?, ?, ?, '1', 'A', 'Y', ?, 'SUP', '1', '1', ?)"_s,
                  {text(s.revenueId),
                   text(s.name),
                   QString(u"L"_s + section),
                   section,
                   QString(u"4200-"_s + text(s.revenueId)),
                   text(s.invCode)});
    }
    // The statistics count each exam under its section's report group.
    for (const auto &g : kReportGroups) {
        c.execute(u"INSERT INTO radiology.tbRadioReportGroups (ReportGroup, ReportGroupName)"
                  u" VALUES (?, ?)"_s,
                  {text(g.id), text(g.name)});
        for (const QString &section : text(g.sections).split(u',')) {
            c.execute(u"UPDATE radiology.tbBillExamListing SET ReportGroup = ?"
                      u" WHERE RevenueID = ? AND COALESCE(isEmailCharge, '0') <> '1'"_s,
                      {text(g.id), section});
        }
    }
}

} // namespace database
