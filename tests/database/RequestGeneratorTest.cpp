// The generator of made-up requests: how many rows of each kind it writes, where,
// and that the sections go on numbering after them.
#include "database/generate/RequestGenerator.h"

#include "database/generate/BulkLoad.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RequestGeneratorTest : public testsupport::DbTest
{
protected:
    // The index names and definitions of the tables, as the engine lists them.
    QStringList indexesOf(const QStringList &tables) { return indexesOf(db(), tables); }
    static QStringList indexesOf(db::Connection &c, const QStringList &tables)
    {
        QStringList out;
        for (const QString &table : tables) {
            const qsizetype dot = table.indexOf(u'.');
            const QString database = table.left(dot);
            const QString name = table.mid(dot + 1);
            const db::Rows rows
                = c.engine() == db::Engine::Sqlite
                      ? c.select(u"SELECT name, sql FROM "_s + database
                                     + u".sqlite_master WHERE type = 'index'"
                                       u" AND tbl_name = ? ORDER BY name"_s,
                                 {name})
                      : c.select(u"SELECT indexname, indexdef FROM pg_indexes"
                                 u" WHERE schemaname = ? AND tablename = ? ORDER BY indexname"_s,
                                 {database, name.toLower()});
            for (const auto &r : rows) {
                out << r[0].toText() + u": "_s + r[1].toText();
            }
        }
        return out;
    }

    // The number of rows in each of the tables, one "table: n" each.
    static QStringList rowCounts(db::Connection &c, const QStringList &tables)
    {
        QStringList out;
        for (const QString &table : tables) {
            out << table + u": "_s + c.scalar(u"SELECT COUNT(*) FROM "_s + table).toText();
        }
        return out;
    }
};

// The tables a generate fills, for a database whose one section is X-ray.
const QStringList kFilledTables = {u"radiology.tbXRRequest"_s,
                                   u"radiology.tbXRResult"_s,
                                   u"billing.tbBillOPDailyOut"_s,
                                   u"billing.tbBillDailyBill"_s,
                                   u"billing.tbCashAssessment"_s,
                                   u"station.tbNurseCommunicationFile"_s,
                                   u"patient_data.tbMaster"_s,
                                   u"patient_data.tbOutPatient"_s,
                                   u"patient_data.tbPatient"_s,
                                   u"radiology.tbRadioDiscounts"_s,
                                   u"billing.tbBillPayment"_s,
                                   u"radiology.tbRadioRequestFilms"_s};

