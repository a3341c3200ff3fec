/*
 * Writes the master data that the rest of the demo refers to: doctors, companies, rooms, patients
 * with their stays and visits, exam prices and stock. Each helper holds its rows in small local
 * tables and inserts them one by one, mostly through insertRow. Rows refer to each other by
 * literal codes, such as a hospital number or a company account, and the code does not check that
 * these exist. Exam prices are all worked out from a single class A rate, which keeps the exam
 * masters and the price list in agreement.
 */
#include "database/demo/DemoMasterFiles.h"

#include "database/ExamMasters.h"
#include "database/demo/RowInsert.h"
#include "database/functions/NameFunctions.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// An amount in whole pesos as the exact decimal text the money columns take.
QString pesos(int amount)
{
    // Only whole amounts come in, so 1250 becomes 1250.00 without passing through floating point.
    // Callers that take a share of a rate have already dropped any fraction by integer division.
    return QString::number(amount) + u".00"_s;
}

void fillDoctors(db::Connection &c)
{
    struct Doctor
    {
        const char16_t *id, *last, *first, *middle, *title, *position, *user, *radiologist;
    };
    // Only D1001 is tied to a user account. The IDs are used again as attending doctors of the
    // stays and visits below, and the look-ups later single out D1001 as a reader of ultrasound.
    const Doctor doctors[] = {
        {u"D1001", u"Reyes", u"Ramon", u"Cruz", u"M.D., FPCR", u"Radiologist", u"2001", u"Y"},
        {u"D1002", u"Santos", u"Maria", u"Lopez", u"M.D., DPBR", u"Radiologist", u"", u"Y"},
        {u"D2001", u"Garcia", u"Jose", u"Luna", u"M.D., FPCP", u"Internist", u"", u"N"},
        {u"D2002", u"Lim", u"Anna", u"Tan", u"", u"Pediatrician", u"", u"N"},
    };
    for (const auto &d : doctors) {
        insertRow(c,
                  u"build_file.tbCoDoctor"_s,
                  {{u"DoctorID"_s, QString::fromUtf16(d.id)},
                   {u"LastName"_s, QString::fromUtf16(d.last)},
                   {u"FirstName"_s, QString::fromUtf16(d.first)},
                   {u"MiddleName"_s, QString::fromUtf16(d.middle)},
                   {u"Title"_s, QString::fromUtf16(d.title)},
                   {u"Position"_s, QString::fromUtf16(d.position)},
                   {u"UserID"_s, QString::fromUtf16(d.user)},
                   {u"Radiologist"_s, QString::fromUtf16(d.radiologist)},
                   {u"Resident"_s, u"N"_s}});
    }
    // Every section gets the same default reader. The name is stored here a second time beside the
    // code, so a change to D1001 in the list above has to be repeated in this row.
    for (const char16_t *section : {u"XR", u"CT", u"US", u"MR", u"MM", u"OB", u"NU"}) {
        insertRow(c,
                  u"radiology.tbRadDefaultRadiologist"_s,
                  {{u"RevenueID"_s, QString::fromUtf16(section)},
                   {u"Code"_s, u"D1001"_s},
                   {u"LastName"_s, u"Reyes"_s},
                   {u"FirstName"_s, u"Ramon"_s},
                   {u"MiddleName"_s, u"Cruz"_s}});
    }
}

