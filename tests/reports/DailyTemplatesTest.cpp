// The census, discharge and daily-census templates printed to PDF on a small
// hospital: three stations, ten admissions of which two went home on the
// census day, two discharge notices (one cleared, one open) and a day of
// requests. The counts are recomputed here from the fixture.
#include "../data/ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "database/procedures/DailyReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "reports/DailyReportSources.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/db/EngineDatabase.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using ModFunc::ReportPath;

namespace reportdata {
namespace {

// Fills a small hospital in SetUp(), prints the report templates from it and checks the text of
// the resulting PDF. A test first calls the stored procedure that prepares the rows, where the
// report has one, and then print() runs the template and returns its text. The order matters,
// because prepared census rows belong to one connection and one day. Census and discharge figures
// are worked out from admissions(), while the tests for the daily census add their own rows
// through request(). The date kDay must agree with the 03/09/2026 that the tests pass as text.
const QDate kDay(2026, 3, 9);

// The pointers refer to string literals, so a row owns no text. idNum is only the stem of the
// admission number; idOf() completes it.
struct Admission
{
    const char16_t *idNum, *hospNum, *last, *first, *room, *station;
    QDateTime discharged; // null: still in the house
};

// The order of this list is relied upon. Last names run alphabetically, which the census test
// follows, and the two discharged patients stand at positions 8 and 9, where SetUp() picks them
// for the notices.
const QList<Admission> &admissions()
{
    static const QList<Admission> list{
        {u"A01", u"H01", u"Abad", u"Ana", u"101", u"W1", {}},
        {u"A02", u"H02", u"Bautista", u"Ben", u"102", u"W1", {}},
        {u"A03", u"H03", u"Cruz", u"Carla", u"101", u"W1", {}},
        {u"A04", u"H04", u"Dizon", u"Dan", u"201", u"W2", {}},
        {u"A05", u"H05", u"Estrada", u"Eva", u"201", u"W2", {}},
        {u"A06", u"H06", u"Flores", u"Fe", u"202", u"W2", {}},
        {u"A07", u"H07", u"Garcia", u"Gil", u"ICU-1", u"ICU", {}},
        {u"A08", u"H08", u"Herrera", u"Hana", u"ICU-2", u"ICU", {}},
        {u"A09", u"H09", u"Ilagan", u"Ian", u"102", u"W1", QDateTime(kDay, QTime(10, 15))},
        {u"A10", u"H10", u"Jimenez", u"Joy", u"ICU-1", u"ICU", QDateTime(kDay, QTime(16, 40))},
    };
    return list;
}

// The same pairs fill the station table and name the expected counts, so a new station used in
// admissions() has to be added here too.
const std::pair<const char16_t *, const char16_t *> kStations[]
    = {{u"W1", u"Ward One"}, {u"W2", u"Ward Two"}, {u"ICU", u"Intensive Care"}};

// Admission numbers end in a digit; these keep the fixture short.
QString idOf(const Admission &a)
{
    // A01 becomes A011, which request() also writes out literally for in-patients.
    return QString::fromUtf16(a.idNum) + u"1"_s;
}

class DailyTemplatesTest : public ReportFixture
{
protected:
    // Two workstations preparing at once need a second connection.
    bool shareable() const override { return true; }

