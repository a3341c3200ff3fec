/*
 * Fills the database with invented patients and their radiology requests, along with the results,
 * charges, payments, films and ward requests that belong to them. Request numbers are reserved and
 * committed first; then one bulk load takes the patients, the exams in batches and last the
 * readers' fee requests, and is committed as a whole. A single seeded random generator drives the
 * main data, so adding, removing or reordering a draw changes what follows it for the same seed.
 * Rows pass through one BatchInsert per table, or per section for requests and results, and these
 * must be flushed before the load finishes.
 */
#include "database/generate/RequestGenerator.h"

#include "database/Schema.h"
#include "database/generate/BatchInsert.h"
#include "database/generate/BulkLoad.h"
#include "database/generate/DepartmentRecords.h"
#include "database/procedures/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Requests written between two reports of progress.
constexpr qint64 kRequestsPerBatch = 5000;
// The exams of each section, its revenue code followed by "01" to "20".
constexpr int kExamsPerSection = 20;

// An active section with the tables its rows go to. sectionsToFill sets the names, and
// generateRequests adds the share of requests and the reserved numbers before the load starts.
struct GeneratedSection
{
    int gtype = 0;
    QString revenueID;
    QString name;
    QString requestTable;
    QString resultTable;
    // How many exam requests the section gets, which is also how many numbers are reserved for it
    // before the load.
    qint64 count = 0;
    // First number of the reserved block. It stays fixed during the run; the position inside the
    // block is counted in `written`.
    qint64 nextNumber = 0;
};

// Used for middle names as well. Some entries hold an apostrophe, a blank or a letter outside
// ASCII. The draw is bounded by the array size, so adding a name changes the picks for a given
// seed.
const char16_t *const kLastNames[] = {
    u"Santos",   u"Reyes",       u"Cruz",       u"Bautista", u"Ocampo",   u"Garcia",    u"Mendoza",
    u"Torres",   u"Flores",      u"Villanueva", u"Ramos",    u"Castillo", u"Aquino",    u"Navarro",
    u"Gonzales", u"Lopez",       u"Dela Cruz",  u"Salazar",  u"Domingo",  u"Francisco", u"Pascual",
    u"Rivera",   u"Del Rosario", u"Valdez",     u"Soriano",  u"Marquez",  u"Aguilar",   u"Castro",
    u"Lim",      u"Tan",         u"Go",         u"Yap",      u"Ong",      u"Chua",      u"Sy",
    u"O'Neil",   u"Müller",      u"Nuñez",      u"Jiménez",  u"Ortiz"};
// The sex is drawn on its own in makePatient, so a name here says nothing about it.
const char16_t *const kFirstNames[]
    = {u"Juan",    u"Maria",  u"Jose",    u"Ana",    u"Pedro",  u"Rosa",   u"Miguel", u"Elena",
       u"Carlo",   u"Liza",   u"Mark",    u"Grace",  u"Paolo",  u"Joy",    u"Ramon",  u"Teresa",
       u"Antonio", u"Carmen", u"Luis",    u"Sofia",  u"Andres", u"Isabel", u"Rafael", u"Clara",
       u"Diego",   u"Lucia",  u"Gabriel", u"Angela", u"Marco",  u"Bea"};

// The result of each status, in the shares of a working department.
enum class Outcome { Pending, Draft, Verified, Released, Cancelled };

// Turns one roll from 0 to 99 into an outcome by rising limits; each share is the difference
// between neighbouring limits. The newest day gives 45 pending, 20 draft, 15 verified, 16 released
// and 4 cancelled in a hundred.
Outcome pickOutcome(QRandomGenerator &rng, bool lastDay)
{
    // Drawn once before the branch, so both cases use up the same amount of the random sequence.
    const quint32 roll = rng.bounded(100U);
    if (lastDay) {
        // The newest day is still being read.
        return roll < 45   ? Outcome::Pending
               : roll < 65 ? Outcome::Draft
               : roll < 80 ? Outcome::Verified
               : roll < 96 ? Outcome::Released
                           : Outcome::Cancelled;
    }
    // Older days give 10 pending, 8 draft, 15 verified, 62 released and 5 cancelled in a hundred.
    // A roll of 50 is Released here but Draft on the newest day.
    return roll < 10   ? Outcome::Pending
           : roll < 18 ? Outcome::Draft
           : roll < 33 ? Outcome::Verified
           : roll < 95 ? Outcome::Released
                       : Outcome::Cancelled;
}

// Gives the sections that can be filled, in a fixed order. It never returns an empty list:
// generateRequests divides by the size and takes remainders of it.
std::vector<GeneratedSection> sectionsToFill(db::Connection &c)
{
    std::vector<GeneratedSection> sections;
    // The order matters: requests are dealt to the sections in turn, so the same seed gives the
    // same data only while the sections come in the same sequence.
    for (const auto &r : c.select(u"SELECT Gtype, RevenueID, SectionName, RequestTableName,"
                                  u" resultTableName FROM radiology.tbRadiologyRevenues"
                                  u" WHERE Active = '1' ORDER BY Gtype, RevenueID"_s)) {
        const QString request = r[u"RequestTableName"_s].toText().trimmed();
        const QString result = r[u"resultTableName"_s].toText().trimmed();
        // A section with a blank table name, or one whose table does not exist, is passed over and
        // does not stop the run.
        if (request.isEmpty() || result.isEmpty() || !tableExists(c, u"radiology"_s, request)
            || !tableExists(c, u"radiology"_s, result)) {
            continue;
        }
        GeneratedSection s;
        // A null Gtype becomes 0. The value goes into the procedure times and the film records.
        s.gtype = int(r[u"Gtype"_s].isNull() ? 0 : r[u"Gtype"_s].toInt());
        s.revenueID = r[u"RevenueID"_s].toText();
        s.name = r[u"SectionName"_s].toText();
        // The name goes as it stands into the INSERT text and into the list for BulkLoad, which
        // accepts nothing but the "database.table" form.
        s.requestTable = radiologyTable(c, request, u"generate"_s);
        s.resultTable = radiologyTable(c, result, u"generate"_s);
        sections.push_back(s);
    }
    if (sections.empty()) {
        throw db::Error(ris::kErrRaised,
                        u"generate"_s,
                        u"There is no active section with request and result tables to fill."_s);
    }
    return sections;
}