void fillCompaniesAndRooms(db::Connection &c)
{
    struct Company
    {
        const char16_t *account, *name, *cls, *special;
    };
    // An account number here is what a stay or visit carries when a company pays. PCARE is the key
    // under which the price list stores a special rate, so the two spellings must stay the same.
    const Company companies[] = {
        {u"C0001", u"Demo Health Plan", u"P", u""},
        {u"C0002", u"Premier Care HMO", u"P", u"PCARE"},
        {u"C0003", u"Demo Manufacturing Corp.", u"C", u""},
        // A sponsor fund: it sets money aside for patients (see the demo components).
        {u"C0004", u"Demo Charity Medical Fund", u"C", u""},
    };
    for (const auto &co : companies) {
        insertRow(c,
                  u"billing.tbCompany"_s,
                  {{u"AccountNum"_s, QString::fromUtf16(co.account)},
                   {u"Company"_s, QString::fromUtf16(co.name)},
                   {u"CompanyClassID"_s, QString::fromUtf16(co.cls)},
                   {u"SpecialHMO"_s, QString::fromUtf16(co.special)}});
    }
    struct Room
    {
        const char16_t *id, *description, *roomClass, *station;
    };
    // The rooms cover classes A to E, so that each of these classes can be tried with a patient.
    // Every station code used here needs its row in the station list below.
    const Room rooms[] = {
        {u"101", u"Ward 1, bed 1", u"A", u"W1"},
        {u"201", u"Semi-private 201", u"B", u"W2"},
        {u"301", u"Private 301", u"C", u"W3"},
        {u"401", u"Suite 401", u"D", u"W4"},
        {u"ICU-1", u"Intensive care, bed 1", u"E", u"ICU"},
        {u"PICU-1", u"Paediatric intensive care, bed 1", u"E", u"PICU"},
        {u"NUR-1", u"Nursery, crib 1", u"A", u"NUR"},
    };
    for (const auto &r : rooms) {
        insertRow(c,
                  u"build_file.tbCoRoom"_s,
                  {{u"RoomID"_s, QString::fromUtf16(r.id)},
                   {u"Description"_s, QString::fromUtf16(r.description)},
                   {u"RoomClassID"_s, QString::fromUtf16(r.roomClass)},
                   {u"StationID"_s, QString::fromUtf16(r.station)}});
    }
    const std::pair<const char16_t *, const char16_t *> stations[] = {
        {u"W1", u"Ward 1"},
        {u"W2", u"Ward 2"},
        {u"W3", u"Ward 3"},
        {u"W4", u"Ward 4"},
        {u"ICU", u"Intensive Care Unit"},
        {u"PICU", u"Paediatric Intensive Care Unit"},
        {u"NUR", u"Nursery"},
    };
    for (const auto &[id, name] : stations) {
        insertRow(c,
                  u"build_file.tbCoStation"_s,
                  {{u"StationID"_s, QString::fromUtf16(id)},
                   {u"Station"_s, QString::fromUtf16(name)}});
    }
    insertRow(c,
              u"build_file.tbCoAdmPackage"_s,
              {{u"PackageID"_s, u"EXEC1"_s}, {u"Package"_s, u"Executive Check-up A"_s}});
}