TEST_P(RequestGeneratorTest, FillsTheSectionsOverTheDaysWithResultsOfTheReadOnes)
{
    testsupport::Fixture(db())
        .standardSection(u"XRAY"_s)
        .standardSection(u"CTSCAN"_s)
        .standardSection(u"ULTRA"_s);
    // A section whose tables are missing is passed over.
    db().execute(
        u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, RequestTableName,"
        u" resultTableName, Active) VALUES ('ZZ', 9, 'tbNoSuchRequest', 'tbNoSuch', '1')"_s);
    db().execute(
        u"INSERT INTO radiology.tbRadioRequestNum (RevenueID, NextNum) VALUES ('CT', 50)"_s);
    qint64 lastProgress = 0;
    database::GenerateOptions o;
    o.requests = 1001;
    o.days = 7;
    o.lastDay = QDate(2026, 3, 9);
    o.progress = [&](qint64 done, qint64 total) {
        EXPECT_GT(done, lastProgress);
        EXPECT_EQ(total, 1001);
        lastProgress = done;
    };
    const auto summary = database::generateRequests(db(), o);
    EXPECT_EQ(summary.requests, 1001);
    // One patient for every five requests, in the patient master; each request
    // carries its patient's names.
    EXPECT_EQ(summary.patients, 200);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM patient_data.tbMaster"_s).toInt(), 200);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A"
                          u" JOIN patient_data.tbMaster M ON M.HospNum = A.HospNum"
                          u" AND M.LastName = A.LastName AND M.FirstName = A.FirstName"_s)
                  .toInt(),
              1001);
    EXPECT_EQ(lastProgress, 1001);

    const auto bySection = db().select(
        u"SELECT RevenueID, COUNT(*) AS n, MIN(TransDate) AS first, MAX(TransDate) AS last,"
        u" COUNT(DISTINCT RequestNum) AS numbers FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex"
        u" GROUP BY RevenueID ORDER BY RevenueID"_s);
    ASSERT_EQ(bySection.size(), 3);
    for (const auto &r : bySection) {
        SCOPED_TRACE(r[u"RevenueID"_s].toText().toStdString());
        EXPECT_GE(r[u"n"_s].toInt(), 333);
        EXPECT_EQ(r[u"numbers"_s].toInt(), r[u"n"_s].toInt());
        EXPECT_GE(r[u"first"_s].toDateTime(), QDate(2026, 3, 3).startOfDay());
        EXPECT_LT(r[u"last"_s].toDateTime(), QDate(2026, 3, 10).startOfDay());
    }
    // Every status shows, and only read requests have a result.
    QStringList statuses;
    for (const auto &r : db().select(u"SELECT Status, swfin, COUNT(*) AS n, COUNT(VerifyDate) AS"
                                     u" verified, COUNT(ResultDate) AS drafted FROM"
                                     u" (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex GROUP BY Status, swfin"
                                     u" ORDER BY Status"_s)) {
        const QString s = r[u"Status"_s].toText();
        statuses.append(s);
        const qint64 n = r[u"n"_s].toInt();
        EXPECT_GT(n, 0);
        EXPECT_EQ(r[u"drafted"_s].toInt(), s == u"Y"_s || s == u"V"_s ? n : 0) << s.toStdString();
        EXPECT_EQ(r[u"verified"_s].toInt(), s == u"V"_s ? n : 0) << s.toStdString();
        EXPECT_EQ(r[u"swfin"_s].toText(), s == u"R"_s ? u"C"_s : u""_s);
    }
    EXPECT_EQ(statuses, (QStringList{u"R"_s, u"V"_s, u"X"_s, u"Y"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyResults"_s).toInt(),
              summary.results);

    // Every patient is registered as an out-patient, some admitted too; each
    // request is on a visit of its own patient, in-patients' on the admission.
    const int registered = db().scalar(u"SELECT COUNT(*) FROM patient_data.tbOutPatient"_s).toInt();
    const int admitted = db().scalar(u"SELECT COUNT(*) FROM patient_data.tbPatient"_s).toInt();
    EXPECT_EQ(registered, 200);
    EXPECT_GT(admitted, 40);
    EXPECT_LT(admitted, 120);
    EXPECT_EQ(summary.visits, registered + admitted);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A JOIN"
                          u" (SELECT IDNum, HospNum, 'O' AS Kind FROM patient_data.tbOutPatient"
                          u" UNION ALL SELECT IDNum, HospNum, 'I' FROM patient_data.tbPatient) V"
                          u" ON V.IDNum = A.IdNum AND V.HospNum = A.HospNum"
                          u" AND V.Kind = A.PatientType"_s)
                  .toInt(),
              1001);

    // One exam charge per request on the daily bill of its kind, cancelled with
    // a cancelled request; reader's fees only on the slips of read requests.
    for (const auto &[table, kind] : {std::pair{u"billing.tbBillOPDailyOut"_s, u"O"_s},
                                      std::pair{u"billing.tbBillDailyBill"_s, u"I"_s}}) {
        SCOPED_TRACE(table.toStdString());
        const auto r = db().first(
            u"SELECT COUNT(*) AS n, COUNT(C.RecordStatus) AS cancelled,"
            u" SUM(CASE WHEN COALESCE(A.swfin, '') = 'C' THEN 1 ELSE 0 END) AS requestsCancelled"
            u" FROM "_s
                + table
                + u" C JOIN (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A ON A.RequestNum = C.RequestNum"
                  u" AND A.IdNum = C.IDNum AND A.ItemID = C.ItemID AND A.Amount = C.Amount"
                  u" WHERE C.ChargeKind = 'E' AND A.PatientType = ?"_s,
            {kind});
        EXPECT_EQ((*r)[u"n"_s].toInt(),
                  db().scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex"
                              u" WHERE PatientType = ?"_s,
                              {kind})
                      .toInt());
        EXPECT_EQ((*r)[u"cancelled"_s].toInt(), (*r)[u"requestsCancelled"_s].toInt());
        EXPECT_GT((*r)[u"cancelled"_s].toInt(), 0);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM "_s + table
                              + u" F WHERE F.ChargeKind = 'D' AND NOT EXISTS (SELECT 1"
                                u" FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A WHERE A.RefNum ="
                                u" F.RefNum AND A.Status IN ('Y', 'V'))"_s)
                      .toInt(),
                  0);
    }
    const int feeLines = db().scalar(u"SELECT (SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                                     u" WHERE ChargeKind = 'D') + (SELECT COUNT(*) FROM"
                                     u" billing.tbBillDailyBill WHERE ChargeKind = 'D')"_s)
                             .toInt();
    EXPECT_GT(feeLines, 0);
    EXPECT_EQ(summary.charges, 1001 + feeLines);

    // Each out-patient request was assessed first, in its section, on the
    // patient's visit: paid under the request's slip, or revoked with a
    // cancelled request.
    const auto outRequests = [this](const char *cancelled) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex WHERE PatientType = 'O'"
                    u" AND COALESCE(swfin, '') "_s
                    + QString::fromUtf8(cancelled) + u" 'C'"_s)
            .toInt();
    };
    const int standing = outRequests("<>");
    const int cancelled = outRequests("=");
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment S"
                          u" JOIN (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A ON A.RefNum = S.ORNumber"
                          u" AND A.IdNum = S.IdNum AND A.HospNum = S.HospNum"
                          u" AND A.ItemID = S.ItemID AND A.RevenueID = S.SectionID"
                          u" AND A.Amount = S.Amount"
                          u" WHERE A.PatientType = 'O' AND S.RecordStatus = '1'"_s)
                  .toInt(),
              standing);
    EXPECT_GT(cancelled, 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                          u" WHERE RecordStatus = 'R' AND ORNumber IS NULL"_s)
                  .toInt(),
              cancelled);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"_s).toInt(),
              standing + cancelled);
    EXPECT_EQ(summary.assessments, standing + cancelled);

    // Ward requests: the taken-over ones name their in-patient request; those
    // still pending are the newest day's.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A"
                          u" JOIN station.tbNurseCommunicationFile N"
                          u" ON N.RequestNum = A.WardRequestNum AND N.IDNum = A.IdNum"
                          u" AND N.ItemID = A.ItemID AND N.RecordStatus = 'R'"
                          u" WHERE A.PatientType = 'I'"_s)
                  .toInt(),
              db().scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile"
                          u" WHERE RecordStatus = 'R'"_s)
                  .toInt());
    const auto pending = db().first(u"SELECT COUNT(*) AS n, MIN(RequestDate) AS first"
                                    u" FROM station.tbNurseCommunicationFile"
                                    u" WHERE RecordStatus IS NULL"_s);
    if ((*pending)[u"n"_s].toInt() > 0) {
        EXPECT_GE((*pending)[u"first"_s].toDateTime(), QDate(2026, 3, 9).startOfDay());
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile"_s).toInt(),
              summary.wardRequests);
    EXPECT_GT(summary.wardRequests, 0);

    // The counters go on after the generated numbers: the exams' CT numbers 50
    // to 383, following the counter, then the readers' fees' requests.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbCTRequest WHERE issupply = '0'"
                          u" AND RequestNum IN ('CT49', 'CT50', 'CT383', 'CT384')"_s)
                  .toInt(),
              2);
    const auto feeRequests = [&](const QString &table) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM radiology."_s + table
                    + u" WHERE issupply = '1' AND LineDepartment = 'MD'"_s)
            .toInt();
    };
    EXPECT_GT(feeRequests(u"tbCTRequest"_s), 0);
    EXPECT_EQ(database::takeRequestNumber(db(), u"CT"_s),
              u"CT"_s + QString::number(384 + feeRequests(u"tbCTRequest"_s)));
    EXPECT_EQ(database::takeRequestNumber(db(), u"XR"_s),
              u"XR"_s + QString::number(335 + feeRequests(u"tbXRRequest"_s)));
}