// Takes `count` numbers of the section's request counter at once; gives the first.
qint64 reserveRequestNumbers(db::Connection &c, const QString &revenueID, qint64 count)
{
    // Makes sure the section has a counter row, starting at 1, because the UPDATE below must find
    // one to return a number. An existing counter is left alone.
    c.execute(u"INSERT INTO radiology.tbRadioRequestNum (RevenueID, NextNum) VALUES (?, 1)"
              u" ON CONFLICT (RevenueID) DO NOTHING"_s,
              {revenueID});
    // RETURNING sees the row after the update, so subtracting the count gives the old value. With
    // NextNum at 41 and a count of 10, the counter becomes 51 and the result is 41: the caller
    // owns 41 to 50. Reading and raising the counter in one statement leaves no gap for another
    // user to take the same numbers.
    return c
        .first(u"UPDATE radiology.tbRadioRequestNum SET NextNum = NextNum + ?"
               u" WHERE RevenueID = ? RETURNING NextNum - ? AS first"_s,
               {count, revenueID, count})
        .value()[u"first"_s]
        .toInt();
}

// A generated person with one out-patient registration and perhaps one admission. The requests
// copy these fields, so the patients stay in memory until the last request is made.
struct Patient
{
    // hospNum also serves as the account number of the visits and charges.
    QString hospNum, last, first, middle, sex;
    QDateTime birth;
    QString visitNum;     // the out-patient registration, ending in a letter
    QString admissionNum; // ending in a digit; empty when never admitted
    QDateTime admitted;
    QDateTime discharged; // invalid while the patient is still in
    QString patientClass; // "P" pay, "S" service
};

// An admission on a day of the range, at any hour from six in the morning to ten
// at night. Most patients stay one to six nights, one in ten one to four weeks;
// the patient goes home in the late morning, and those whose stay reaches the
// newest day are still in.
void admit(QRandomGenerator &rng, Patient &p, const QDate &lastDay, int days)
{
    const QDate day = lastDay.addDays(-int(rng.bounded(quint32(days))));
    // Six o'clock plus up to 57,599 seconds, so the latest admission is at 21:59:59.
    p.admitted = QDateTime(day, QTime(6, 0).addSecs(int(rng.bounded(16U * 3600U))));
    // The short stay adds two draws, 0 to 2 and 0 to 3, so three and four nights come up most and
    // one and six least. The long stay is 7 to 28 nights.
    const int nights = rng.bounded(100U) < 90 ? 1 + int(rng.bounded(3U)) + int(rng.bounded(4U))
                                              : 7 + int(rng.bounded(22U));
    const QDate home = day.addDays(nights);
    // The comparison is strict: a patient due home on the newest day itself keeps an invalid
    // discharge time and counts as still in. The others leave between 9:00 and 13:59:59.
    if (home < lastDay) {
        p.discharged = QDateTime(home, QTime(9, 0).addSecs(int(rng.bounded(5U * 3600U))));
    }
}

// The time of an in-patient's request moved into the patient's stay: a day of
// the stay, at the drawn hour, kept half an hour after the admission and before
// the discharge.
QDateTime duringStay(QRandomGenerator &rng, const Patient &p, const QDate &lastDay, QTime time)
{
    // For a patient still in, the newest day closes the range. The + 1 below makes both ends
    // possible: a stay from the 3rd to the 6th offers four days.
    const QDate first = p.admitted.date();
    const QDate last = p.discharged.isValid() ? p.discharged.date() : lastDay;
    const QDateTime when(first.addDays(int(rng.bounded(quint32(first.daysTo(last) + 1)))), time);
    const QDateTime earliest = p.admitted.addSecs(1800);
    const QDateTime latest
        = p.discharged.isValid() ? p.discharged.addSecs(-1800) : QDateTime(lastDay, QTime(23, 59));
    // The day of admission or discharge can be drawn with an hour outside the stay; an admission
    // at 15:00 and a drawn 8:10 on that day become 15:30. std::clamp needs the earliest not to be
    // after the latest. That holds: a discharge is at least one night after the admission, and one
    // on the newest day gives 22:29:59 at the latest against 23:59.
    return std::clamp(when, earliest, latest);
}

// Builds the patient from the running number n and random draws. The three numbers share their
// digits: n = 42 gives hospital number G00000042, registration V00000042B and admission 900000042.
Patient makePatient(QRandomGenerator &rng, qint64 n, const QDate &lastDay, int days)
{
    Patient p;
    // The padding to eight digits makes text order equal number order, which the MAX(HospNum)
    // query of generateRequests depends on.
    p.hospNum = u"G"_s + QString::number(n).rightJustified(8, u'0');
    p.visitNum = u"V"_s + p.hospNum.mid(1) + u"B"_s;
    // Four patients in ten get an admission. The others keep an empty admissionNum, which is how
    // the rest of the code tells them apart.
    if (rng.bounded(100U) < 40) {
        p.admissionNum = u"9"_s + p.hospNum.mid(1);
        admit(rng, p, lastDay, days);
    }
    p.patientClass = rng.bounded(100U) < 80 ? u"P"_s : u"S"_s;
    p.last = QString::fromUtf16(kLastNames[rng.bounded(quint32(std::size(kLastNames)))]);
    p.first = QString::fromUtf16(kFirstNames[rng.bounded(quint32(std::size(kFirstNames)))]);
    p.middle = QString::fromUtf16(kLastNames[rng.bounded(quint32(std::size(kLastNames)))]);
    p.sex = rng.bounded(2U) == 0 ? u"M"_s : u"F"_s;
    // Up to 32,999 days after the start of 1930, which reaches into May 2020.
    p.birth = QDate(1930, 1, 1).addDays(rng.bounded(33000)).startOfDay();
    return p;
}

} // namespace