// Patients come first, then their stays and visits, which point back to them by hospital number.
// The last row is a cash patient, who is kept in a separate table with a number of its own form,
// T1.
void fillPatients(db::Connection &c)
{
    struct Patient
    {
        const char16_t *hospNum, *last, *first, *middle, *sex;
        QDate birth;
        const char16_t *town;
    };
    // The birth dates range from 1948 to 2019, which gives ages from child to elderly. The child,
    // 100005, is the one placed in the paediatric intensive care room.
    const Patient patients[] = {
        {u"100001", u"Dela Cruz", u"Juan", u"Santos", u"M", QDate(1970, 5, 14), u"Demo City"},
        {u"100002", u"Mendoza", u"Liza", u"Ramos", u"F", QDate(1985, 11, 2), u"Demo City"},
        {u"100003", u"Aquino", u"Pedro", u"Bautista", u"M", QDate(1952, 1, 30), u"Riverside"},
        {u"100004", u"Villanueva", u"Rosa", u"Castro", u"F", QDate(1990, 7, 8), u"Hillview"},
        {u"100005", u"Navarro", u"Miguel", u"Flores", u"M", QDate(2019, 3, 21), u"Demo City"},
        {u"100006", u"Torres", u"Elena", u"Diaz", u"F", QDate(1978, 9, 12), u"Riverside"},
        {u"100007", u"Santos", u"Ramon", u"Cruz", u"M", QDate(1966, 2, 17), u"Hillview"},
        {u"100008", u"Santos", u"Carmen", u"Reyes", u"F", QDate(1993, 6, 25), u"Demo City"},
        {u"100009", u"Lopez", u"Andres", u"Gomez", u"M", QDate(1948, 10, 3), u"Riverside"},
    };
    // The patient module keeps the age as it was at registration: the demo's
    // patients are registered today.
    const QDate today = c.serverDateTime().date();
    // The birth date is stored as the start of that day because the column is given a date with a
    // time. The age is worked out against the server's date, not the workstation's, so it agrees
    // with other times taken from the database.
    for (const auto &p : patients) {
        insertRow(c,
                  u"patient_data.tbMaster"_s,
                  {{u"HospNum"_s, QString::fromUtf16(p.hospNum)},
                   {u"LastName"_s, QString::fromUtf16(p.last)},
                   {u"FirstName"_s, QString::fromUtf16(p.first)},
                   {u"MiddleName"_s, QString::fromUtf16(p.middle)},
                   {u"BirthDate"_s, p.birth.startOfDay()},
                   {u"Age"_s, ageText(p.birth, today)},
                   {u"Sex"_s, QString::fromUtf16(p.sex)},
                   {u"CivilStatus"_s, u"Single"_s},
                   {u"HouseStreet"_s, u"12 Mabini Street"_s},
                   {u"Barangay"_s, u"Poblacion"_s},
                   {u"Town"_s, QString::fromUtf16(p.town)},
                   {u"Province"_s, u"Demo Province"_s},
                   {u"MSSClassification"_s, u"A"_s}});
    }
    // A fixed date, unlike the ages, so the stays do not move with the day the demo is created.
    // The stay numbers below begin with 2603, in step with March 2026.
    const QDateTime admitted(QDate(2026, 3, 1), QTime(9, 0));
    struct Admission
    {
        // An account equal to the hospital number means that the patient pays, as for 100001.
        // Otherwise it is a company's account number, as C0001 for patient 100003.
        const char16_t *idNum, *hospNum, *account, *room, *doctor, *patientClass, *er;
    };
    // Admission numbers end in a digit.
    const Admission admissions[] = {
        {u"2603000001", u"100001", u"100001", u"201", u"D2001", u"P", u"0"},
        {u"2603000002", u"100003", u"C0001", u"ICU-1", u"D2001", u"P", u"1"},
        {u"2603000003", u"100005", u"C0003", u"PICU-1", u"D2002", u"S", u"0"},
        {u"2603000004", u"100006", u"C0002", u"401", u"D2001", u"P", u"0"},
        // Rooms of the two classes the others leave out, A (ward) and C (private).
        {u"2603000005", u"100007", u"C0003", u"101", u"D2002", u"P", u"0"},
        {u"2603000006", u"100008", u"100008", u"301", u"D2001", u"P", u"0"},
        // Still in the nursery room, but the account was closed today.
        {u"2603000007", u"100009", u"100009", u"NUR-1", u"D2002", u"P", u"0"},
    };
    for (const auto &a : admissions) {
        insertRow(c,
                  u"patient_data.tbPatient"_s,
                  {{u"IDNum"_s, QString::fromUtf16(a.idNum)},
                   {u"HospNum"_s, QString::fromUtf16(a.hospNum)},
                   {u"AccountNum"_s, QString::fromUtf16(a.account)},
                   {u"AdmDate"_s, admitted},
                   {u"RoomID"_s, QString::fromUtf16(a.room)},
                   {u"AttendingDR1"_s, QString::fromUtf16(a.doctor)},
                   {u"PatientClass"_s, QString::fromUtf16(a.patientClass)},
                   {u"ERPatient"_s, QString::fromUtf16(a.er)},
                   {u"AdmissionDiagnosis"_s, u"For evaluation"_s}});
        // The view compares the characters, whereas comparing the two plain pointers would only
        // compare addresses. The update has to follow the insert above, since it needs the row to
        // be there, and it leaves the billing date of all other stays in this list empty.
        if (QStringView(a.idNum) == u"2603000007") {
            c.execute(u"UPDATE patient_data.tbPatient SET BillingDate = ? WHERE IDNum = ?"_s,
                      {QDateTime(today, QTime(8, 0)), QString::fromUtf16(a.idNum)});
        }
        // Each stay has a second row under the same number, which holds a flag for each kind of
        // service. Here all of these flags are set, and cash basis is off.
        insertRow(c,
                  u"patient_data.tbPatient2"_s,
                  {{u"IDNum"_s, QString::fromUtf16(a.idNum)},
                   {u"OkeyXray"_s, 1},
                   {u"OkeyCT"_s, 1},
                   {u"OkeyUltra"_s, 1},
                   {u"OkeyMRI"_s, 1},
                   {u"OkeyMM"_s, 1},
                   {u"OkeyOB"_s, 1},
                   {u"OkeyNu"_s, 1},
                   {u"OkeyPH"_s, 1},
                   {u"AskCashbasis"_s, 0},
                   {u"AdmissionTypeID"_s, u"1"_s}});
    }
    // An earlier admission of the first patient, billed and not fully paid.
    insertRow(c,
              u"patient_data.tbPatient"_s,
              {{u"IDNum"_s, u"2511000007"_s},
               {u"HospNum"_s, u"100001"_s},
               {u"AccountNum"_s, u"100001"_s},
               {u"AdmDate"_s, QDateTime(QDate(2025, 11, 3), QTime(14, 0))},
               {u"DischargeDate"_s, QDateTime(QDate(2025, 11, 7), QTime(10, 0))},
               {u"RoomID"_s, u"101"_s},
               {u"AttendingDR1"_s, u"D2001"_s},
               {u"PatientClass"_s, u"P"_s},
               {u"ERPatient"_s, u"0"_s},
               {u"BillingDate"_s, QDateTime(QDate(2025, 11, 7), QTime(9, 0))},
               {u"UnpaidBalance"_s, pesos(1250)}});
    struct Visit
    {
        const char16_t *idNum, *hospNum, *account, *doctor, *er, *rateType;
    };
    // Out-patient visit numbers end in a letter.
    const Visit visits[] = {
        {u"26030001B", u"100002", u"100002", u"D2001", u"0", u"A"},
        {u"26030002B", u"100004", u"C0001", u"D2002", u"1", u"C"},
        {u"26030003B", u"100006", u"C0003", u"D2001", u"0", u"C"},
        {u"26030004B", u"100003", u"C0004", u"D2001", u"0", u"C"},
    };
    for (const auto &v : visits) {
        insertRow(c,
                  u"patient_data.tbOutPatient"_s,
                  {{u"IDNum"_s, QString::fromUtf16(v.idNum)},
                   {u"HospNum"_s, QString::fromUtf16(v.hospNum)},
                   {u"AccountNum"_s, QString::fromUtf16(v.account)},
                   {u"AdmDate"_s, admitted},
                   {u"DoctorID1"_s, QString::fromUtf16(v.doctor)},
                   {u"OPDStatus"_s, u"A"_s},
                   {u"PatientClass"_s, u"P"_s},
                   {u"ERPatient"_s, QString::fromUtf16(v.er)},
                   {u"RateType"_s, QString::fromUtf16(v.rateType)},
                   {u"Corvale"_s, 0}});
    }
    insertRow(c,
              u"patient_data.tbCashPatient"_s,
              {{u"HospNum"_s, u"T1"_s},
               {u"LastName"_s, u"Ramos"_s},
               {u"FirstName"_s, u"Carlo"_s},
               {u"MiddleName"_s, u"Yap"_s},
               {u"BirthDate"_s, QDate(1995, 4, 4).startOfDay()},
               {u"Sex"_s, u"M"_s},
               {u"CivilStatusId"_s, u"S"_s},
               {u"Address1"_s, u"8 Rizal Avenue"_s},
               {u"Address2"_s, u"San Roque"_s},
               {u"Address3"_s, u"Demo City"_s}});
}

