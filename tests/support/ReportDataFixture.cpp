/*
 * Builds the test data as records in memory and writes the same records to the database, so that
 * expected figures and stored rows come from one definition. The constructor fills the lists,
 * turns a compact table into requests, and calls write(). Only then does it call
 * ReportMoney::write() and ReportFee::write(), which read the filled lists and add rows for the
 * same patients and slips. The lookups, inRange() and ageOn() work on the records alone and run no
 * query.
 */
#include "support/ReportDataFixture.h"

#include "platform/db/Connection.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/ReportDataWriting.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace testsupport {

using reportwriting::at;
using reportwriting::stored;

namespace {

// The radiation-oncology items and the procedure kinds (report groups) they
// are counted under.
struct OncologyItem
{
    // The group code links an item to its report group in the database; the kind is that group's
    // name and is also what a request record carries.
    const char16_t *item, *description, *group, *kind;
};
const OncologyItem kOncologyItems[] = {
    {u"RO01", u"LINAC DAILY TREATMENT", u"DT", u"Daily Treatment"},
    {u"RO02", u"CT SIMULATION", u"CS", u"CT Simulation"},
    {u"RO03", u"IMRT THERMOPLASTIC MASK", u"IM", u"IMRT Immobilization Devices"},
};

// Gives a request the same kind name that write() stores for its item's group, so a test can group
// the records as a report groups the rows.
QString procedureKind(const QString &item)
{
    for (const OncologyItem &o : kOncologyItems) {
        if (item == QStringView(o.item)) {
            return QString::fromUtf16(o.kind);
        }
    }
    // X-ray and CT items are not in the table, so their requests have an empty kind.
    return {};
}

} // namespace

