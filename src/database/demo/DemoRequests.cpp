/*
 * Fills a week of requests for seven exam sections, then ward requests, schedules and supporting
 * details. For each section the code walks seven days and five statuses, saves a request through
 * the charge procedures, and then updates the request and its bill lines to the wanted date and
 * status; drafted, verified and released requests also get a result row. Two running counters
 * spread the visits and number the slips across all sections. Procedures must be registered before
 * the first call, and the request number returned by each save is the key for every later update
 * of that request.
 */
#include "database/demo/DemoRequests.h"

#include "database/demo/DemoWard.h"
#include "database/procedures/RegisterProcedures.h"
#include "database/procedures/SectionTables.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// One visit that requests can be charged to. The pointers refer to string literals, so nothing
// here owns or frees them.
struct DemoVisit
{
    const char16_t *idNum, *hospNum, *room;
    // Chooses the charge procedure in saveRequest, so it has to agree with the kind of visit that
    // idNum names.
    bool inPatient;
};

// The demo patients' admissions (numbers ending in a digit) and out-patient
// visits (ending in a letter).
const DemoVisit kVisits[] = {
    {u"2603000001", u"100001", u"201", true},
    {u"26030001B", u"100002", u"OPD", false},
    {u"2603000002", u"100003", u"ICU-1", true},
    {u"26030002B", u"100004", u"OPD", false},
    {u"2603000003", u"100005", u"PICU-1", true},
    {u"26030003B", u"100006", u"OPD", false},
};

// The single exam each section uses for its whole week of requests. The amount stays decimal text
// and is passed on unchanged.
struct DemoSectionExam
{
    const char16_t *revenueID, *gtype, *exam, *description, *amount;
};

// The order decides the slip numbers. With every section present, XR takes serials 1 to 35 (7 days
// of 5 statuses), CT starts at D36CT, and the last slip is D245NU.
const DemoSectionExam kExams[] = {
    {u"XR", u"1", u"XR001", u"CHEST PA", u"450.00"},
    {u"CT", u"2", u"CT001", u"CT BRAIN PLAIN", u"4500.00"},
    {u"US", u"3", u"US001", u"WHOLE ABDOMEN ULTRASOUND", u"2200.00"},
    {u"MR", u"4", u"MR001", u"MRI BRAIN PLAIN", u"12000.00"},
    {u"MM", u"5", u"MM001", u"MAMMOGRAPHY BILATERAL", u"2500.00"},
    {u"OB", u"6", u"OB001", u"OB ULTRASOUND, FIRST TRIMESTER", u"1000.00"},
    {u"NU", u"7", u"NU001", u"THYROID SCAN", u"3500.00"},
};

// The demo radiologist (doctor D1001, the employee 2001 signs in as) reads every
// section's results; the clerk 1001 enters the requests.
constexpr char16_t kRadiologist[] = u"D1001";
// Goes into the user columns of a result (transcribed, verified and edited by), while kRadiologist
// fills the doctor code.
constexpr char16_t kRadiologistUser[] = u"2001";
constexpr char16_t kClerk[] = u"1001";
// The name Garcia, Jose that goes with this code is written out in both branches of saveRequest
// and in the ward insert, so a change of doctor touches all of them.
constexpr char16_t kRequestingDoctor[] = u"D2001";

// The order of kStatuses also sets the time of day: Pending is requested at 8:15, Draft at 10:15,
// Verified at 12:15, Released at 14:15 and Cancelled at 16:15.
enum class DemoStatus { Pending, Draft, Verified, Released, Cancelled };
const DemoStatus kStatuses[] = {DemoStatus::Pending,
                                DemoStatus::Draft,
                                DemoStatus::Verified,
                                DemoStatus::Released,
                                DemoStatus::Cancelled};