// The one rate given here is the source of all the class, HMO, reader and professional fees, so a
// price is changed in one place.
struct DemoExam
{
    const char16_t *section, *itemId, *description;
    int rate; // class A rate; each further class costs a tenth more
    // The default lets the ordinary exams leave this out. It opens the quantity and raises its
    // limit in the exam master.
    bool freeItem = false;
};

// The item codes are referred to elsewhere by literal: CT001 has a special HMO rate, and XR001 and
// US001 are linked to interpretations. Renaming one here would leave those rows pointing at
// nothing.
const DemoExam kExams[] = {
    {u"XR", u"XR001", u"CHEST PA", 450},
    {u"XR", u"XR002", u"SKULL APL", 600},
    {u"XR", u"XR003", u"PLAIN ABDOMEN", 500},
    {u"CT", u"CT001", u"CT BRAIN PLAIN", 4500},
    {u"CT", u"CT002", u"CT CHEST WITH CONTRAST", 9000},
    {u"US", u"US001", u"WHOLE ABDOMEN ULTRASOUND", 2200},
    {u"US", u"US002", u"PELVIC ULTRASOUND", 1200},
    {u"MR", u"MR001", u"MRI BRAIN PLAIN", 12000},
    {u"MM", u"MM001", u"MAMMOGRAPHY BILATERAL", 2500},
    {u"OB", u"OB001", u"OB ULTRASOUND, FIRST TRIMESTER", 1000},
    {u"NU", u"NU001", u"THYROID SCAN", 3500},
};