// Runs the whole generation and returns the counts of what it wrote. An exception after the load
// has been opened unwinds through BulkLoad, whose destructor rolls the rows back and so restores
// the indexes.
GenerateSummary generateRequests(db::Connection &c, const GenerateOptions &options)
{
    GenerateSummary summary;
    // Zero or a negative number returns an empty summary before the database is touched.
    if (options.requests <= 0) {
        return summary;
    }
    // At least one day, since this is the upper limit of random draws.
    const int days = std::max(1, options.days);
    // Without a given last day the server's date is used, so the same seed then gives other dates
    // on another day.
    const QDate lastDay = options.lastDay.isValid() ? options.lastDay : c.serverDateTime().date();
    QRandomGenerator rng(options.seed);

    std::vector<GeneratedSection> sections = sectionsToFill(c);
    const qint64 sectionCount = qint64(sections.size());
    {
        // The reservation has a transaction of its own, committed before the load. If the load
        // fails later, the numbers stay used and leave a gap, unless the caller's own transaction
        // around both is rolled back.
        db::Transaction tx(c);
        for (qint64 i = 0; i < sectionCount; ++i) {
            auto &s = sections[std::size_t(i)];
            // The remainder goes to the first sections: 10 requests over three sections make 4, 3
            // and 3. The main loop deals them out by done % sectionCount, which gives the same
            // shares, so no section runs past its reserved block.
            s.count
                = options.requests / sectionCount + (i < options.requests % sectionCount ? 1 : 0);
            s.nextNumber = s.count > 0 ? reserveRequestNumbers(c, s.revenueID, s.count) : 0;
        }
        // The reader whose fees the department charges is a doctor of the
        // doctor master, as every fee a charge window takes.
        c.execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, Radiologist,"
                  u" Resident) SELECT ?, ?, ?, 'Y', 'N' WHERE NOT EXISTS"
                  u" (SELECT 1 FROM build_file.tbCoDoctor WHERE DoctorID = ?)"_s,
                  {u"D1"_s, u"Reader"_s, u"Generated"_s, u"D1"_s});
        tx.commit();
    }

    // This one table decides for the registrations and admissions too. Without it the patients
    // exist just in memory, and the requests still carry their names and numbers.
    const bool hasMaster = tableExists(c, u"patient_data"_s, u"tbMaster"_s);
    // The tables whose secondary indexes are dropped during the load and whose statistics are
    // taken at the end on PostgreSQL. A table that gets many rows belongs in this list.
    QStringList filled = {u"billing.tbBillOPDailyOut"_s,
                          u"billing.tbBillDailyBill"_s,
                          u"billing.tbCashAssessment"_s,
                          u"station.tbNurseCommunicationFile"_s};
    if (hasMaster) {
        filled << u"patient_data.tbMaster"_s << u"patient_data.tbOutPatient"_s
               << u"patient_data.tbPatient"_s;
    }
    // Two sections may name the same table. BulkLoad reads the indexes table by table, so on the
    // second mention they are already gone and nothing is dropped twice.
    for (const auto &s : sections) {
        filled << s.requestTable << s.resultTable;
    }
    // The tables of later modules, filled where the database has them.
    const bool hasDiscounts = tableExists(c, u"radiology"_s, u"tbRadioDiscounts"_s);
    // These flags stand before the random draws in the conditions further down. Where a table does
    // not exist the draw is skipped, so the same seed gives different data in databases with
    // different tables.
    const bool hasPayments = tableExists(c, u"billing"_s, u"tbBillPayment"_s);
    const bool hasFilms = tableExists(c, u"radiology"_s, u"tbRadioRequestFilms"_s);
    if (hasDiscounts) {
        filled << u"radiology.tbRadioDiscounts"_s;
    }
    if (hasPayments) {
        filled << u"billing.tbBillPayment"_s;
    }
    if (hasFilms) {
        filled << u"radiology.tbRadioRequestFilms"_s;
    }
    // Built before the load, because the load has to be told which of its tables will be filled.
    DepartmentRecords records(c, options.seed);
    filled << records.bulkTables();
    // From here to finish() the writes belong to the load's transaction, and leaving the function
    // early undoes them.
    BulkLoad load(c, filled);
    {
        QStringList revenueIds;
        for (const auto &s : sections) {
            revenueIds << s.revenueID;
        }
        // Written inside the load, so a failed run takes the stock items and targets back as well.
        summary.targets = records.writeSetUp(revenueIds, kExamsPerSection);
    }

    // Patients first: every request names one of them.
    const qint64 patientCount
        = options.patients > 0 ? options.patients : std::max<qint64>(1, options.requests / 5);
    // Unless a count is given there is one patient for five requests and never fewer than one:
    // 1000 requests make 200, three make 1. An empty list would leave the requests nobody to draw.
    std::vector<Patient> patients;
    patients.reserve(std::size_t(patientCount));
    // A second run adds patients after those of the first.
    qint64 firstPatient = 1;
    // Continues after the highest generated number: G00000200 in the table makes the next patient
    // 201. The pattern and the length of nine keep other forms of hospital number out of the MAX.
    // Without a patient master the numbering starts at 1.
    if (hasMaster) {
        const QString last = c.scalar(u"SELECT MAX(HospNum) FROM patient_data.tbMaster"
                                      u" WHERE HospNum LIKE 'G%' AND LENGTH(HospNum) = 9"_s)
                                 .toText();
        firstPatient = last.isEmpty() ? 1 : last.mid(1).toLongLong() + 1;
    }
    {
        // The three writers live in this block, and their rows must be flushed before it ends. The
        // values of each add() below follow these column lists by position.
        BatchInsert master(c,
                           u"patient_data.tbMaster"_s,
                           {u"HospNum"_s,
                            u"LastName"_s,
                            u"FirstName"_s,
                            u"MiddleName"_s,
                            u"BirthDate"_s,
                            u"Sex"_s});
        BatchInsert outPatients(c,
                                u"patient_data.tbOutPatient"_s,
                                {u"IDNum"_s,
                                 u"HospNum"_s,
                                 u"AccountNum"_s,
                                 u"AdmDate"_s,
                                 u"DoctorID1"_s,
                                 u"PatientClass"_s,
                                 u"ERPatient"_s,
                                 u"RateType"_s});
        BatchInsert admissions(c,
                               u"patient_data.tbPatient"_s,
                               {u"IDNum"_s,
                                u"HospNum"_s,
                                u"AccountNum"_s,
                                u"AdmDate"_s,
                                u"RoomID"_s,
                                u"AttendingDR1"_s,
                                u"PatientClass"_s,
                                u"ERPatient"_s,
                                u"DischargeDate"_s,
                                u"BillingDate"_s});
        // One day before the oldest day an out-patient request can have: with 30 days the requests
        // go back 29 and the registration 30. The registration therefore comes before the visit's
        // requests.
        const QDateTime registered(lastDay.addDays(-days), QTime(8, 0));
        for (qint64 i = 0; i < patientCount; ++i) {
            // The number goes up by one for each patient, and the patient is kept even when no row
            // is written.
            patients.push_back(makePatient(rng, firstPatient + i, lastDay, days));
            const Patient &p = patients.back();
            if (!hasMaster) {
                continue;
            }
            master.add({p.hospNum, p.last, p.first, p.middle, p.birth, p.sex});
            // D1 to D40. The doctor and the emergency flag are drawn once and shared by the
            // registration and the admission.
            const QString doctor = u"D"_s + QString::number(rng.bounded(40U) + 1);
            const QString er = rng.bounded(100U) < 10 ? u"1"_s : u"0"_s;
            outPatients.add({p.visitNum,
                             p.hospNum,
                             p.hospNum,
                             registered,
                             doctor,
                             p.patientClass,
                             er,
                             rng.bounded(100U) < 70 ? u"A"_s : u"B"_s});
            // An admitted patient counts as two visits, one for the registration and one for the
            // admission.
            ++summary.visits;
            if (!p.admissionNum.isEmpty()) {
                // Rooms run from W101 to W160. Null discharge and billing dates mark a patient who
                // is still in.
                admissions.add({p.admissionNum,
                                p.hospNum,
                                p.hospNum,
                                p.admitted,
                                QString(u"W"_s + QString::number(rng.bounded(60U) + 101)),
                                doctor,
                                p.patientClass,
                                er,
                                // Billing closes the account on the day the
                                // patient goes home.
                                p.discharged.isValid() ? QVariant(p.discharged) : QVariant(),
                                p.discharged.isValid() ? QVariant(p.discharged) : QVariant()});
                ++summary.visits;
                summary.discharges += p.discharged.isValid() ? 1 : 0;
            }
        }
        // On PostgreSQL a last group of fewer than 25 rows is still waiting here; on SQLite add()
        // never writes, so this is where the patients go in.
        master.flush();
        outPatients.flush();
        admissions.flush();
    }
    summary.patients = hasMaster ? patientCount : 0;

    // Two kinds of row follow this list by position: the exam's request and the reader's fee
    // request, each with 31 values. RequestNum has to stay first, because the fee rows get their
    // number through row[0] at the end.
    const QStringList requestColumns = {u"RequestNum"_s,
                                        u"RevenueID"_s,
                                        u"PatientType"_s,
                                        u"HospNum"_s,
                                        u"IdNum"_s,
                                        u"LastName"_s,
                                        u"FirstName"_s,
                                        u"MiddleName"_s,
                                        u"Birthdate"_s,
                                        u"Sex"_s,
                                        u"ItemID"_s,
                                        u"Description"_s,
                                        u"LineDepartment"_s,
                                        u"Quantity"_s,
                                        u"Amount"_s,
                                        u"RefNum"_s,
                                        u"TransDate"_s,
                                        u"RoomID"_s,
                                        u"RequestDoctorCode"_s,
                                        u"UserID"_s,
                                        u"isStat"_s,
                                        u"EmailResult"_s,
                                        u"Status"_s,
                                        u"swfin"_s,
                                        u"issupply"_s,
                                        u"isPeme"_s,
                                        u"ExamStart"_s,
                                        u"ExamEnd"_s,
                                        u"WardRequestNum"_s,
                                        u"Film1"_s,
                                        u"Film2"_s};
    // Interpretation takes the RTF text and InterpretationText the same finding as plain text.
    const QStringList resultColumns = {u"RequestNum"_s,
                                       u"RevenueID"_s,
                                       u"HospNum"_s,
                                       u"IdNum"_s,
                                       u"ItemCode"_s,
                                       u"TransDate"_s,
                                       u"ResultDate"_s,
                                       u"ExamDate"_s,
                                       u"DoctorID"_s,
                                       u"RadCode"_s,
                                       u"Interpretation"_s,
                                       u"InterpretationText"_s,
                                       u"TranscribedByID"_s,
                                       u"VerifyByID"_s,
                                       u"VerifyDate"_s,
                                       u"Status"_s,
                                       u"isReleased"_s};
    // Shared by the out-patient and in-patient bills and by two kinds of line. An exam's line
    // fills RequestNum and leaves ExamRequestNum null; a reader's fee does the reverse.
    const QStringList chargeColumns = {u"IDNum"_s,
                                       u"HospNum"_s,
                                       u"RevenueID"_s,
                                       u"LineDepartment"_s,
                                       u"ChargeKind"_s,
                                       u"ItemID"_s,
                                       u"DoctorID"_s,
                                       u"Quantity"_s,
                                       u"Amount"_s,
                                       u"RefNum"_s,
                                       u"RequestNum"_s,
                                       u"TransDate"_s,
                                       u"UserID"_s,
                                       u"AccountNum"_s,
                                       u"RecordStatus"_s,
                                       u"ORNumber"_s,
                                       u"ExamRequestNum"_s};
    // Building a BatchInsert just composes text, so this does no harm where the table does not
    // exist. It is the flag in front of add() that keeps statements for such a table from being
    // sent.
    BatchInsert discounts(c,
                          u"radiology.tbRadioDiscounts"_s,
                          {u"IdNum"_s,
                           u"HospNum"_s,
                           u"DiscType"_s,
                           u"RevenueID"_s,
                           u"RefNum"_s,
                           u"Amount"_s,
                           u"UserID"_s,
                           u"TransDate"_s,
                           u"RequestNum"_s});
    BatchInsert payments(
        c,
        u"billing.tbBillPayment"_s,
        {u"IDNum"_s, u"RevenueID"_s, u"ORNumber"_s, u"Amount"_s, u"PaymentDate"_s, u"Remarks"_s});
    BatchInsert films(c,
                      u"radiology.tbRadioRequestFilms"_s,
                      {u"GType"_s,
                       u"RequestNum"_s,
                       u"ExamCode"_s,
                       u"FilmWaste1"_s,
                       u"FilmWaste2"_s,
                       u"WastageCause"_s,
                       u"RadTechCode"_s,
                       u"Location"_s,
                       u"DoneAt"_s,
                       u"WasteUserID"_s,
                       u"WasteSavedAt"_s,
                       u"FilmsReleased"_s,
                       u"FilmsUserCode"_s,
                       u"FilmsReceivedBy"_s,
                       u"FilmOnly"_s,
                       u"ResultOnly"_s,
                       u"FilmResult"_s});
    BatchInsert outCharges(c, u"billing.tbBillOPDailyOut"_s, chargeColumns);
    BatchInsert inCharges(c, u"billing.tbBillDailyBill"_s, chargeColumns);
    BatchInsert assessments(c,
                            u"billing.tbCashAssessment"_s,
                            {u"RefNum"_s,
                             u"PatientName"_s,
                             u"TransDate"_s,
                             u"RevenueID"_s,
                             u"ItemID"_s,
                             u"Quantity"_s,
                             u"Amount"_s,
                             u"UserID"_s,
                             u"IdNum"_s,
                             u"HospNum"_s,
                             u"DoctorID"_s,
                             u"SectionID"_s,
                             u"RecordStatus"_s,
                             u"ORNumber"_s});
    BatchInsert wardRequests(c,
                             u"station.tbNurseCommunicationFile"_s,
                             {u"RequestNum"_s,
                              u"IDNum"_s,
                              u"HospNum"_s,
                              u"RevenueID"_s,
                              u"ItemID"_s,
                              u"Description"_s,
                              u"Quantity"_s,
                              u"DoctorID"_s,
                              u"StationID"_s,
                              u"Stat"_s,
                              u"RequestBy"_s,
                              u"RequestDate"_s,
                              u"RecordStatus"_s,
                              u"ProcessDate"_s});
    // One writer per section, in the order of `sections`. The index si picks the same section
    // here, in resultInserts, in written and in feeRequests, so these must not be sorted or
    // filtered separately.
    std::vector<BatchInsert> requestInserts;
    std::vector<BatchInsert> resultInserts;
    for (const auto &s : sections) {
        requestInserts.emplace_back(c, s.requestTable, requestColumns);
        resultInserts.emplace_back(c, s.resultTable, resultColumns);
    }

    // Opens an RTF group that stays open here; the "\par}" added to each result closes it.
    const QString rtf = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "_s;
    // Exams made so far per section, used as the offset into its reserved block.
    std::vector<qint64> written(sections.size(), 0);
    // The requests of the readers' fees, numbered after the section's exams
    // once the exams are all written.
    std::vector<QList<QVariantList>> feeRequests(sections.size());
    // Runs over all requests across the batches. It also picks the section and numbers the slips
    // and assessments.
    qint64 done = 0;
    while (done < options.requests) {
        // Batches end at multiples of 5000 and at the total: 12,000 requests are reported at 5000,
        // 10,000 and 12,000.
        const qint64 end = std::min(options.requests, done + kRequestsPerBatch);
        for (; done < end; ++done) {
            // Sections take turns, which matches the shares reserved before the load.
            const std::size_t si = std::size_t(done % sectionCount);
            const GeneratedSection &s = sections[si];
            const Patient &p = patients[std::size_t(rng.bounded(quint32(patients.size())))];
            // Zero is the newest day, days - 1 the oldest. The time falls between 7:00 and
            // 18:59:59.
            int dayBack = int(rng.bounded(quint32(days)));
            QDateTime when(lastDay.addDays(-dayBack),
                           QTime(7, 0).addSecs(int(rng.bounded(12U * 3600U))));
            // A patient with an admission still has some requests as an out-patient, about 15 in a
            // hundred. For the others the test ends before the draw.
            const bool inPatient = !p.admissionNum.isEmpty() && rng.bounded(100U) < 85;
            // An in-patient's exam is done while the patient is in.
            if (inPatient) {
                // The day drawn above is replaced by one of the stay, and the hour is kept unless
                // the stay's limits move it. dayBack must be worked out again, since it decides
                // below whether the request counts as one of the newest day.
                when = duringStay(rng, p, lastDay, when.time());
                dayBack = int(when.date().daysTo(lastDay));
            }
            // Ties the request, its charges and its result to the admission or to the out-patient
            // registration.
            const QString idNum = inPatient ? p.admissionNum : p.visitNum;
            const int exam = int(rng.bounded(quint32(kExamsPerSection))) + 1;
            const QString room = inPatient ? QString(u"W"_s + QString::number(exam)) : u"OPD"_s;
            // Revenue code and two-digit exam number, the same form in which writeSetUp names the
            // items of the targets.
            const QString item = s.revenueID + QString::number(exam).rightJustified(2, u'0');
            // With a block starting at 41, the section's first exam gets 41 and the next 42, each
            // after the revenue code.
            const QString requestNum = s.revenueID + QString::number(s.nextNumber + written[si]);
            ++written[si];
            const Outcome outcome = pickOutcome(rng, dayBack == 0);
            // Verified and released exams share "V"; the release shows in isReleased on the result
            // row.
            const QString status = outcome == Outcome::Pending     ? u"X"_s
                                   : outcome == Outcome::Draft     ? u"Y"_s
                                   : outcome == Outcome::Cancelled ? u"R"_s
                                                                   : u"V"_s;
            // From 350.00 for exam 1 to 3200.00 for exam 20. The discount and the payment below
            // repeat this formula, so a new price has to be changed in all three places.
            const QString amount = QString::number(200 + exam * 150) + u".00"_s;
            // The slip number links the exam's charge, the supply, the discount, the payment and
            // the reader's fee of this request.
            const QString slip = u"G"_s + QString::number(done + 1);
            const QString doctor = u"D"_s + QString::number(rng.bounded(40U) + 1);
            const QString description = s.name + u" EXAM "_s + QString::number(exam);
            // The cancellation mark goes both into the request's swfin and into the RecordStatus
            // of its charge line.
            const QVariant cancelled
                = outcome == Outcome::Cancelled ? QVariant(u"C"_s) : QVariant();
            // Most of an in-patient's requests come from the ward, which the
            // section took over when it made the request.
            QVariant wardRequestNum;
            if (inPatient && rng.bounded(100U) < 60) {
                wardRequestNum = QString(u"W-"_s + requestNum);
                // The ward asked 10 to 119 minutes before the section's request. The row is marked
                // as processed at the moment of that request, which carries this number in
                // WardRequestNum.
                wardRequests.add({wardRequestNum,
                                  idNum,
                                  p.hospNum,
                                  s.revenueID,
                                  item,
                                  description,
                                  u"1"_s,
                                  doctor,
                                  u"W"_s,
                                  rng.bounded(100U) < 8 ? u"Y"_s : u"N"_s,
                                  u"NURSE1"_s,
                                  when.addSecs(-60 * int(rng.bounded(110U) + 10)),
                                  u"R"_s,
                                  when});
                ++summary.wardRequests;
            }
            // The wards' newest requests still wait for the section.
            if (inPatient && dayBack == 0 && rng.bounded(100U) < 15) {
                // The waiting request is for an exam drawn anew and has no status or process date.
                // Its number is the current request number with a "P" at the end, so it cannot
                // equal that of the ward request above.
                const int other = int(rng.bounded(20U)) + 1;
                wardRequests.add(
                    {QString(u"W-"_s + requestNum + u"P"_s),
                     idNum,
                     p.hospNum,
                     s.revenueID,
                     QString(s.revenueID + QString::number(other).rightJustified(2, u'0')),
                     QString(s.name + u" EXAM "_s + QString::number(other)),
                     u"1"_s,
                     doctor,
                     u"W"_s,
                     u"N"_s,
                     u"NURSE1"_s,
                     when.addSecs(600),
                     QVariant(),
                     QVariant()});
                ++summary.wardRequests;
            }
            // Both the exam's line and the reader's fee go through this reference, so they land in
            // the same bill.
            BatchInsert &charges = inPatient ? inCharges : outCharges;
            // False for cancelled requests alone; a pending exam is open. The receipt below needs
            // an open request of an out-patient and comes in 85 of 100 such cases.
            const bool open = outcome != Outcome::Cancelled;
            // Most out-patients pay the exam at the cashier before it is done.
            const bool receipt = open && !inPatient && rng.bounded(100U) < 85;
            // A line of the request's slip in the section's account.
            const QVariant orNumber = receipt ? QVariant(QString(u"OR"_s + slip)) : QVariant();
            // Takes the patient, slip, date and cancellation mark from the current request by
            // reference, so it must not outlive this pass of the loop. A cancelled exam keeps its
            // line, marked "C".
            const auto slipLine = [&](const QString &department,
                                      const QString &kind,
                                      const QString &itemId,
                                      const QString &price) {
                charges.add({idNum,
                             p.hospNum,
                             s.revenueID,
                             department,
                             kind,
                             itemId,
                             QVariant(),
                             u"1"_s,
                             price,
                             slip,
                             requestNum,
                             when,
                             u"1001"_s,
                             p.hospNum,
                             cancelled,
                             orNumber,
                             QVariant()});
            };
            slipLine(s.revenueID, u"E"_s, item, amount);
            ++summary.charges;
            // The out-patient's exam was assessed before it was paid and
            // requested: its assessment is paid under the slip, or revoked with
            // a cancelled request.
            if (!inPatient) {
                // A revoked assessment has RecordStatus "R" and no receipt number; the others have
                // "1" and the bare slip number, without the "OR" that the charge line puts before
                // it.
                const bool revoked = outcome == Outcome::Cancelled;
                assessments.add({QString(u"GA"_s + QString::number(done + 1)),
                                 QString(p.last + u", "_s + p.first + u' ' + p.middle),
                                 when.addSecs(-1800),
                                 s.revenueID,
                                 item,
                                 u"1"_s,
                                 amount,
                                 u"1001"_s,
                                 idNum,
                                 p.hospNum,
                                 doctor,
                                 s.revenueID,
                                 revoked ? u"R"_s : u"1"_s,
                                 revoked ? QVariant() : QVariant(slip)});
                ++summary.assessments;
            }
            summary.receipts += receipt ? 1 : 0;
            // A supply used with the exam, charged on the same slip as the
            // charge windows charge one: by its issue on the stock card alone,
            // returned when the request is cancelled.
            if (rng.bounded(100U) < 25) {
                // The limit of 10 matches the supplies that DepartmentRecords knows. Supply 3
                // costs 95.00, the unit price writeSetUp gives the same item.
                const int supply = int(rng.bounded(10U)) + 1;
                const QString supplyItem = DepartmentRecords::supplyItem(supply);
                const QString supplyAmount = QString::number(35 + supply * 20) + u".00"_s;
                // Counted even where there is no stock card; stockCardLines then grows by 0,
                // otherwise by 1, or by 2 for a cancelled request.
                ++summary.supplies;
                summary.stockCardLines += records.supply({s.revenueID,
                                                          requestNum,
                                                          p.hospNum,
                                                          idNum,
                                                          slip,
                                                          supplyItem,
                                                          supplyAmount,
                                                          room,
                                                          when,
                                                          !open});
            }
            // A senior citizen's discount of a fifth of the exam on one slip in
            // ten, kept with the exam's line as the saves keep it.
            // A line the cashier was paid for in full takes no discount.
            const bool discounted = hasDiscounts && open && rng.bounded(100U) < 10 && !receipt;
            // The receipt is tested after the draw, so whether the line was paid does not change
            // the random sequence. Exam 3 costs 650, so its discount is 130.00; the prices are
            // multiples of 50, which keeps a fifth and a half whole.
            if (discounted) {
                discounts.add({idNum,
                               p.hospNum,
                               u"SC"_s,
                               s.revenueID,
                               slip,
                               QString(QString::number((200 + exam * 150) / 5) + u".00"_s),
                               u"1001"_s,
                               when,
                               requestNum});
                ++summary.discounts;
            }
            // In-patients pay on their account, some the whole exam, some half;
            // a discounted exam is left to the billing, which never takes more
            // than is owed.
            if (hasPayments && open && inPatient && rng.bounded(100U) < 35 && !discounted) {
                // Divides the price by 1 or 2: for exam 1 that is 350.00 or 175.00. The payment is
                // dated one to five days after the request.
                const int share = rng.bounded(2U) == 0 ? 1 : 2;
                payments.add({idNum,
                              s.revenueID,
                              QString(u"OR"_s + slip),
                              QString(QString::number((200 + exam * 150) / share) + u".00"_s),
                              when.addDays(int(rng.bounded(5U)) + 1),
                              QVariant()});
                ++summary.payments;
            }
            // An exam is done once its result is drafted; a pending one, or one
            // cancelled, used no films and has no procedure time.
            const bool examDone = open && outcome != Outcome::Pending;
            // Called for exams not done as well, which get two nulls. filmsUsed and procedure draw
            // from the sequence of `records`, so they leave the draws of this loop alone.
            const auto [film1, film2] = records.filmsUsed(examDone);
            // The start and end are 15 and 30 minutes after the request, the same times the
            // request row holds in ExamStart and ExamEnd.
            if (examDone
                && records.procedure(
                    requestNum, s.gtype, p.hospNum, when.addSecs(900), when.addSecs(1800))) {
                ++summary.procedureTimes;
            }
            // The values follow requestColumns. A braced list is evaluated from left to right, so
            // the draws for isStat, EmailResult and isPeme happen in that order, and moving them
            // changes the data for a given seed.
            requestInserts[si].add(
                {requestNum,
                 s.revenueID,
                 inPatient ? u"I"_s : u"O"_s,
                 p.hospNum,
                 idNum,
                 p.last,
                 p.first,
                 p.middle,
                 p.birth,
                 p.sex,
                 item,
                 description,
                 s.revenueID,
                 u"1"_s,
                 amount,
                 slip,
                 when,
                 room,
                 doctor,
                 u"1001"_s,
                 rng.bounded(100U) < 8 ? u"1"_s : u"0"_s,
                 rng.bounded(100U) < 20 ? u"1"_s : u"0"_s,
                 status,
                 cancelled,
                 u"0"_s,
                 rng.bounded(100U) < 3 ? u"1"_s : u"0"_s,
                 outcome == Outcome::Pending ? QVariant() : QVariant(when.addSecs(900)),
                 outcome == Outcome::Pending ? QVariant() : QVariant(when.addSecs(1800)),
                 wardRequestNum,
                 film1,
                 film2});
            if (outcome == Outcome::Draft || outcome == Outcome::Verified
                || outcome == Outcome::Released) {
                // One hour to just under seven hours after the request.
                const QDateTime read = when.addSecs(3600 + int(rng.bounded(6U * 3600U)));
                // True for released results too, since a release comes after verification. A draft
                // has neither verifier nor verify date.
                const bool verified = outcome != Outcome::Draft;
                const QString finding = u"No acute findings for "_s + item + u'.';
                // The finding is stored twice, once inside the RTF group and once plain, so the
                // two columns agree.
                resultInserts[si].add(
                    {requestNum,
                     s.revenueID,
                     p.hospNum,
                     idNum,
                     item,
                     when,
                     read,
                     when,
                     u"D1"_s,
                     u"2001"_s,
                     QString(rtf + finding + u"\\par}"_s),
                     finding,
                     u"1001"_s,
                     verified ? QVariant(u"2001"_s) : QVariant(),
                     verified ? QVariant(read.addSecs(600)) : QVariant(),
                     verified ? u"V"_s : u"Y"_s,
                     outcome == Outcome::Released ? QVariant(u"1"_s) : QVariant()});
                ++summary.results;
                // The reader's fee, charged with two in five read exams, and
                // its request, as the charge windows write them: the fee line
                // names the exam it was charged for.
                if (rng.bounded(100U) < 40) {
                    // From 105.00 for exam 1 to 960.00 for exam 20.
                    const QString fee = QString::number(60 + exam * 45) + u".00"_s;
                    // The block reserved before the load covers the exams alone, and how many fees
                    // there will be is known when the loop ends. The row therefore waits in memory
                    // with a null RequestNum. It has the reader as its item, the "MD" line
                    // department and the supply flag set.
                    feeRequests[si].append(
                        {QVariant(),
                         s.revenueID,
                         inPatient ? u"I"_s : u"O"_s,
                         p.hospNum,
                         idNum,
                         p.last,
                         p.first,
                         p.middle,
                         p.birth,
                         p.sex,
                         u"D1"_s,
                         QVariant(),
                         u"MD"_s,
                         u"1"_s,
                         fee,
                         slip,
                         when,
                         room,
                         doctor,
                         u"1001"_s,
                         u"0"_s,
                         u"0"_s,
                         u"X"_s,
                         QVariant(),
                         u"1"_s,
                         u"0"_s,
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant()});
                    // Follows chargeColumns like slipLine, but under "MD" for both revenue and
                    // department. The fee's own request has no number yet, so RequestNum stays
                    // null and ExamRequestNum points to the exam that was read.
                    charges.add({idNum,
                                 p.hospNum,
                                 u"MD"_s,
                                 u"MD"_s,
                                 u"D"_s,
                                 u"D1"_s,
                                 u"D1"_s,
                                 u"1"_s,
                                 fee,
                                 slip,
                                 QVariant(),
                                 when,
                                 u"1001"_s,
                                 p.hospNum,
                                 QVariant(),
                                 QVariant(),
                                 requestNum});
                    ++summary.charges;
                }
            }
            // The film record of a done exam: now and then a spoiled film, and
            // the films handed to the patient with most released results.
            if (hasFilms && open && outcome != Outcome::Pending) {
                const bool spoiled = rng.bounded(100U) < 6;
                // The draw is made for released results alone, as the test of the outcome comes
                // first.
                const bool handedOver = outcome == Outcome::Released && rng.bounded(100U) < 60;
                // Values follow the column list of `films`. A spoiled film of the first size comes
                // with one of the second size in a third of the cases. DoneAt equals the end of
                // the exam on the request row.
                films.add({s.gtype,
                           requestNum,
                           item,
                           spoiled ? QVariant(u"1"_s) : QVariant(),
                           spoiled && rng.bounded(3U) == 0 ? QVariant(u"1"_s) : QVariant(),
                           spoiled ? QVariant(u"Motion"_s) : QVariant(),
                           u"T1"_s,
                           u"01"_s,
                           when.addSecs(1800),
                           spoiled ? QVariant(u"1001"_s) : QVariant(),
                           spoiled ? QVariant(when.addSecs(2400)) : QVariant(),
                           handedOver ? QVariant(when.addDays(1)) : QVariant(),
                           handedOver ? QVariant(u"1001"_s) : QVariant(),
                           handedOver ? QVariant(QString(p.first + u' ' + p.last)) : QVariant(),
                           u"0"_s,
                           u"0"_s,
                           handedOver ? u"1"_s : u"0"_s});
                ++summary.films;
            }
        }
        // On SQLite the rows pile up in memory until flushed, so flushing with each batch limits
        // them to one batch. It also means that the progress below counts rows already sent,
        // though not yet committed.
        for (auto &insert : requestInserts) {
            insert.flush();
        }
        for (auto &insert : resultInserts) {
            insert.flush();
        }
        outCharges.flush();
        inCharges.flush();
        assessments.flush();
        wardRequests.flush();
        if (hasDiscounts) {
            discounts.flush();
        }
        if (hasPayments) {
            payments.flush();
        }
        if (hasFilms) {
            films.flush();
        }
        records.flush();
        // The callback is optional and runs while the load's transaction is open; an exception
        // from it undoes the load.
        if (options.progress) {
            options.progress(done, options.requests);
        }
    }
    // Second pass for the fee requests held back above, one section at a time.
    for (std::size_t si = 0; si < sections.size(); ++si) {
        if (feeRequests[si].isEmpty()) {
            continue;
        }
        const QString &revenueID = sections[si].revenueID;
        // Reserved inside the load, so these numbers are given back if it fails, unlike those of
        // the exams. If exams took 41 to 50 and nobody else drew from the counter, two fees get 51
        // and 52.
        qint64 number = reserveRequestNumbers(c, revenueID, feeRequests[si].size());
        for (QVariantList &row : feeRequests[si]) {
            // Fills the RequestNum slot that was left null when the row was made.
            row[0] = QString(revenueID + QString::number(number++));
            requestInserts[si].add(row);
        }
        requestInserts[si].flush();
    }
    // Builds the indexes again and commits, so every writer must have been flushed by now. If it
    // throws, the whole load is rolled back.
    load.finish();
    // In a database in use the server's autovacuum keeps each table's statistics
    // and visibility map; a bulk load leaves both empty, and PostgreSQL's planner
    // then reads a whole patient master where a few index probes would do. Take
    // them now, as a database that has been in use has them (not inside a
    // caller's transaction, where VACUUM cannot run).
    if (c.engine() == db::Engine::Postgres && c.transactionDepth() == 0) {
        // One statement per table of the load. finish() has ended the load's transaction by now,
        // which VACUUM requires.
        QString script;
        for (const QString &table : std::as_const(filled)) {
            script += u"VACUUM ANALYZE "_s + table + u";\n"_s;
        }
        // The data is already committed, so an error here reaches the caller but does not remove
        // the rows.
        c.executeScript(script, u"generate"_s);
    }
    // Counts the exam requests; the fee requests are not included.
    summary.requests = done;
    return summary;
}

} // namespace database