// Each request's slip as a department bills it: supplies, discounts, receipts
// at the cashier, payments on admissions' accounts and film records, in the
// shares the generator promises, and none on a cancelled request.
TEST_P(RequestGeneratorTest, SlipsCarrySuppliesDiscountsPaymentsAndFilms)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    database::GenerateOptions o;
    o.requests = 2000;
    o.days = 10;
    o.lastDay = QDate(2026, 3, 9);
    const auto summary = database::generateRequests(db(), o);
    const auto count = [&](const QString &sql) { return db().scalar(sql).toInt(); };
    const int requests = 2000;
    const int open = count(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex"
                           u" WHERE COALESCE(swfin, '') <> 'C'"_s);
    const int outOpen = count(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex"
                              u" WHERE COALESCE(swfin, '') <> 'C' AND PatientType = 'O'"_s);
    const int inOpen = open - outOpen;

    // Supplies: about one request in four, issued on its own slip.
    const QString supplies = u"SELECT COUNT(*) FROM inventory.tbInvStockCard S"
                             u" WHERE S.EntryKind = 'I'"_s;
    EXPECT_EQ(count(supplies), summary.supplies);
    EXPECT_GT(summary.supplies, requests * 18 / 100);
    EXPECT_LT(summary.supplies, requests * 32 / 100);
    EXPECT_EQ(count(supplies + u" AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A"
                               u" WHERE A.RequestNum = S.RequestNum AND A.RefNum = S.RefNum)"_s),
              0);

    // Discounts: one open slip in ten not paid at the cashier, a fifth of
    // its exam, kept with the exam's line.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioDiscounts"_s), summary.discounts);
    EXPECT_GT(summary.discounts, (open - summary.receipts) * 6 / 100);
    EXPECT_LT(summary.discounts, (open - summary.receipts) * 14 / 100);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioDiscounts D"
                    u" JOIN (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A ON A.RefNum = D.RefNum"
                    u" AND A.IdNum = D.IdNum AND COALESCE(A.swfin, '') <> 'C'"
                    u" AND D.Amount * 5 = A.Amount"_s),
              summary.discounts);

    // Receipts: most open out-patient exams, never an in-patient's or a
    // cancelled one; a supply on a paid slip is paid with it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut C"
                    u" WHERE C.ChargeKind = 'E' AND C.ORNumber IS NOT NULL"
                    u" AND C.RecordStatus IS NULL"_s),
              summary.receipts);
    EXPECT_GT(summary.receipts, outOpen * 75 / 100);
    EXPECT_LT(summary.receipts, outOpen * 95 / 100);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbBillDailyBill WHERE ORNumber IS NOT NULL"_s)
                  + count(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                          u" WHERE ORNumber IS NOT NULL AND RecordStatus IS NOT NULL"_s),
              0);

    // Payments on admissions' accounts: about a third of the open in-patient
    // exams, each on its admission and section, the whole exam or half.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbBillPayment P"
                    u" JOIN (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A ON 'OR' || A.RefNum = P.ORNumber"
                    u" AND A.IdNum = P.IDNum AND A.RevenueID = P.RevenueID"
                    u" AND A.PatientType = 'I' AND COALESCE(A.swfin, '') <> 'C'"
                    u" AND (P.Amount = A.Amount OR P.Amount * 2 = A.Amount)"
                    u" AND P.PaymentDate > A.TransDate"_s),
              summary.payments);
    EXPECT_GT(summary.payments, inOpen * 25 / 100);
    EXPECT_LT(summary.payments, inOpen * 45 / 100);

    // Films: one record for each done exam, none for a pending or cancelled one;
    // films handed over only with a released result.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioRequestFilms"_s), summary.films);
    EXPECT_EQ(summary.films,
              count(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') Ex"
                    u" WHERE Status IN ('Y', 'V') AND COALESCE(swfin, '') <> 'C'"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioRequestFilms F"
                    u" JOIN radiology.tbRadiologyRevenues S ON S.Gtype = F.GType"
                    u" JOIN (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A ON A.RequestNum = F.RequestNum"
                    u" AND A.RevenueID = S.RevenueID AND A.ItemID = F.ExamCode"
                    u" AND (F.FilmResult = '0' OR A.isReleased = '1')"_s),
              summary.films);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM radiology.tbRadioRequestFilms"
                    u" WHERE FilmWaste1 = '1'"_s),
              0);
}