ReportData::ReportData(db::Connection &c)
{
    // Requests refer to these patients by position, and so do the late charge and the walk-in in
    // ReportMoney::write(). Add new patients at the end: inserting one earlier would silently move
    // charges to other people.
    m_patients = {
        {u"H001"_s, u"DELA CRUZ"_s, u"JUAN"_s, u"M"_s, QDate(1960, 5, 10), u"Married"_s,
         u"Quezon City"_s, u"1001"_s, u"I"_s, u"HMO1"_s, u"W101"_s},
        {u"H002"_s, u"O'BRIEN"_s, u"MARY"_s, u"F"_s, QDate(1985, 11, 2), u"Single"_s,
         u"Makati"_s, u"V002B"_s, u"O"_s, u"CORP1"_s, {}},
        {u"H003"_s, u"ΠΑΠΑΔΟΠΟΥΛΟΥ"_s, u"ΕΛΕΝΗ"_s, u"F"_s, QDate(1992, 1, 20), u"Single"_s,
         u"Cebu"_s, u"V003B"_s, u"O"_s, {}, {}},
        {u"H004"_s, u"SANTOS"_s, u"PEDRO"_s, u"M"_s, QDate(2019, 7, 1), u"Single"_s,
         u"Pasig"_s, u"V004B"_s, u"E"_s, {}, {}},
        {u"T0005"_s, u"REYES"_s, u"ANA"_s, u"F"_s, QDate(1970, 3, 15), u"Widowed"_s,
         u"Manila"_s, u"V005B"_s, u"C"_s, {}, {}},
        {u"H006"_s, u"LIM"_s, u"CARLOS"_s, u"M"_s, QDate(1955, 9, 9), u"Married"_s,
         u"Davao"_s, u"1006"_s, u"I"_s, u"HMO1"_s, u"W102"_s},
    };
    m_companies = {{u"HMO1"_s, u"Alpha Health Plan"_s, u"P"_s},
                   {u"CORP1"_s, u"Beta Industries"_s, u"C"_s},
                   {u"FUND1"_s, u"Gamma Medical Fund"_s, u"C"_s}};
    m_doctors = {{u"DR1"_s, u"GARCIA"_s, u"LUIS"_s},
                 {u"DR2"_s, u"TAN"_s, u"ROSA"_s},
                 {u"DR3"_s, u"VILLA"_s, u"MARCO"_s}};

    // One row of the table below, filled by position. The neighbouring flags and the two amounts
    // have the same types, so swapping them still compiles.
    struct Line
    {
        const char16_t *num, *rev;
        int patient;
        QDateTime when;
        const char16_t *item, *exam, *doctor, *reader, *tech, *status;
        bool cancelled, released;
        double amount, discount;
        bool paid;
    };
    // Three rows in this table test the edges for X-ray: XR0006 at 23:59 on 4 March is the last
    // inside, XR0007 at midnight on 5 March is outside, and XR0008 at 23:59 on 1 March is outside
    // too. XR0009 and R10005 are cancelled but lie inside the range.
    const Line lines[] = {
        {u"XR0001", u"XR", 0, at(3, 2, 8, 15), u"XR01", u"CHEST PA", u"DR1", u"DR2", u"TECH1", u"V", false, true, 500, 0, true},
        {u"XR0002", u"XR", 1, at(3, 2, 9, 30), u"XR02", u"SKULL AP/LAT", u"DR1", u"DR3", u"TECH2", u"V", false, false, 800, 80, true},
        {u"XR0003", u"XR", 2, at(3, 3, 10, 0), u"XR01", u"CHEST PA", u"DR2", u"DR2", u"TECH1", u"Y", false, false, 500, 0, false},
        {u"XR0004", u"XR", 3, at(3, 3, 14, 45), u"XR03", u"ABDOMEN SUPINE", u"DR1", u"", u"TECH2", u"X", false, false, 650, 0, false},
        {u"XR0005", u"XR", 4, at(3, 4, 11, 20), u"XR01", u"CHEST PA", u"DR3", u"DR3", u"TECH1", u"X", false, false, 500, 50, true},
        {u"XR0006", u"XR", 5, at(3, 4, 23, 59), u"XR02", u"SKULL AP/LAT", u"DR2", u"DR2", u"TECH2", u"X", false, false, 800, 0, false},
        {u"XR0007", u"XR", 1, at(3, 5, 0, 0), u"XR01", u"CHEST PA", u"DR1", u"DR2", u"TECH1", u"X", false, false, 500, 0, false},
        {u"XR0008", u"XR", 0, at(3, 1, 23, 59), u"XR03", u"ABDOMEN SUPINE", u"DR2", u"DR2", u"TECH1", u"X", false, false, 650, 0, false},
        {u"XR0009", u"XR", 2, at(3, 2, 16, 0), u"XR03", u"ABDOMEN SUPINE", u"DR1", u"DR2", u"TECH2", u"X", true, false, 650, 0, false},
        {u"CT0001", u"CT", 0, at(3, 2, 10, 10), u"CT01", u"CT BRAIN PLAIN", u"DR1", u"DR3", u"TECH3", u"V", false, true, 4500, 0, true},
        {u"CT0002", u"CT", 3, at(3, 3, 13, 0), u"CT02", u"CT CHEST", u"DR2", u"DR2", u"TECH3", u"X", false, false, 6000, 600, false},
        {u"CT0003", u"CT", 5, at(3, 4, 8, 0), u"CT01", u"CT BRAIN PLAIN", u"DR3", u"DR3", u"TECH3", u"Y", false, false, 4500, 0, false},
        {u"R10001", u"R1", 0, at(3, 2, 9, 0), u"RO01", u"LINAC DAILY TREATMENT", u"DR3", u"", u"TECH3", u"X", false, false, 3000, 0, false},
        {u"R10002", u"R1", 1, at(3, 3, 9, 0), u"RO02", u"CT SIMULATION", u"DR3", u"", u"TECH3", u"X", false, false, 5000, 0, true},
        {u"R10003", u"R1", 5, at(3, 3, 10, 0), u"RO03", u"IMRT THERMOPLASTIC MASK", u"DR3", u"", u"TECH3", u"X", false, false, 7000, 0, false},
        {u"R10004", u"R1", 5, at(3, 4, 9, 0), u"RO01", u"LINAC DAILY TREATMENT", u"DR3", u"", u"TECH3", u"X", false, false, 3000, 0, false},
        {u"R10005", u"R1", 0, at(3, 4, 10, 0), u"RO01", u"LINAC DAILY TREATMENT", u"DR3", u"", u"TECH3", u"X", true, false, 3000, 0, false},
        {u"R10006", u"R1", 0, at(3, 5, 0, 0), u"RO03", u"IMRT THERMOPLASTIC MASK", u"DR3", u"", u"TECH3", u"X", false, false, 7000, 0, false},
    };
    for (const Line &l : lines) {
        ReportRequest r;
        r.requestNum = QString::fromUtf16(l.num);
        r.revenueId = QString::fromUtf16(l.rev);
        r.patient = l.patient;
        r.itemId = QString::fromUtf16(l.item);
        r.exam = QString::fromUtf16(l.exam);
        r.transDate = l.when;
        r.requestDoctor = QString::fromUtf16(l.doctor);
        r.reader = QString::fromUtf16(l.reader);
        r.tech = QString::fromUtf16(l.tech);
        r.status = QString::fromUtf16(l.status);
        r.cancelled = l.cancelled;
        r.released = l.released;
        // The later times are derived from the request time, which keeps them in order: XR0001 is
        // requested at 8:15, gets its result at 10:15 in write(), is verified at 11:15 and
        // released at 13:15. XR0002 is verified but not released, so its release time stays
        // invalid.
        if (r.status == u"V"_s) {
            r.verifyDate = l.when.addSecs(3 * 3600);
        }
        if (r.released) {
            r.releasedDate = l.when.addSecs(5 * 3600);
        }
        r.amount = l.amount;
        r.discount = l.discount;
        r.paid = l.paid;
        // The slip is unique to the request, XR0001 giving SLXR0001. Discounts, fund postings and
        // doctors' fees are all tied to the charge through it.
        r.slip = u"SL"_s + r.requestNum;
        r.kind = procedureKind(r.itemId);
        m_requests << r;
    }
    // A sponsor fund pays part of one out-patient's slip (a second posting was
    // reversed); a payment on an in-patient's account pays part of another.
    for (ReportRequest &r : m_requests) {
        // The charge is 500, so 200 from the fund leaves 300 open.
        if (r.requestNum == u"XR0003"_s) {
            r.fundPaid = 200;
            r.fundCompany = u"FUND1"_s;
        }
    }
    // This payment names a visit and a section but no slip. The only X-ray request of visit 1006
    // is XR0006, so 300 of its 800 is covered.
    m_payments = {{u"1006"_s, u"XR"_s, u"PAY-1006"_s, 300, at(3, 4, 12, 0)}};
    // The order matters: the two calls that follow read the patients and requests from this
    // object, and the fees also update the admission that write() creates. Each of the three
    // commits a transaction of its own.
    write(c);
    m_money = ReportMoney::write(c, *this);
    m_fees = ReportFee::write(c, *this);
}