// A repeat film: charged at no cost, counted twice, any quantity.
const DemoExam kRepeatFilm{u"XR", u"XR900", u"REPEAT FILM", 0, true};

// An exam's rate under the rate letter of that index (A = 0): each room class
// up to G costs a tenth more than the one before; H, the HMO members' rate, and
// I are a fifth above class A.
int classRate(const DemoExam &e, int classIndex)
{
    // For a class A rate of 450, index 1 (B) gives 450 + 45 = 495, index 6 (G) gives 450 + 270 =
    // 720, and indexes 7 and 8 (H and I) give 540. Multiplying before dividing matters: classIndex
    // / 10 alone would be 0 for every class.
    return classIndex < 7 ? e.rate + e.rate * classIndex / 10 : e.rate * 6 / 5;
}

// The build-file master row of an exam, in the master of its section.
void insertExamMaster(db::Connection &c, const DemoExam &e)
{
    const QString section = QString::fromUtf16(e.section);
    // The sections do not share one master layout, so the table name, its key column and whether
    // the section is part of the key are all asked for by section code.
    const auto master = examMasterOf(section);
    // The intensive care rate is one and a half times class A, so 450 gives 675.00. An ordinary
    // exam is limited to a quantity of 1, a free item to 99.
    ColumnValues values = {{master.keyColumn, QString::fromUtf16(e.itemId)},
                           {u"Description"_s, QString::fromUtf16(e.description)},
                           {u"SectionID"_s, section},
                           {u"ICURate"_s, pesos(e.rate * 3 / 2)},
                           {u"FixRate"_s, u"Y"_s},
                           {u"OpenQuantity"_s, e.freeItem ? u"1"_s : u"0"_s},
                           {u"MaxQty"_s, e.freeItem ? u"99"_s : u"1"_s},
                           {u"isSupply"_s, u"0"_s},
                           {u"Status"_s, u"A"_s}};
    // The column is added just for masters that need the section to tell their rows apart, and is
    // left out of the insert for the rest.
    if (master.keyedBySection) {
        values.append({u"OtherSectionID"_s, section});
    }
    // The same rates as the price list.
    const QString letters = u"ABCDEFGHI"_s;
    // The position of the letter is also the class index: i = 2 fills RateC with the rate for
    // index 2. Reordering the letters would put rates under the wrong class.
    for (int i = 0; i < letters.size(); ++i) {
        values.append({u"Rate"_s + letters[i], pesos(classRate(e, i))});
    }
    insertRow(c, master.table, values);
}