// Admissions as a ward has them: admitted on some day of the range, home after
// a stay of days (discharge and billing dates), only those whose stay reaches
// the newest day still in; every in-patient exam lies within its stay.
TEST_P(RequestGeneratorTest, AdmissionsEndAfterAStayAndInPatientExamsFallWithinIt)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s);
    database::GenerateOptions o;
    o.requests = 3000;
    o.days = 60;
    o.lastDay = QDate(2026, 3, 9);
    const auto summary = database::generateRequests(db(), o);
    const QDateTime firstDay = o.lastDay.addDays(-59).startOfDay();
    const QDateTime newestDay = o.lastDay.startOfDay();
    int admitted = 0;
    int stillIn = 0;
    for (const auto &r : db().select(u"SELECT IDNum, AdmDate, DischargeDate, BillingDate"
                                     u" FROM patient_data.tbPatient"_s)) {
        SCOPED_TRACE(r[u"IDNum"_s].toText().toStdString());
        ++admitted;
        const QDateTime in = r[u"AdmDate"_s].toDateTime();
        EXPECT_GE(in, firstDay);
        EXPECT_LT(in, newestDay.addDays(1));
        if (r[u"DischargeDate"_s].isNull()) {
            ++stillIn;
            EXPECT_TRUE(r[u"BillingDate"_s].isNull());
            // No stay is longer than four weeks.
            EXPECT_GE(in, newestDay.addDays(-28));
            continue;
        }
        const QDateTime out = r[u"DischargeDate"_s].toDateTime();
        EXPECT_EQ(r[u"BillingDate"_s].toDateTime(), out);
        EXPECT_GE(in.date().daysTo(out.date()), 1);
        EXPECT_LE(in.date().daysTo(out.date()), 28);
        EXPECT_LT(out, newestDay);
    }
    EXPECT_EQ(summary.discharges, admitted - stillIn);
    // A stay of a few days in sixty: about one admission in ten is still in.
    EXPECT_GT(stillIn, 0);
    EXPECT_LT(stillIn, admitted / 4);
    const auto inPatientExams = [&](const QString &condition) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM (SELECT * FROM radiology.tbRadiologyRequests WHERE issupply = '0') A"
                    u" JOIN patient_data.tbPatient P ON P.IDNum = A.IdNum"
                    u" WHERE A.PatientType = 'I'"_s
                    + condition)
            .toInt();
    };
    const int inPatient = inPatientExams(QString());
    EXPECT_GT(inPatient, 3000 / 5);
    EXPECT_EQ(inPatientExams(u" AND A.TransDate > P.AdmDate"
                             u" AND (P.DischargeDate IS NULL OR A.TransDate < P.DischargeDate)"_s),
              inPatient);
    // The wards' pending requests are those of patients still in.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile N"
                          u" JOIN patient_data.tbPatient P ON P.IDNum = N.IDNum"
                          u" WHERE N.RecordStatus IS NULL AND P.DischargeDate IS NOT NULL"_s)
                  .toInt(),
              0);
}

