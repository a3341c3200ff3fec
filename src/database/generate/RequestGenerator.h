// Fills a database with made-up requests for load tests and benchmarks: patients,
// requests spread over the sections and days, and the results of those read,
// with statuses in the shares a busy department shows.
#pragma once

#include <QDate>

#include <functional>

namespace db {
class Connection;
}

namespace database {

struct GenerateOptions
{
    qint64 requests = 0;
    int days = 30;
    QDate lastDay;       // the newest requests' day; the server's today when invalid
    quint32 seed = 1;    // the same seed gives the same rows
    qint64 patients = 0; // 0: one patient for every five requests
    // Called now and then with the requests written so far; never from another thread.
    std::function<void(qint64 done, qint64 total)> progress;
};

struct GenerateSummary
{
    qint64 requests = 0;
    qint64 results = 0;
    qint64 patients = 0;
};

// Writes the rows in transactions of a few thousand, each whole or absent, into
// the active sections that have a request table. Request numbers are taken from
// the sections' counters in one block per section, so a generated database goes
// on numbering after them. Patients get hospital numbers beginning with "G"
// (never a walk-in's "T"). Throws db::Error when there is no section to fill.
GenerateSummary generateRequests(db::Connection &c, const GenerateOptions &options);

} // namespace database