// Copies up to the terminating zero, so the argument must be a terminated string and not null.
QString text(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Charges one exam to a visit and returns the new request number. Arguments are matched by
// position, so the runs of empty strings hold the places of unused parameters; adding or dropping
// one would shift everything after it.
QString saveRequest(
    db::Connection &c, const DemoSectionExam &e, const DemoVisit &v, const QString &slip, bool stat)
{
    const QString reason = u"Evaluate for pathology"_s;
    const QString history = u"No previous imaging"_s;
    QVariantList args;
    if (v.inPatient) {
        // The in-patient list comes to 36 values: 11 here, 7 empty, 6, 7 empty and 5. Unlike the
        // out-patient list it includes the description, and the room comes before the clerk.
        args = {text(e.gtype),
                text(v.idNum),
                text(e.exam),
                text(e.description),
                u"1"_s,
                text(e.amount),
                text(v.hospNum),
                text(kRequestingDoctor),
                text(v.room),
                text(kClerk),
                slip};
        for (int i = 0; i < 7; ++i) {
            args.append(QString());
        }
        // Adding a QVariantList appends its elements one by one, so the argument list stays flat.
        args += QVariantList{
            u"A"_s, u"Garcia, Jose"_s, text(e.revenueID), u"0"_s, text(e.revenueID), QString()};
        for (int i = 0; i < 7; ++i) {
            args.append(QString());
        }
        args += QVariantList{
            reason, history, stat ? u"1"_s : u"0"_s, stat ? u"1"_s : u"0"_s, text(kRadiologist)};
        // The procedure must return a row with the request number in its first column; the caller
        // finds the request and its bill lines by it.
        return c.call(u"RADIOLOGY..spRadio_SaveInCharge"_s, args).first()[0].toText();
    }
    // The out-patient list comes to 37 values: 10 here, 7 empty, 5, 7 empty and 8. The room
    // follows the slip, and three more values come after the radiologist.
    args = {text(e.gtype),
            text(v.idNum),
            text(e.exam),
            u"1"_s,
            text(e.amount),
            text(v.hospNum),
            text(kRequestingDoctor),
            text(kClerk),
            slip,
            text(v.room)};
    for (int i = 0; i < 7; ++i) {
        args.append(QString());
    }
    args += QVariantList{QString(), u"Garcia, Jose"_s, u"0"_s, text(e.revenueID), QString()};
    for (int i = 0; i < 7; ++i) {
        args.append(QString());
    }
    args += QVariantList{reason,
                         history,
                         stat ? u"1"_s : u"0"_s,
                         stat ? u"1"_s : u"0"_s,
                         text(kRadiologist),
                         u"0"_s,
                         u"0"_s,
                         QString()};
    return c.call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, args).first()[0].toText();
}

// The result the radiologist wrote, as result entry stores it.
void writeResult(db::Connection &c,
                 const QString &resultTable,
                 const QString &requestNum,
                 const DemoSectionExam &e,
                 const DemoVisit &v,
                 const QDateTime &requested,
                 DemoStatus status)
{
    // Findings and impression under bold headings, as the radiologist types them
    // in result entry; the plain text is the same reading, paragraph by line.
    const QString finding
        = text(e.description) + u": no acute abnormality seen. Correlate clinically."_s;
    const QString impression = u"Normal study."_s;
    // The finding and impression are inserted unescaped, so exam descriptions must not contain
    // backslashes or braces, which are control characters in RTF. Any change of wording or layout
    // belongs in the plain text below as well.
    const QString rtf = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                        u"\\pard\\f0\\fs20\\b FINDINGS:\\b0\\par "_s
                        + finding + u"\\par \\par \\b IMPRESSION:\\b0\\par "_s + impression
                        + u"\\par}"_s;
    const QString plain = u"FINDINGS:\n"_s + finding + u"\n\nIMPRESSION:\n"_s + impression;
    // The later times build on this one. A released exam requested at 14:15 is examined at 14:45,
    // read at 16:15, verified at 16:30 and released at 17:15.
    const QDateTime read = requested.addSecs(2 * 3600);
    // Released counts as verified too. Any status but Draft would, so the caller must pass only
    // Draft, Verified or Released.
    const bool verified = status != DemoStatus::Draft;
    // Verified and released results both store V; only isReleased and ReleasedDate tell them
    // apart. Nulls in the verify columns mark a draft. SaveStamp is the literal 1, so there is one
    // placeholder fewer than there are columns.
    c.execute(u"INSERT INTO "_s + resultTable
                  + u" (RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate,"
                    u" ExamDate, DoctorID, RadCode, Interpretation, InterpretationText,"
                    u" Examination, TranscribedByID, VerifyByID, VerifyDate, Status, isReleased,"
                    u" ReleasedDate, EditedBy, SaveStamp, SavedAt) VALUES (?, ?, ?, ?, ?, ?, ?,"
                    u" ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"_s,
              {requestNum,
               text(e.revenueID),
               text(v.hospNum),
               text(v.idNum),
               text(e.exam),
               requested,
               read,
               requested.addSecs(1800),
               text(kRequestingDoctor),
               text(kRadiologist),
               rtf,
               plain,
               text(e.description),
               text(kRadiologistUser),
               verified ? QVariant(text(kRadiologistUser)) : QVariant(),
               verified ? QVariant(read.addSecs(900)) : QVariant(),
               verified ? u"V"_s : u"Y"_s,
               status == DemoStatus::Released ? QVariant(u"1"_s) : QVariant(),
               status == DemoStatus::Released ? QVariant(read.addSecs(3600)) : QVariant(),
               text(kRadiologistUser),
               verified ? read.addSecs(900) : read});
}