    void SetUp() override
    {
        ReportFixture::SetUp();
        useProgramReports();
        for (const auto &name : {u"frmDaily"_s,
                                 u"frmCensus"_s,
                                 u"frmDateRangeProcedure"_s,
                                 u"frmDateRangeWithID"_s}) {
            forms::unregisterWindow(name);
        }
        reports::registerDailyReportWindows();
        // The table names are built from a stem: "Mammo" gives tbMammoRequest, tbMammoResult and
        // tbMammoResultHistory. The stem is passed separately because it need not equal the
        // revenue ID, which is MM for that section.
        const auto section = [](const QString &revenue, const QString &form, const QString &name,
                                const QString &suffix, const QString &table) {
            testsupport::SectionRow row;
            row.revenueId = revenue;
            row.gtype = 1;
            row.form = form;
            row.sectionName = name;
            row.suffix = suffix;
            row.requestTable = u"tb"_s + table + u"Request"_s;
            row.resultTable = u"tb"_s + table + u"Result"_s;
            row.historyTable = u"tb"_s + table + u"ResultHistory"_s;
            return row;
        };
        testsupport::Fixture(db())
            .hospital(u"T"_s)
            .section(section(u"XR"_s, u"XRAY"_s, u"X-RAY"_s, u"X"_s, u"XR"_s))
            .section(section(u"MM"_s, u"MAMMO"_s, u"MAMMOGRAPHY"_s, u"M"_s, u"Mammo"_s));
        testsupport::MasterFiles files(db());
        files.doctor(u"D1"_s, u"Reyes"_s, u"Jose"_s);
        for (const auto &[id, name] : kStations) {
            db().execute(u"INSERT INTO build_file.tbCoStation (StationID, Station) VALUES (?, ?)"_s,
                         {QString::fromUtf16(id), QString::fromUtf16(name)});
        }
        QSet<QString> rooms;
        for (const auto &a : admissions()) {
            const QString room = QString::fromUtf16(a.room);
            // Several admissions share a room, so each room is added once: 101 comes with A01 and
            // is skipped for A03. The station is taken from the first admission in the room, so
            // the list must give a room the same station throughout.
            if (!rooms.contains(room)) {
                rooms.insert(room);
                files.room(room, u"A"_s, QString::fromUtf16(a.station));
            }
            files.patient({QString::fromUtf16(a.hospNum),
                           QString::fromUtf16(a.last),
                           QString::fromUtf16(a.first)});
            auto visit = testsupport::VisitRow(idOf(a), QString::fromUtf16(a.hospNum))
                             .room(room)
                             .doctor(u"D1"_s);
            // Everyone came in on 6 March, so all ten were in the house when the census day began.
            visit.admDate = QDateTime(kDay.addDays(-3), QTime(9, 0));
            // Patients still in the house get no discharge date at all.
            if (a.discharged.isValid()) {
                visit.with(u"DischargeDate"_s, a.discharged);
            }
            files.admission(visit);
        }
        // A notice cleared by an employee and one still open.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                     u" VALUES ('CLERK1', 'Ramos', 'Rita')"_s);
        // The first notice was cleared at 09:30, before the patient left at 10:15. The second has
        // no clearing time or user although its patient left at 16:40, so a notice can stay open
        // after the discharge.
        db().execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, DischargeNurse,"
                     u" NoticeDate, ClearDate, UserID) VALUES (?, 'XR', 'N1', ?, ?, 'CLERK1'),"
                     u" (?, 'XR', 'N2', ?, NULL, NULL)"_s,
                     {idOf(admissions()[8]),
                      QDateTime(kDay, QTime(8, 0)),
                      QDateTime(kDay, QTime(9, 30)),
                      idOf(admissions()[9]),
                      QDateTime(kDay, QTime(11, 0))});
    }

    // The in-house admissions at the end of the day, per station name.
    QMap<QString, int> expectedCensus() const
    {
        // Gives Ward One 3, Ward Two 3 and Intensive Care 2, eight in all. A station with nobody
        // left in it would have no entry, not a zero.
        QMap<QString, int> counts;
        for (const auto &a : admissions()) {
            if (a.discharged.isValid()) {
                continue;
            }
            for (const auto &[id, name] : kStations) {
                // The views compare the text; comparing the raw pointers would compare addresses.
                if (QStringView(id) == QStringView(a.station)) {
                    ++counts[QString::fromUtf16(name)];
                }
            }
        }
        return counts;
    }