// Each exam is written twice, to the master of its section and to the price list, both with rates
// from classRate. The e-mail fees, the repeat film and the special HMO rate follow as separate
// rows, since they do not fit the common pattern.
void fillPriceList(db::Connection &c)
{
    const QString letters = u"ABCDEFGHI"_s;
    for (const auto &e : kExams) {
        insertExamMaster(c, e);
        // Columns and values grow side by side and are matched by position alone. Whatever is
        // added to one must be added to the other at the same point, or every later value lands in
        // the wrong column.
        QStringList columns = {u"RevenueID"_s,
                               u"ItemID"_s,
                               u"Description"_s,
                               u"SectionID"_s,
                               u"isFreeItem"_s,
                               u"ChargeCount"_s,
                               u"isEmailCharge"_s,
                               u"OpenQuantity"_s,
                               u"FixRate"_s,
                               u"Classification"_s,
                               u"Status"_s};
        // Same order as the column names above. The section code appears twice, once as the
        // revenue code and once as the section.
        QVariantList values = {QString::fromUtf16(e.section),
                               QString::fromUtf16(e.itemId),
                               QString::fromUtf16(e.description),
                               QString::fromUtf16(e.section),
                               u"0"_s,
                               1,
                               u"0"_s,
                               u"0"_s,
                               u"Y"_s,
                               u"A"_s,
                               u"A"_s};
        for (int i = 0; i < letters.size(); ++i) {
            const int rate = classRate(e, i);
            const QString letter(letters[i]);
            columns << u"Rate"_s + letter << u"ReaderFee"_s + letter << u"HMORate"_s + letter
                    << u"HMOReaderFee"_s + letter;
            // With class A at 450, class B is 495: the reader's fee is a fifth, 99, the HMO rate
            // nine tenths, 445, and the HMO reader's fee a fifth of that share, 89. Integer
            // division drops the fractions of 445.5 and 89.1.
            values << pesos(rate) << pesos(rate / 5) << pesos(rate * 9 / 10)
                   << pesos(rate * 9 / 50);
            // Professional fees are filled for classes A to E only, the classes the demo rooms
            // use. A quarter of 495 is stored as 123.00.
            if (i < 5) {
                columns << u"ProfFee"_s + letter;
                values << pesos(rate / 4);
            }
        }
        // The letter J lies outside the nine handled by the loop, so it is added by hand, at twice
        // the class A rate.
        columns << u"HMORateJ"_s;
        values << pesos(e.rate * 2);
        QStringList marks;
        // One placeholder for each column, 53 in all: eleven fixed, four for each of nine letters,
        // five professional fees and the J rate. Taking the number from the list keeps the
        // statement right when columns are added.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            marks << u"?"_s;
        }
        c.execute(u"INSERT INTO radiology.tbBillExamListing ("_s + columns.join(u", "_s)
                      + u") VALUES ("_s + marks.join(u", "_s) + u')',
                  values);
    }
    // Each section's e-mail service fee, and a free repeat film in X-ray.
    for (const char16_t *section : {u"XR", u"CT", u"US", u"MR", u"MM", u"OB", u"NU"}) {
        // The item code is the section code with EML after it, as XREML. The e-mail mark matters
        // later: the look-ups use it to keep these fees out of the report groups that count exams.
        insertRow(c,
                  u"radiology.tbBillExamListing"_s,
                  {{u"RevenueID"_s, QString::fromUtf16(section)},
                   {u"ItemID"_s, QString(QString::fromUtf16(section) + u"EML"_s)},
                   {u"Description"_s, u"E-MAIL OF RESULT"_s},
                   {u"RateA"_s, pesos(50)},
                   {u"isEmailCharge"_s, u"1"_s},
                   {u"isFreeItem"_s, u"0"_s},
                   {u"ChargeCount"_s, 1},
                   {u"Status"_s, u"A"_s}});
    }
    // With a rate of 0 every class comes out as 0.00. The film is kept out of kExams because the
    // loop above would store it as an ordinary item, with a charge count of 1 and not free.
    insertExamMaster(c, kRepeatFilm);
    insertRow(c,
              u"radiology.tbBillExamListing"_s,
              {{u"RevenueID"_s, u"XR"_s},
               {u"ItemID"_s, u"XR900"_s},
               {u"Description"_s, u"REPEAT FILM"_s},
               {u"RateA"_s, pesos(0)},
               {u"isFreeItem"_s, u"1"_s},
               {u"ChargeCount"_s, 2},
               {u"OpenQuantity"_s, u"1"_s},
               {u"Status"_s, u"A"_s}});
    // Members of the company whose special code is PCARE have their own price for this exam,
    // 4000.00 against 4500.00 for class A in the list. It is kept in a separate table, so the
    // price-list row stays unchanged.
    insertRow(c,
              u"radiology.tbRadSpecialHMORates"_s,
              {{u"HMOCode"_s, u"PCARE"_s},
               {u"RevenueID"_s, u"CT"_s},
               {u"ItemID"_s, u"CT001"_s},
               {u"Rate"_s, pesos(4000)}});
}