// Writes 35 requests for each section found, one for each status on each of the seven days ending
// today.
void fillWeekOfRequests(db::Connection &c, const QDate &today)
{
    int slipSerial = 0;
    // Runs on across days and sections. Because five statuses step through six visits, a visit
    // meets a different status each day: the sixth request, Pending on the second day, goes to
    // 26030003B, and that visit's next one is a Draft.
    int visitSerial = 0;
    for (const auto &e : kExams) {
        const auto section = c.first(u"SELECT RequestTableName, resultTableName FROM"
                                     u" radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
                                     {text(e.revenueID)});
        // A section without a revenue row is skipped before the counters move, so the next section
        // continues the numbering without a gap.
        if (!section) {
            continue;
        }
        // A table name cannot be bound as a parameter, so it is joined into the SQL text below
        // after passing through radiologyTable.
        const QString requestTable
            = radiologyTable(c, (*section)[u"RequestTableName"_s].toText(), u"demo"_s);
        const QString resultTable
            = radiologyTable(c, (*section)[u"resultTableName"_s].toText(), u"demo"_s);
        for (int daysBack = 6; daysBack >= 0; --daysBack) {
            int hour = 8;
            for (const DemoStatus status : kStatuses) {
                const DemoVisit &v = kVisits[visitSerial++ % std::size(kVisits)];
                const QString slip = u"D"_s + QString::number(++slipSerial) + text(e.revenueID);
                // Only the 10:15 request, the Draft one, is saved as stat. The test needs the hour
                // before it is advanced below.
                const QString requestNum = saveRequest(c, e, v, slip, hour == 10);
                // The charge procedures are given no date, so the request is saved first and moved
                // to this time by the updates that follow.
                const QDateTime requested(today.addDays(-daysBack), QTime(hour, 15));
                hour += 2;
                // Verified and Released both fall through to V, since release is recorded only on
                // the result row.
                const QString newStatus = status == DemoStatus::Pending     ? u"X"_s
                                          : status == DemoStatus::Draft     ? u"Y"_s
                                          : status == DemoStatus::Cancelled ? u"R"_s
                                                                            : u"V"_s;
                // Only a pending request has no exam times. The exam ends 30 minutes after the
                // request, the same moment writeResult stores as ExamDate, so the two offsets must
                // stay equal.
                c.execute(
                    u"UPDATE "_s + requestTable
                        + u" SET TransDate = ?, Status = ?, swfin = ?, ExamStart = ?,"
                          u" ExamEnd = ? WHERE RequestNum = ?"_s,
                    {requested,
                     newStatus,
                     status == DemoStatus::Cancelled ? QVariant(u"C"_s) : QVariant(),
                     status == DemoStatus::Pending ? QVariant() : QVariant(requested.addSecs(900)),
                     status == DemoStatus::Pending ? QVariant() : QVariant(requested.addSecs(1800)),
                     requestNum});
                // A cancelled exam is no charge: its line is reversed on the bill
                // too, as a cancellation does.
                const QVariant lineStatus
                    = status == DemoStatus::Cancelled ? QVariant(u"C"_s) : QVariant();
                for (const QString &bill :
                     {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s}) {
                    // Both tables are tried, and an update that matches no row changes nothing.
                    // The bill date has to follow the request, because the professional fees copy
                    // it from these lines. A null RecordStatus leaves the charge standing.
                    c.execute(u"UPDATE "_s + bill
                                  + u" SET TransDate = ?, RecordStatus = ?"
                                    u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                              {requested, lineStatus, requestNum, text(e.revenueID)});
                }
                // Pending and cancelled requests have no reading, so no result row is written for
                // them.
                if (status == DemoStatus::Draft || status == DemoStatus::Verified
                    || status == DemoStatus::Released) {
                    writeResult(c, resultTable, requestNum, e, v, requested, status);
                }
            }
        }
    }
}