// Writes the master rows first (companies, items, doctors, technologists, patients with their
// visits), then the requests with their results and charges, and the payments last, all in one
// transaction. It changes no record, so values derived for a row alone, such as the result time,
// must be worked out again by a test that needs them.
void ReportData::write(db::Connection &c) const
{
    db::Transaction tx(c);
    Fixture(c).hospital(u"TEST"_s).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    MasterFiles files(c);
    for (const ReportCompany &co : m_companies) {
        files.company(co.accountNum, co.name, co.classId);
    }
    // Each item gets a group of its own, and the same code goes into both tables so that a report
    // can get from the item to the group's name.
    for (const OncologyItem &o : kOncologyItems) {
        c.execute(u"INSERT INTO radiology.tbRadioReportGroups (ReportGroup, ReportGroupName)"
                  u" VALUES (?, ?)"_s,
                  {QString::fromUtf16(o.group), QString::fromUtf16(o.kind)});
        c.execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                  u" ReportGroup) VALUES ('R1', ?, ?, ?)"_s,
                  {QString::fromUtf16(o.item), QString::fromUtf16(o.description),
                   QString::fromUtf16(o.group)});
    }
    for (const ReportDoctor &d : m_doctors) {
        files.doctor(d.code, d.lastName, d.firstName);
    }
    // These ids must match the technologist column of the request table in the constructor. The
    // names exist only in the database, as ReportData keeps no list of them.
    for (const auto &[id, last, first] : {std::tuple{u"TECH1", u"BAUTISTA", u"NOEL"},
                                          std::tuple{u"TECH2", u"CRUZ", u"IRENE"},
                                          std::tuple{u"TECH3", u"DIAZ", u"PAULO"}}) {
        c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                  u" VALUES (?, ?, ?)"_s,
                  {QString::fromUtf16(id), QString::fromUtf16(last), QString::fromUtf16(first)});
    }
    for (const ReportPatient &p : m_patients) {
        // Names pass through stored() on their way to the database while the records keep the
        // typed form, so O'BRIEN in a test's expectation still has its apostrophe.
        PatientRow row(p.hospNum, stored(p.lastName), stored(p.firstName));
        row.birthDate = p.birthDate;
        row.sex = p.sex;
        files.patient(row);
        // This has to follow files.patient(), since an update changes nothing until the patient's
        // row exists.
        c.execute(u"UPDATE patient_data.tbMaster SET CivilStatus = ?, Town = ? WHERE HospNum = ?"_s,
                  {p.civilStatus, p.address, p.hospNum});
        // A cash walk-in is entered here in addition to the master row, and still gets an
        // out-patient visit below.
        if (p.kind == u"C"_s) {
            c.execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName,"
                      u" BirthDate, Sex) VALUES (?, ?, ?, ?, ?)"_s,
                      {p.hospNum, stored(p.lastName), stored(p.firstName),
                       p.birthDate.startOfDay(), p.sex});
        }
        VisitRow visit(p.visit, p.hospNum);
        visit.account(p.company).er(p.kind == u"E"_s ? u"1"_s : u"0"_s);
        // Only kind "I" becomes an admission with a room. ER and cash patients are written as
        // out-patients, in line with patientType(), which picks the ledger further down.
        if (p.kind == u"I"_s) {
            files.admission(visit.room(p.room).doctor(u"DR1"_s));
        } else {
            files.outPatient(visit.doctor(u"DR1"_s));
        }
    }
    for (const ReportRequest &r : m_requests) {
        const ReportPatient &p = patientOf(r);
        // The section decides the table names: XR gives radiology.tbXRRequest and
        // radiology.tbXRResult, CT the same with CT. Radiation oncology has one request table with
        // its own name and gets no result rows, so the bare prefix of the last branch is not used
        // for a table.
        const QString prefix = r.revenueId == u"XR"_s ? u"radiology.tbXR"_s
                               : r.revenueId == u"CT"_s ? u"radiology.tbCT"_s
                                                        : u"radiology.tb"_s;
        const QString requests = r.revenueId == u"R1"_s ? u"radiology.tbrequestmaster"_s
                                                        : prefix + u"Request"_s;
        // The name of the requesting doctor is looked up without a null check, so each request's
        // doctor code must be in m_doctors. A missing room or reader is written as NULL, not as an
        // empty text.
        c.execute(u"INSERT INTO "_s + requests
                      + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, LastName,"
                        u" FirstName, Birthdate, Sex, ItemID, Description, LineDepartment,"
                        u" Quantity, Amount, RefNum, TransDate, RoomID, RequestDoctorCode,"
                        u" RequestDoctorName, UserID, ReaderCode, RadTechID, Status, swfin)"
                        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        u" ?, ?)"_s,
                  {r.requestNum,
                   r.revenueId,
                   p.patientType(),
                   p.hospNum,
                   p.visit,
                   stored(p.lastName),
                   stored(p.firstName),
                   p.birthDate.startOfDay(),
                   p.sex,
                   r.itemId,
                   r.exam,
                   r.revenueId,
                   r.amount,
                   r.slip,
                   r.transDate,
                   p.room.isEmpty() ? QVariant() : QVariant(p.room),
                   r.requestDoctor,
                   doctor(r.requestDoctor)->name(),
                   u"CLERK1"_s,
                   r.reader.isEmpty() ? QVariant() : QVariant(r.reader),
                   r.tech,
                   r.status,
                   r.cancelled ? QVariant(u"C"_s) : QVariant()});
        // Pending requests have no result yet. The reader is bound as it stands here, so a draft
        // or verified request needs one in the table; the requests with an empty reader are all
        // pending. Five results are written: XR0001, XR0002, XR0003, CT0001 and CT0003.
        if (r.status != u"X"_s && r.revenueId != u"R1"_s) {
            c.execute(u"INSERT INTO "_s + prefix
                          + u"Result (RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate,"
                            u" ResultDate, RadCode, RadTechID, Examination, Status, VerifyByID,"
                            u" VerifyDate, isReleased, ReleasedDate)"
                            u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {r.requestNum,
                       r.revenueId,
                       p.hospNum,
                       p.visit,
                       r.itemId,
                       r.transDate,
                       r.transDate.addSecs(2 * 3600),
                       r.reader,
                       r.tech,
                       r.exam,
                       r.status,
                       r.status == u"V"_s ? QVariant(r.reader) : QVariant(),
                       r.verifyDate.isValid() ? QVariant(r.verifyDate) : QVariant(),
                       r.released ? u"1"_s : u"0"_s,
                       r.releasedDate.isValid() ? QVariant(r.releasedDate) : QVariant()});
        }
        // The charge must land in the ledger that fits the visit written above: XR0001 of an
        // in-patient goes to the daily bill, XR0004 of an ER patient to the out-patient one.
        const QString ledger = p.patientType() == u"I"_s ? u"billing.tbBillDailyBill"_s
                                                         : u"billing.tbBillOPDailyOut"_s;
        // The full amount is charged whatever the discount or fund share. A patient without a
        // company is billed to the hospital number, a paid charge gets a receipt number made from
        // the request (OR-XR0001), and a cancelled one keeps its row with status C.
        c.execute(u"INSERT INTO "_s + ledger
                      + u" (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID,"
                        u" Quantity, Amount, RefNum, RequestNum, TransDate, UserID, AccountNum,"
                        u" ORNumber, RecordStatus) VALUES (?, ?, ?, ?, 'E', ?, 1, ?, ?, ?, ?,"
                        u" 'CLERK1', ?, ?, ?)"_s,
                  {p.visit,
                   p.hospNum,
                   r.revenueId,
                   r.revenueId,
                   r.itemId,
                   r.amount,
                   r.slip,
                   r.requestNum,
                   r.transDate,
                   p.company.isEmpty() ? p.hospNum : p.company,
                   r.paid ? QVariant(u"OR-"_s + r.requestNum) : QVariant(),
                   r.cancelled ? QVariant(u"C"_s) : QVariant()});
        // The discount is a positive amount in a table of its own, found by slip. XR0002 is
        // charged 800 with 80 here, which makes 720 net.
        if (r.discount > 0) {
            c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType,"
                      u" RevenueID, RefNum, Amount, UserID) VALUES (?, ?, 'SC', ?, ?, ?, 'CLERK1')"_s,
                      {p.visit, p.hospNum, r.revenueId, r.slip, r.discount});
        }
        if (r.fundPaid > 0) {
            // The standing posting, and one posted and reversed since.
            const QString insert
                = u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum, AccountNum,"
                  u" CompanyID, Amount, RefNum, DrCr, RevenueID, RequestNum, ItemID, UserID,"
                  u" TransDate, ReversalOf, ReversedBy) VALUES (1, ?, ?, ?, ?, ?, ?, 'D', ?, 'S1',"
                  u" ?, 'CLERK1', ?, ?, ?)"_s;
            // Writes one posting on the request's slip. An empty variant leaves its reversal
            // column NULL, which is how the standing posting differs from the other two.
            const auto post = [&](double amount, const QVariant &reversalOf,
                                  const QVariant &reversedBy) {
                c.execute(insert,
                          {p.visit, p.hospNum, r.fundCompany, r.fundCompany, amount, r.slip,
                           r.revenueId, r.itemId, r.transDate, reversalOf, reversedBy});
            };
            post(r.fundPaid, {}, {});
            // The reversed pair cancels out: 200 + 100 - 100 is the 200 in fundPaid. A query that
            // drops only one of the two would be off by 100.
            post(100, {}, -1);
            post(-100, -1, {});
        }
    }
    for (const ReportPayment &pay : m_payments) {
        c.execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                  u" PaymentDate) VALUES (?, ?, ?, ?, ?)"_s,
                  {pay.visit, pay.revenueId, pay.orNumber, pay.amount, pay.when});
    }
    tx.commit();
}