// Locations go in before the items that lie in them. Each item is then split over two tables: what
// it is and costs in one, how much of it a location holds in the other.
void fillStock(db::Connection &c)
{
    struct Location
    {
        const char16_t *id, *name, *type;
    };
    // LXR, LCT and LUS are the letter L followed by a section code, the same form in which the
    // sections and supply codes store their location. A different spelling here would part the
    // stock from its section.
    const Location locations[] = {
        {u"LXR", u"X-ray film room", u"CS"},
        {u"LCT", u"CT supply room", u"CS"},
        {u"LUS", u"Ultrasound supply room", u"CS"},
        {u"PH01", u"Main pharmacy", u"PH"},
        {u"CS01", u"Central supply", u"CS"},
        // The stock the pharmacy and central-supply requests draw on.
        {u"20", u"Pharmacy requests", u"PH"},
        {u"21", u"Central-supply requests", u"CS"},
    };
    for (const auto &l : locations) {
        insertRow(c,
                  u"inventory.tbInvLocation"_s,
                  {{u"LocationID"_s, QString::fromUtf16(l.id)},
                   {u"LocationName"_s, QString::fromUtf16(l.name)},
                   {u"InventoryType"_s, QString::fromUtf16(l.type)}});
    }
    struct Item
    {
        // The inventory code belongs to the item and may differ from the type of the place it lies
        // in: the contrast medium is PH, while its location LCT is of type CS.
        const char16_t *id, *name, *inventoryCode;
        int price;
        const char16_t *location;
        int onHand;
    };
    const Item items[] = {
        {u"FLM1417", u"X-RAY FILM 14X17", u"CS", 85, u"LXR", 200},
        {u"FLM1014", u"X-RAY FILM 10X14", u"CS", 60, u"LXR", 150},
        {u"CON100", u"IODINATED CONTRAST 100ML", u"PH", 1800, u"LCT", 40},
        {u"SYR010", u"SYRINGE 10CC", u"CS", 15, u"CS01", 500},
        {u"GEL250", u"ULTRASOUND GEL 250ML", u"CS", 120, u"LUS", 24},
        {u"51001", u"PARACETAMOL 500MG TAB", u"PH", 5, u"20", 1000},
        {u"51002", u"AMOXICILLIN 500MG CAP", u"PH", 12, u"20", 300},
        {u"51003", u"DIPHENHYDRAMINE 50MG AMP", u"PH", 45, u"20", 40},
        {u"61001", u"GAUZE PAD 4X4", u"CS", 6, u"21", 800},
        {u"61002", u"IV CANNULA G22", u"CS", 35, u"21", 120},
    };
    // Every item is held in a single location. An item in two places would need a second quantity
    // row but still one master row.
    for (const auto &i : items) {
        insertRow(c,
                  u"inventory.tbInvMaster"_s,
                  {{u"ItemID"_s, QString::fromUtf16(i.id)},
                   {u"ItemName"_s, QString::fromUtf16(i.name)},
                   {u"InventoryCode"_s, QString::fromUtf16(i.inventoryCode)},
                   {u"UnitPrice"_s, pesos(i.price)}});
        insertRow(c,
                  u"inventory.tbinvent"_s,
                  {{u"ItemID"_s, QString::fromUtf16(i.id)},
                   {u"LocationID"_s, QString::fromUtf16(i.location)},
                   {u"OnHand"_s, QString::number(i.onHand)}});
    }
}