// The load drops the filled tables' non-unique indexes and builds them again at
// the end; unique ones stay all along; a load that fails half way takes its
// rows and the drop back with it.
TEST_P(RequestGeneratorTest, IndexesComeBackAfterTheLoad)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s);
    const QStringList tables
        = {u"radiology.tbXRRequest"_s, u"billing.tbBillOPDailyOut"_s, u"patient_data.tbMaster"_s};
    const QStringList before = indexesOf(tables);
    ASSERT_GT(before.size(), 5);
    database::GenerateOptions o;
    o.requests = 40;
    o.lastDay = QDate(2026, 3, 9);
    database::generateRequests(db(), o);
    EXPECT_EQ(indexesOf(tables), before);

    const auto unique = [](const QStringList &indexes) {
        QStringList out;
        for (const QString &i : indexes) {
            if (i.contains(u"UNIQUE"_s, Qt::CaseInsensitive) || i.endsWith(u": "_s)) {
                out << i;
            }
        }
        return out;
    };
    try {
        database::BulkLoad load(db(), tables);
        const QStringList during = indexesOf(tables);
        EXPECT_LT(during.size(), before.size());
        EXPECT_EQ(unique(during), unique(before));
        // A duplicate of a kept unique index is still refused.
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID)"
                     u" SELECT RequestNum, RevenueID FROM radiology.tbXRRequest LIMIT 1"_s);
        ADD_FAILURE() << "a duplicate request number went in";
    } catch (const db::Error &) {
    }
    EXPECT_EQ(indexesOf(tables), before);
}