// The pointer leads into the object's own list, so it is valid only as long as the ReportData. An
// unknown number gives null, and so does the empty one of a personal account.
const ReportCompany *ReportData::company(const QString &accountNum) const
{
    for (const ReportCompany &co : m_companies) {
        if (co.accountNum == accountNum) {
            return &co;
        }
    }
    return nullptr;
}

// Gives null for an unknown code, including the empty reader of a request not yet assigned, so
// check before using the result on a reader.
const ReportDoctor *ReportData::doctor(const QString &code) const
{
    for (const ReportDoctor &d : m_doctors) {
        if (d.code == code) {
            return &d;
        }
    }
    return nullptr;
}

// Cancelled requests are included unless the test passed in drops them. For XR with no test it
// gives seven: XR0001 to XR0006 and XR0009. The late charge in money() is not among the requests
// and is never returned here.
QList<ReportRequest>
ReportData::inRange(const QString &revenueId,
                    const std::function<bool(const ReportRequest &)> &keep) const
{
    QList<ReportRequest> kept;
    for (const ReportRequest &r : m_requests) {
        // Comparing dates without the time is what takes in the whole last day; against a time at
        // midnight, XR0006 at 23:59 would be lost.
        const QDate day = r.transDate.date();
        // An empty function is skipped before it is called, as calling it would throw.
        if ((revenueId.isEmpty() || r.revenueId == revenueId) && day >= firstDay()
            && day <= lastDay() && (!keep || keep(r))) {
            kept << r;
        }
    }
    return kept;
}

// Starts from the difference in years and takes one off if the birthday is still to come. Someone
// born on 10 May 1960 is 66 - 1 = 65 on 2 March 2026.
int ReportData::ageOn(const QDate &birth, const QDate &day)
{
    int years = day.year() - birth.year();
    // On the birthday itself nothing is taken off. A birth on 29 February counts from 1 March in a
    // common year.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) {
        --years;
    }
    // A birth date after the given day would give a negative number, so it is held at 0.
    return std::max(0, years);
}

} // namespace testsupport