void fillWardRequestsAndSchedules(db::Connection &c, const QDate &today)
{
    struct Ward
    {
        // Here stat is Y or N, unlike the 1 or 0 passed to the charge procedures.
        const char16_t *requestNum, *idNum, *hospNum, *revenueID, *item, *description, *station,
            *stat;
    };
    // NR-0001 appears twice because one ward request can cover exams of two sections; the request
    // number alone does not identify a row.
    const Ward wards[] = {
        {u"NR-0001", u"2603000001", u"100001", u"XR", u"XR002", u"SKULL APL", u"W2", u"N"},
        {u"NR-0001", u"2603000001", u"100001", u"US", u"US002", u"PELVIC ULTRASOUND", u"W2", u"N"},
        {u"NR-0002",
         u"2603000002",
         u"100003",
         u"CT",
         u"CT002",
         u"CT CHEST WITH CONTRAST",
         u"ICU",
         u"Y"},
        {u"NR-0003", u"26030002B", u"100004", u"XR", u"XR003", u"PLAIN ABDOMEN", u"ER", u"Y"},
    };
    int minute = 0;
    for (const auto &w : wards) {
        // The minutes are increased before use, so the four rows fall at 7:50, 8:10, 8:30 and 8:50
        // today.
        const QDateTime when(today, QTime(7, 30).addSecs(60 * (minute += 20)));
        c.execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                  u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                  u" DoctorName, StationID, Stat, isPortable, Reason, Remarks, RequestBy,"
                  u" RequestDate) VALUES (?, ?, ?, ?, ?, ?, 1, 'A', ?, 'Garcia, Jose', ?, ?, '0',"
                  u" 'Rule out fracture', 'Patient on oxygen', 'N001', ?)"_s,
                  {text(w.requestNum),
                   text(w.idNum),
                   text(w.hospNum),
                   text(w.revenueID),
                   text(w.item),
                   text(w.description),
                   text(kRequestingDoctor),
                   text(w.station),
                   text(w.stat),
                   when});
        // The log book entry repeats the request's number, item and time, so the two rows can be
        // matched to each other.
        c.execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum, RevenueID,"
                  u" ItemID, Description, Quantity, RequestDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"_s,
                  {text(w.requestNum),
                   text(w.idNum),
                   text(w.hospNum),
                   text(w.revenueID),
                   text(w.item),
                   text(w.description),
                   when});
    }
    struct Schedule
    {
        // Counted from today on the server, so the bookings stay current whenever the demo is
        // filled.
        int daysAhead;
        const char16_t *time, *hospNum, *idNum, *exam, *revenueID;
    };
    // Times are 12-hour text with seconds and are passed on as they stand. The last booking uses a
    // visit that is not in kVisits.
    const Schedule schedules[] = {
        {0, u"10:00:00 AM", u"100002", u"26030001B", u"US001", u"US"},
        {0, u"2:30:00 PM", u"100006", u"26030003B", u"MM001", u"MM"},
        {1, u"9:00:00 AM", u"100004", u"26030002B", u"CT001", u"CT"},
        {2, u"11:00:00 AM", u"100002", u"26030001B", u"MR001", u"MR"},
        // An admitted patient's chest film, booked for this afternoon.
        {0, u"3:00:00 PM", u"100007", u"2603000005", u"XR001", u"XR"},
    };
    for (const auto &s : schedules) {
        c.call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
               {QString(),
                today.addDays(s.daysAhead),
                text(s.time),
                text(s.hospNum),
                text(s.idNum),
                u"REFNNUM"_s,
                text(s.exam),
                text(kClerk),
                text(s.revenueID),
                text(kRequestingDoctor)});
    }
}