// A generate that fails once its rows are in, before the indexes are built
// again, leaves every index of the filled tables and none of its rows.
TEST_P(RequestGeneratorTest, AFailedGenerateLeavesTheTablesAsTheyWere)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s);
    database::GenerateOptions o;
    o.requests = 30;
    o.lastDay = QDate(2026, 3, 9);
    database::generateRequests(db(), o); // rows of an earlier run stay
    const QStringList indexes = indexesOf(kFilledTables);
    const QStringList counts = rowCounts(db(), kFilledTables);
    ASSERT_GT(indexes.size(), 10);
    o.progress = [](qint64, qint64) { throw db::Error(-1, u"generate"_s, u"The disk is full."_s); };
    EXPECT_THROW(database::generateRequests(db(), o), db::Error);
    EXPECT_EQ(indexesOf(kFilledTables), indexes);
    EXPECT_EQ(rowCounts(db(), kFilledTables), counts);
    // The database is fit for the next run.
    o.progress = nullptr;
    EXPECT_EQ(database::generateRequests(db(), o).requests, 30);
    EXPECT_EQ(indexesOf(kFilledTables), indexes);
}

// The process killed in the middle of a load, after its first report of
// progress: the next connection finds every index of the filled tables and
// none of the killed run's rows.
TEST_P(RequestGeneratorTest, AKilledGenerateLeavesTheTablesAsTheyWere)
{
    const QString location = sharedLocation();
    auto c = db::Connection::open(location);
    testsupport::Fixture(*c).standardSection(u"XRAY"_s);
    const QStringList indexes = indexesOf(*c, kFilledTables);
    const QStringList counts = rowCounts(*c, kFilledTables);
    ASSERT_GT(indexes.size(), 10);
    c.reset();

    QProcess risdb;
    risdb.setProcessChannelMode(QProcess::MergedChannels);
    risdb.start(QString::fromUtf8(RISDB_PATH),
                {u"generate"_s, location, u"--requests"_s, u"40000"_s, u"--days"_s, u"5"_s});
    QByteArray said;
    while (!said.contains("of 40000 requests") && risdb.waitForReadyRead(-1)) {
        said += risdb.readAll();
    }
    ASSERT_TRUE(said.contains("of 40000 requests")) << said.toStdString();
    ASSERT_FALSE(said.contains("Generated")) << "the run ended before it was killed";
    risdb.kill();
    risdb.waitForFinished(-1);

    c = db::Connection::open(location);
    EXPECT_EQ(indexesOf(*c, kFilledTables), indexes);
    EXPECT_EQ(rowCounts(*c, kFilledTables), counts);
}

RIS_INSTANTIATE_DB_TEST(RequestGeneratorTest);

} // namespace