// Accounts that billing has closed, for late charges: the Latecharges flag says
// whether the account still takes them (null: it does).
void fillBilledAccounts(db::Connection &c)
{
    // The account is billed at nine and the patient discharged at eleven on the same day, so
    // billing comes before the discharge. The visits below share the admission and billing times.
    const QDateTime admitted(QDate(2026, 2, 2), QTime(10, 0));
    const QDateTime discharged(QDate(2026, 2, 6), QTime(11, 0));
    const QDateTime billed(QDate(2026, 2, 6), QTime(9, 0));
    struct Admission
    {
        // The flag is kept as text because it goes into the column as it stands: 1 still takes
        // late charges, 0 does not.
        const char16_t *idNum, *hospNum, *account, *room, *lateCharges;
        bool discharged;
    };
    // The patients are taken from those already registered, and their numbers differ from the
    // March stays, so 100007 has this closed stay beside an open one.
    const Admission admissions[] = {
        // An HMO member still in the ward whose account was billed for a
        // transfer of guarantor; it still takes late charges.
        {u"2602000008", u"100004", u"C0001", u"101", u"1", false},
        // A discharged admission whose account billing has closed for good.
        {u"2602000009", u"100007", u"100007", u"101", u"0", true},
    };
    // The member discharged is the yes or no of the row, while the plain name is the date declared
    // above. A patient still in the ward gets a null discharge date, yet has a billing date like
    // the others, so billed does not mean gone.
    for (const auto &a : admissions) {
        insertRow(c,
                  u"patient_data.tbPatient"_s,
                  {{u"IDNum"_s, QString::fromUtf16(a.idNum)},
                   {u"HospNum"_s, QString::fromUtf16(a.hospNum)},
                   {u"AccountNum"_s, QString::fromUtf16(a.account)},
                   {u"AdmDate"_s, admitted},
                   {u"DischargeDate"_s, a.discharged ? QVariant(discharged) : QVariant()},
                   {u"RoomID"_s, QString::fromUtf16(a.room)},
                   {u"AttendingDR1"_s, u"D2001"_s},
                   {u"PatientClass"_s, u"P"_s},
                   {u"ERPatient"_s, u"0"_s},
                   {u"BillingDate"_s, billed},
                   {u"UnpaidBalance"_s, pesos(0)},
                   {u"Latecharges"_s, QString::fromUtf16(a.lateCharges)},
                   {u"AdmissionDiagnosis"_s, u"Pneumonia"_s}});
        // The service flags that the current stays receive are not set for these accounts, only
        // the admission type, which also differs from theirs.
        insertRow(c,
                  u"patient_data.tbPatient2"_s,
                  {{u"IDNum"_s, QString::fromUtf16(a.idNum)}, {u"AdmissionTypeID"_s, u"9"_s}});
    }
    struct Visit
    {
        const char16_t *idNum, *hospNum, *account, *lateCharges;
        int corvale;
    };
    // The pair sets a personal account that still takes late charges against a company account
    // that does not. Both have rate type C, so here, unlike in the March visits, the rate type
    // does not tell who pays.
    const Visit visits[] = {
        // A personal account (cash rate) of the Corvale programme.
        {u"26020005B", u"100002", u"100002", u"1", 1},
        // A company account whose late charges billing has closed.
        {u"26020006B", u"100008", u"C0001", u"0", 0},
    };
    // Visits carry the billing date, balance and late-charge flag in their own table, under the
    // same column names as the stays. They have no discharge date or second row to fill.
    for (const auto &v : visits) {
        insertRow(c,
                  u"patient_data.tbOutPatient"_s,
                  {{u"IDNum"_s, QString::fromUtf16(v.idNum)},
                   {u"HospNum"_s, QString::fromUtf16(v.hospNum)},
                   {u"AccountNum"_s, QString::fromUtf16(v.account)},
                   {u"AdmDate"_s, admitted},
                   {u"DoctorID1"_s, u"D2001"_s},
                   {u"OPDStatus"_s, u"A"_s},
                   {u"PatientClass"_s, u"P"_s},
                   {u"ERPatient"_s, u"0"_s},
                   {u"RateType"_s, u"C"_s},
                   {u"Corvale"_s, v.corvale},
                   {u"BillingDate"_s, billed},
                   {u"UnpaidBalance"_s, pesos(0)},
                   {u"Latecharges"_s, QString::fromUtf16(v.lateCharges)}});
    }
}

} // namespace

void fillDemoMasterFiles(db::Connection &c)
{
    // The patients' stays name doctors, companies and rooms, and the billed accounts name
    // patients, so these four go in that order. Prices and stock use none of those rows, but the
    // special HMO rate repeats a company's code.
    fillDoctors(c);
    fillCompaniesAndRooms(c);
    fillPatients(c);
    fillBilledAccounts(c);
    fillPriceList(c);
    fillStock(c);
}

} // namespace database