    QString print(const QString &name, const QString &database, const QVariantList &values)
    {
        // An earlier PDF is removed first, so that printed() cannot be satisfied by the previous
        // report.
        QFile::remove(printedPdf());
        ModFunc::LoadAndPrintReport(ReportPath(name), database, values);
        EXPECT_TRUE(printed()) << name.toStdString();
        // Simplifying the blanks lets a phrase be found even when the PDF breaks its line. After a
        // failed print the text is empty, which satisfies every check that something is absent, so
        // the failure noted above is the one that counts.
        return printed() ? printedText().simplified() : QString();
    }

    // Adds one request with fixed patient data. An in-patient gets the number of the first
    // admission, A011, and any other type gets V01A, which is not among the admissions. The
    // description "Exam " plus the number lets a test look for a single request in the print.
    void request(const QString &table,
                 const QString &num,
                 const QString &revenue,
                 const QString &type,
                 const QDateTime &when,
                 const QString &swfin = QString())
    {
        // A table name cannot be bound as a parameter, so it is joined into the statement, and
        // callers pass fixed names only. An empty swfin is stored as NULL.
        db().execute(QString(u"INSERT INTO radiology."_s + table
                         + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, LastName,"
                           u" FirstName, Description, TransDate, RoomID, RequestDoctorName,"
                           u" Status, swfin) VALUES (?, ?, ?, 'H01', ?, 'Abad', 'Ana', ?, ?,"
                           u" '101', 'Dr. Reyes', 'X', ?)"_s),
                     {num,
                      revenue,
                      type,
                      type == u"I" ? u"A011"_s : u"V01A"_s,
                      QString(u"Exam "_s + num),
                      when,
                      swfin.isEmpty() ? QVariant() : QVariant(swfin)});
    }
};

TEST_P(DailyTemplatesTest, CensusByStationAndAlphabetical)
{
    // The procedure must run before the print and on the same connection, or the template finds no
    // rows for the day.
    db().call(u"Patient_Data..sp_adm_censusbystation"_s, {kDay, QString()});
    const QString byStation = print(u"CensusStation.RPT"_s, u"patient_data"_s, {kDay});
    const auto counts = expectedCensus();
    int total = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        EXPECT_TRUE(byStation.contains(u"Station: "_s + it.key()))
            << it.key().toStdString() << "\n" << byStation.toStdString();
        EXPECT_TRUE(
            byStation.contains(u"Patients in %1: %2"_s.arg(it.key(), QString::number(*it))))
            << byStation.toStdString();
        total += *it;
    }
    EXPECT_TRUE(byStation.contains(u"Patients in all stations: "_s + QString::number(total)));
    // Both patients left during the census day, and the census counts those in the house at its
    // end.
    EXPECT_FALSE(byStation.contains(u"Ilagan"_s));
    EXPECT_FALSE(byStation.contains(u"Jimenez"_s));

    db().call(u"Patient_Data..sp_adm_censusallpatient"_s, {kDay, QString()});
    const QString all = print(u"GrandCensus_QOV.RPT"_s, u"Patient_Data"_s, {kDay});
    EXPECT_TRUE(all.contains(u"Patients admitted: "_s + QString::number(total)));
    // Alphabetical: each in-house patient after the one before.
    qsizetype from = 0;
    // Each search starts where the previous name was found, so a name printed too early is not
    // found and indexOf() gives -1.
    for (const auto &a : admissions()) {
        if (a.discharged.isValid()) {
            continue;
        }
        const qsizetype at = all.indexOf(QString::fromUtf16(a.last), from);
        // A found position is at least from, while -1 is never greater than from - 1, so this one
        // check covers both a missing name and a wrong order.
        EXPECT_GT(at, from - 1) << QString::fromUtf16(a.last).toStdString();
        // After a missing name the old position is kept, so the remaining names are still checked
        // in order.
        from = std::max(from, at);
    }
}

