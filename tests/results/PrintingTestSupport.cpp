/*
 * Seeds the test database with one hospital, two sections and two doctors, and builds the inputs
 * that the printing commands take. SetUp has to run before addRequest, whose result rows name
 * doctor D100, a row that SetUp inserts. A test passes the same PatientRequest to addRequest and
 * to windowValues, so the stored rows and the window's values agree on names, numbers and
 * verification state. The print options come from options() with X-ray defaults, and a test
 * changes its own copy before it calls a command.
 */
#include "PrintingTestSupport.h"

#include "database/demo/DemoResultPrinting.h"
#include "results/printing/frmPreview.h"
#include "state/Globals.h"
#include "support/Fixture.h"

#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace printingtest {

void PrintingFixture::SetUp()
{
    ReportFixture::SetUp();
    testsupport::Fixture(db())
        .hospital(u"DEMO"_s, u"Demo General Hospital"_s, u"1 Hospital Road, Demo City"_s)
        .standardSection(u"XRAY"_s)
        .standardSection(u"NUCLEAR"_s);
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title, Position)"
                 u" VALUES ('D100', 'Santos', 'Ana', 'Lopez', 'Radiologist', 'Head'),"
                 u" ('D200', 'Cruz', 'Ben', '', 'Resident', 'Fellow')"_s);
    database::fillDemoResultPrinting(db());
    gSiteCode = u"DEMO"_s;
}

void PrintingFixture::TearDown()
{
    // The preview window is shared beyond a single test, so it is released here, before the base
    // fixture is torn down.
    frmPreview::releaseShared();
    // Pictures are converted on the pool's threads; none may be ending while the
    // leak check stops the process at exit.
    QThreadPool::globalInstance()->waitForDone();
    ReportFixture::TearDown();
}

void PrintingFixture::addRequest(const PatientRequest &p)
{
    // Only NU goes to the nuclear tables; every other revenue id, such as the default XR, lands in
    // the X-ray ones. A table name cannot be a bound parameter, so it is joined into the SQL while
    // the patient's values are bound.
    const QString table = p.revenueId == u"NU"_s ? u"tbNUCRequest"_s : u"tbXRRequest"_s;
    const QString results = p.revenueId == u"NU"_s ? u"tbNUCResult"_s : u"tbXRResult"_s;
    db().execute(u"INSERT INTO radiology."_s + table
                     + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, LastName, FirstName, MiddleName,"
                       u" Birthdate, Sex, Description, TransDate, RoomID)"
                       u" VALUES (?, ?, 'O', ?, ?, ?, ?, ?, ?, 'M', 'CHEST PA', ?, '301')"_s,
                 {p.requestNum, p.revenueId, p.hospNum, QString(u"A-"_s + p.hospNum), p.lastName, p.firstName,
                  p.middleName, QDate(1980, 1, 2), QDateTime(QDate(2026, 3, 1), QTime(10, 0))});
    // A verified result gets D100, 3 March 2026 09:05 and status V; a draft gets a null verifier,
    // a null date and status Y. ExamDate and Interpretation are not filled, so a test whose report
    // reads them from this table must update the row itself.
    db().execute(u"INSERT INTO radiology."_s + results
                     + u" (RequestNum, RevenueID, HospNum, IdNum, ResultDate, RadCode, VerifyByID, VerifyDate,"
                       u" Status) VALUES (?, ?, ?, ?, ?, 'D100', ?, ?, ?)"_s,
                 {p.requestNum, p.revenueId, p.hospNum, QString(u"A-"_s + p.hospNum),
                  QDateTime(QDate(2026, 3, 2), QTime(8, 0)), p.verified ? u"D100"_s : QString(),
                  p.verified ? QVariant(QDateTime(QDate(2026, 3, 3), QTime(9, 5))) : QVariant(),
                  p.verified ? u"V"_s : u"Y"_s});
}

ResultPrinting::ResultWindowValues PrintingFixture::windowValues(const PatientRequest &p, const QString &body) const
{
    ResultPrinting::ResultWindowValues v;
    v.lastName = p.lastName;
    v.firstName = p.firstName;
    v.middleName = p.middleName;
    v.hospNo = p.hospNum;
    v.doctor = u"Villa"_s;
    v.test = u"CHEST PA"_s;
    v.civilStatus = 2;
    v.age = u"46Y"_s;
    v.male = true;
    // Built like the IdNum in addRequest: H1002 gives A-H1002 in both places.
    v.admNo = u"A-"_s + p.hospNum;
    v.transNo = p.requestNum;
    v.transNum = p.requestNum;
    v.roomNo = u"301"_s;
    v.examDate = QDateTime(QDate(2026, 3, 2), QTime(7, 30));
    v.interpretationRtf = body;
    v.radio[0] = u"Ana L. Santos"_s;
    v.radioId[0] = u"D100"_s;
    v.radio[1] = u"Ben Cruz"_s;
    v.radioId[1] = u"D200"_s;
    v.address = u"12 Mabini St"_s;
    v.telNum = u" 555-1234 "_s;
    v.transDate = u"03/01/2026"_s;
    v.revenueId = p.revenueId;
    v.gType = p.revenueId == u"NU"_s ? u"7"_s : u"1"_s;
    v.requestNum = p.requestNum;
    v.requestStatus = p.verified ? u"V"_s : u"Y"_s;
    v.patientBirthDate = u"01/02/1980"_s;
    return v;
}

ResultPrinting::PrintOptions PrintingFixture::options() const
{
    ResultPrinting::PrintOptions o;
    o.siteCode = u"DEMO"_s;
    o.printMode = 3;
    o.employeeCode = u"EMP01"_s;
    o.actingEmployee = u"EMP01"_s;
    // Form and table stay X-ray whatever the request's revenue id, so a test with an NU request
    // has to set both.
    o.sectionForm = u"XRAY"_s;
    o.resultTable = u"tbXRResult"_s;
    o.hospitalName = u"Demo General Hospital"_s;
    o.hospitalAddress = u"1 Hospital Road, Demo City"_s;
    return o;
}

QString numberedResult(int paragraphs, const QString &tag)
{
    QString rtf = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 "_s;
    for (int i = 1; i <= paragraphs; ++i) {
        // The number is padded to three digits, so 7 prints as 007 and a search for one finding
        // cannot match another, as "Finding 1" would in "Finding 10". The first arg fills %1 and
        // the second puts the tag in %2.
        rtf += u"Finding %1 of %2: the lung fields are clear and the heart is of normal size and shape, with"
               u" no effusion.\\par "_s.arg(i, 3, 10, QChar(u'0'))
                   .arg(tag);
    }
    return rtf + u'}';
}

} // namespace printingtest