void fillPatientDetails(db::Connection &c)
{
    c.call(u"radiology..spRadio_SaveEmailAddresses"_s,
           {u"100002"_s, u"D1XR"_s, u"liza.mendoza@example.org"_s, 0});
    c.call(u"radiology..spRadio_SaveEmailAddresses"_s,
           {u"100006"_s, u"D3XR"_s, u"elena.torres@example.org"_s, 0});
    int fileNumber = 0;
    for (const char16_t *hospNum : {u"100001", u"100002", u"100003"}) {
        // Incremented before use, so the three patients receive X1, X2 and X3.
        ++fileNumber;
        // The explicit QString gives the variant list a finished string, even if Qt's string
        // builder turns the concatenation into an expression type.
        c.call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
               {u"XR"_s,
                QString(u"X"_s + QString::number(fileNumber)),
                text(hospNum),
                QString(),
                QString(),
                QString()});
    }
    struct Supply
    {
        const char16_t *revenueID, *exam, *dept, *item, *description, *quantity, *location;
    };
    // An exam may take several supplies from different departments: CT002 uses contrast from PH
    // and syringes from CS.
    const Supply supplies[] = {
        {u"XR", u"XR001", u"CS", u"FLM1417", u"X-RAY FILM 14X17", u"1", u"LXR"},
        {u"XR", u"XR002", u"CS", u"FLM1014", u"X-RAY FILM 10X14", u"2", u"LXR"},
        {u"CT", u"CT002", u"PH", u"CON100", u"IODINATED CONTRAST 100ML", u"1", u"LCT"},
        {u"CT", u"CT002", u"CS", u"SYR010", u"SYRINGE 10CC", u"2", u"CS01"},
        {u"US", u"US001", u"CS", u"GEL250", u"ULTRASOUND GEL 250ML", u"1", u"LUS"},
    };
    for (const auto &s : supplies) {
        c.call(u"Radiology..Radio_SaveBuildSupplies"_s,
               {u"1"_s,
                text(s.revenueID),
                text(s.exam),
                text(s.dept),
                text(s.item),
                text(s.description),
                text(s.quantity),
                text(s.location),
                u"S"_s});
    }
    // The default film of the two X-ray exams, charged as X-ray supplies.
    for (const auto &[exam, film] : {std::pair{u"XR001"_s, u"FLM1417"_s}, {u"XR002"_s, u"FLM1014"_s}}) {
        // The film codes repeat those in the supplies above for the same exams, so both lists
        // change together.
        c.execute(u"INSERT INTO radiology.tbInvDefaultFilm (ItemID, DepartmentID, RevenueID,"
                  u" FilmCode) VALUES (?, 'XR', 'XS', ?)"_s,
                  {exam, film});
    }
    c.execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName,"
              u" MiddleName, Active) VALUES ('T001', 'Dizon', 'Paolo', 'Cruz', '1'),"
              u" ('T002', 'Yap', 'Grace', 'Lim', '1')"_s);
}

} // namespace

// Entry point of the request data; the connection is used throughout and no transaction is opened
// or committed here.
void fillDemoRequests(db::Connection &c)
{
    // The requests are written through the procedures of request entry.
    registerProcedures();
    // The date comes from the database server, not this machine, and is read once so that every
    // step agrees on what today is, even around midnight.
    const QDate today = c.serverDateTime().date();
    fillWeekOfRequests(c, today);
    fillWardRequestsAndSchedules(c, today);
    fillPatientDetails(c);
    fillDemoWardForms(c);
}

} // namespace database