// Another day's census on this connection prints nothing of this one, and the
// rows of another connection are not this connection's.
TEST_P(DailyTemplatesTest, CensusRowsBelongToTheDayAndTheConnection)
{
    db().call(u"Patient_Data..sp_adm_censusbystation"_s, {kDay, QString()});
    // Ten admissions less the two discharged.
    EXPECT_EQ(database::preparedCensus(db(), kDay).size(), 8);
    EXPECT_TRUE(database::preparedCensus(db(), kDay.addDays(1)).isEmpty());
    auto other = database().openAnother();
    EXPECT_TRUE(database::preparedCensus(*other, kDay).isEmpty());
    // Preparing another day on the second connection must neither remove nor replace the rows of
    // the first, which still has its eight afterwards.
    other->call(u"Patient_Data..sp_adm_censusbystation"_s, {kDay.addDays(-10), QString()});
    EXPECT_EQ(database::preparedCensus(db(), kDay).size(), 8);
}

TEST_P(DailyTemplatesTest, DischargesAndNotices)
{
    db().call(u"patient_data..sp_Adm_DailyDischarges"_s, {kDay});
    const QString discharges
        = print(u"DailyDischargeList.rpt"_s, u"PATIENT_DATA"_s, {u"03/09/2026"_s, u"Rita Ramos"_s});
    int discharged = 0;
    for (const auto &a : admissions()) {
        if (a.discharged.isValid()) {
            ++discharged;
            EXPECT_TRUE(discharges.contains(QString::fromUtf16(a.last)));
            // The print uses the twelve-hour clock: the discharge at 16:40 is expected as
            // 03/09/2026 04:40 PM.
            EXPECT_TRUE(discharges.contains(a.discharged.toString(u"MM/dd/yyyy hh:mm AP"_s)))
                << discharges.toStdString();
        }
    }
    EXPECT_TRUE(discharges.contains(u"Patients discharged: "_s + QString::number(discharged)))
        << discharges.toStdString();
    // The station appears under its name and not its code ICU; it comes from the second discharged
    // patient.
    EXPECT_TRUE(discharges.contains(u"Intensive Care"_s));
    EXPECT_TRUE(discharges.contains(u"Prepared by Rita Ramos"_s));

    const QString notices
        = print(u"DischargeNoticeMonitoring.rpt"_s, u"BILLING"_s, {u"03/09/2026"_s});
    EXPECT_TRUE(notices.contains(u"Cleared"_s)) << notices.toStdString();
    EXPECT_TRUE(notices.contains(u"Open"_s));
    // The notice stores only the user CLERK1, so the surname has to be looked up from the
    // employee's record.
    EXPECT_TRUE(notices.contains(u"Ramos"_s));
    EXPECT_TRUE(notices.contains(u"Notices: 2"_s));
}

TEST_P(DailyTemplatesTest, DailyCensusGroupedAndUngrouped)
{
    const QDateTime at(kDay, QTime(9, 0));
    // Of these eight requests five count: X1 to X3 and the two of mammography. X4 carries a C in
    // swfin, X5 is an out-patient's and X6 belongs to the day before.
    request(u"tbXRRequest"_s, u"X1"_s, u"XR"_s, u"I"_s, at);
    request(u"tbXRRequest"_s, u"X2"_s, u"XR"_s, u"I"_s, at.addSecs(60));
    request(u"tbXRRequest"_s, u"X3"_s, u"XR"_s, u"I"_s, at.addSecs(120));
    request(u"tbXRRequest"_s, u"X4"_s, u"XR"_s, u"I"_s, at.addSecs(180), u"C"_s);
    request(u"tbXRRequest"_s, u"X5"_s, u"XR"_s, u"O"_s, at.addSecs(240));
    request(u"tbXRRequest"_s, u"X6"_s, u"XR"_s, u"I"_s, at.addDays(-1));
    request(u"tbMammoRequest"_s, u"M1"_s, u"MM"_s, u"I"_s, at.addSecs(300));
    request(u"tbMammoRequest"_s, u"M2"_s, u"MM"_s, u"I"_s, at.addSecs(360));
    // The rows are prepared once and printed twice, since grouping is a matter of the template's
    // last value and not of the procedure.
    db().call(u"RADIOLOGY..spRadio_DailyIn"_s, {u"1"_s, kDay, u"E100"_s});
    const auto values = [](const QString &group) {
        return QVariantList{u"1"_s,
                            u"03/09/2026"_s,
                            u"E100"_s,
                            u"I"_s,
                            u"Test Hospital"_s,
                            u"1 Test Street"_s,
                            group};
    };
    const QString ungrouped = print(u"DailyReportUngroup.rpt"_s, u"RADIOLOGY"_s, values(u"1"_s));
    EXPECT_TRUE(ungrouped.contains(u"Total requests: 5"_s)) << ungrouped.toStdString();
    for (const auto &absent : {u"X4"_s, u"X5"_s, u"X6"_s}) {
        EXPECT_FALSE(ungrouped.contains(u"Exam "_s + absent)) << absent.toStdString();
    }
    const QString grouped = print(u"DailyReportUngroup.rpt"_s, u"RADIOLOGY"_s, values(u"2"_s));
    // The three and two of the sections add up to the same total of five as in the ungrouped
    // print.
    EXPECT_TRUE(grouped.contains(u"Requests of X-RAY: 3"_s)) << grouped.toStdString();
    EXPECT_TRUE(grouped.contains(u"Requests of MAMMOGRAPHY: 2"_s));
    EXPECT_TRUE(grouped.contains(u"Total requests: 5"_s));
}

