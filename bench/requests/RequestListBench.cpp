// The request list on a big embedded database: how fast `risdb generate` writes
// requests, and the reads the worklist makes through the request list (one day,
// one hospital number, a name prefix), each beside the same read straight from
// one section's request and result tables.
//
//   bench_requests [--benchmark_filter=...]
//
// RIS_BENCH_REQUESTS sets the size of the database the reads run on (default
// 1000000); it is generated once into a temporary folder, which takes minutes.
// With RIS_BENCH_PG naming a PostgreSQL server (postgresql://user@host:port/db,
// whose user may create databases) every database is a new one on that server
// instead. RIS_BENCH_LOCATION names a database made before (`risdb generate
// LOCATION --requests 1000000 --days 30`) for the reads
// to run on, so one database serves runs before and after a change; its newest
// day stands for the generated one's.
#include "database/Schema.h"
#include "database/generate/RequestGenerator.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kLastDay(2026, 3, 9);
constexpr int kDays = 30;

struct Section
{
    const char16_t *revenueID, *form, *name, *request, *result;
    int gtype;
};
const Section kSections[] = {
    {u"XR", u"XRAY", u"X-RAY", u"tbXRRequest", u"tbXRResult", 1},
    {u"CT", u"CTSCAN", u"CT SCAN", u"tbCTRequest", u"tbCTResult", 2},
    {u"US", u"ULTRA", u"ULTRASOUND", u"tbULRequest", u"tbULResult", 3},
    {u"MR", u"MRI", u"MRI", u"tbMRIRequest", u"tbMRIResult", 4},
    {u"MM", u"MAMMO", u"MAMMOGRAPHY", u"tbMammoRequest", u"tbMammoResult", 5},
    {u"OB", u"OBULTRA", u"OB ULTRASOUND", u"tbOBULRequest", u"tbOBULResult", 6},
    {u"NU", u"NUCLEAR", u"NUCLEAR MEDICINE", u"tbNUCRequest", u"tbNUCResult", 7},
};

// A new, empty database: a file folder, or a database of its own on the server.
std::unique_ptr<db::Connection> emptyDatabase(const QString &folder)
{
    const QString server = qEnvironmentVariable("RIS_BENCH_PG");
    if (server.isEmpty()) {
        return db::Connection::create(u"sqlite:"_s + folder);
    }
    static int made = 0;
    const QString name = u"risbench_"_s + QString::number(QCoreApplication::applicationPid()) + u'_'
                         + QString::number(++made);
    db::Connection::open(server)->execute(u"CREATE DATABASE "_s + name);
    const qsizetype slash = server.lastIndexOf(u'/');
    return db::Connection::open(server.left(slash + 1) + name);
}

std::unique_ptr<db::Connection> newDatabase(const QString &folder)
{
    auto c = emptyDatabase(folder);
    db::Transaction tx(*c);
    database::createSchema(*c);
    for (const auto &s : kSections) {
        c->execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Form,"
                   u" SectionName, RequestTableName, resultTableName, Active)"
                   u" VALUES (?, ?, ?, ?, ?, ?, '1')"_s,
                   {QString::fromUtf16(s.revenueID),
                    s.gtype,
                    QString::fromUtf16(s.form),
                    QString::fromUtf16(s.name),
                    QString::fromUtf16(s.request),
                    QString::fromUtf16(s.result)});
    }
    tx.commit();
    return c;
}

void generate(db::Connection &c)
{
    const qint64 n = qEnvironmentVariableIsSet("RIS_BENCH_REQUESTS")
                         ? qEnvironmentVariable("RIS_BENCH_REQUESTS").toLongLong()
                         : 1000000;
    QTextStream(stderr) << "Generating " << n << " requests for the reads...\n";
    database::GenerateOptions o;
    o.requests = n;
    o.days = kDays;
    o.lastDay = kLastDay;
    database::generateRequests(c, o);
}

// The big database of the reads, made at first use.
struct BigDatabase
{
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> generated;
    db::Connection *c = nullptr;
    QString someHospNum;
    QDate lastDay; // the newest requests' day
};

BigDatabase &big()
{
    static BigDatabase *d = [] {
        auto *b = new BigDatabase;
        if (bench::generatedHospitalNamed()) {
            b->c = &bench::generatedHospital();
        } else {
            b->generated = newDatabase(b->folder.path() + u"/ris"_s);
            b->c = b->generated.get();
            generate(*b->c);
        }
        b->lastDay = bench::newestRequestDay(*b->c);
        b->someHospNum = b->c->scalar(u"SELECT HospNum FROM radiology.tbXRRequest"
                                      u" ORDER BY RequestNum LIMIT 1"_s)
                             .toText();
        return b;
    }();
    return *d;
}

void BM_Generate(benchmark::State &state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        auto c = newDatabase(folder.path() + u"/ris"_s);
        state.ResumeTiming();
        database::GenerateOptions o;
        o.requests = state.range(0);
        o.days = kDays;
        o.lastDay = kLastDay;
        rows += database::generateRequests(*c, o).requests;
    }
    state.counters["requests_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Generate)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worklist's columns of a request.
const QString kColumns = u"A.RequestNum, A.RevenueID, A.HospNum, A.IdNum, A.LastName,"
                         u" A.FirstName, A.MiddleName, A.ItemID, A.Description, A.TransDate,"
                         u" A.Status, A.swfin, A.RefNum"_s;
// The same read straight from the X-ray tables.
const QString kTableFrom = u" R.VerifyDate, R.isReleased FROM radiology.tbXRRequest A"
                           u" LEFT JOIN radiology.tbXRResult R ON R.RequestNum = A.RequestNum"_s;
const QString kViewFrom = u" A.VerifyDate, A.isReleased FROM radiology.tbRadiologyRequests A"_s;

enum Read { kDay = 0, kHospNum = 1, kNamePrefix = 2 };
enum From { kViewAllSections = 0, kViewOneSection = 1, kSectionTable = 2 };

void BM_Read(benchmark::State &state)
{
    auto &d = big();
    const auto read = Read(state.range(0));
    const auto from = From(state.range(1));
    QString where;
    QVariantList args;
    switch (read) {
    case kDay:
        where = u" WHERE A.TransDate >= ? AND A.TransDate < ?"_s;
        args = {QDateTime(d.lastDay.addDays(-3), QTime(0, 0)),
                QDateTime(d.lastDay.addDays(-2), QTime(0, 0))};
        break;
    case kHospNum:
        where = u" WHERE A.HospNum = ?"_s;
        args = {d.someHospNum};
        break;
    case kNamePrefix:
        // A typed prefix: the range finds it in the index, LIKE keeps the exact rule.
        where
            = u" WHERE UPPER(A.LastName) >= ? AND UPPER(A.LastName) < ?"
              u" AND UPPER(A.LastName) LIKE ? ESCAPE '!' AND UPPER(A.FirstName) LIKE ? ESCAPE '!'"_s;
        args = {u"VILLA"_s, u"VILLB"_s, u"VILLA%"_s, u"MA%"_s};
        break;
    }
    QString sql
        = u"SELECT "_s + kColumns + u',' + (from == kSectionTable ? kTableFrom : kViewFrom) + where;
    if (from == kViewOneSection) {
        sql += u" AND A.RevenueID = 'XR'"_s;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows += d.c->select(sql, args).size();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Read)
    ->ArgsProduct({{kDay, kHospNum, kNamePrefix},
                   {kViewAllSections, kViewOneSection, kSectionTable}})
    ->ArgNames({"read", "from"})
    ->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.setUp = database::registerProcedures};