// The census names a request's result as the worklist's legend does: a result
// printed, or e-mailed, is released, not merely verified.
TEST_P(DailyTemplatesTest, TheRoadsSmallStumblesTheCensusSaysReleasedAsTheWorklistDoes)
{
    const QDateTime at(kDay, QTime(9, 0));
    struct Case
    {
        const char16_t *num;
        const char16_t *status; // the request's
        bool verified;
        const char16_t *released; // the result's flag; null: no result row
        const char16_t *shown;
    };
    // The first three share the status V, so only the released flag separates them: 1 and 2 both
    // give Released, and no flag leaves Verified. A result row without a verifying date is a
    // Draft, and a request without a result row is Pending.
    const Case cases[] = {
        {u"X1", u"V", true, u"1", u"Released"},
        {u"X2", u"V", true, u"2", u"Released"},
        {u"X3", u"V", true, u"", u"Verified"},
        {u"X4", u"Y", false, u"", u"Draft"},
        {u"X5", u"X", false, nullptr, u"Pending"},
    };
    int minute = 0;
    for (const Case &c : cases) {
        const QString num = QString::fromUtf16(c.num);
        request(u"tbXRRequest"_s, num, u"XR"_s, u"I"_s, at.addSecs(60 * minute++));
        // request() always writes the status X, so the status of the case is set afterwards.
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = ? WHERE RequestNum = ?"_s,
                     {QString::fromUtf16(c.status), num});
        // A null pointer means no result row, while an empty text means a row whose flag is NULL;
        // the two must not be confused.
        if (c.released) {
            const QString flag = QString::fromUtf16(c.released);
            db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, Status,"
                         u" VerifyDate, isReleased) VALUES (?, 'XR', ?, ?, ?)"_s,
                         {num,
                          QString::fromUtf16(c.status),
                          c.verified ? QVariant(at.addSecs(3600)) : QVariant(),
                          flag.isEmpty() ? QVariant() : QVariant(flag)});
        }
    }
    // All requests and results have to be in place by now, because the procedure writes the
    // finished wording into the census table, and the checks below read it from there and not from
    // a PDF.
    db().call(u"RADIOLOGY..spRadio_DailyIn"_s, {u"1"_s, kDay, u"E100"_s});
    for (const Case &c : cases) {
        const QString num = QString::fromUtf16(c.num);
        SCOPED_TRACE(num.toStdString());
        EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbRadioDailyCensus"
                              u" WHERE RequestNum = ?"_s,
                              {num})
                      .toText(),
                  QString::fromUtf16(c.shown));
    }
}

RIS_INSTANTIATE_DB_TEST(DailyTemplatesTest);

} // namespace
} // namespace reportdata
