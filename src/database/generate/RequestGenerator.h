// Fills a database with made-up requests for load tests and benchmarks: patients
// with their out-patient registrations and admissions, requests spread over the
// sections and days, the results of those read, the charges on the daily bills,
// the out-patients' cash assessments and the wards' requests, with statuses in
// the shares a busy department shows.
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
    qint64 visits = 0;         // out-patient registrations and admissions
    qint64 discharges = 0;     // admissions whose patient went home
    qint64 charges = 0;        // exam and reader's-fee lines on the daily bills
    qint64 wardRequests = 0;   // taken over into requests, and still pending
    qint64 assessments = 0;    // the out-patients' cash assessment lines
    qint64 supplies = 0;       // supplies charged with exams (issued on the stock card)
    qint64 discounts = 0;      // slips with a discount
    qint64 receipts = 0;       // out-patients' exam charges paid at the cashier
    qint64 payments = 0;       // payments received on admissions' accounts
    qint64 films = 0;          // film records of done exams
    qint64 stockCardLines = 0; // supplies issued on the stock card, and their returns
    qint64 procedureTimes = 0; // done exams whose procedure was timed
    qint64 targets = 0;        // turn-around targets of the sections' exams
};

// Writes the rows into the active sections that have a request table, in one
// transaction with the drop of the filled tables' non-unique indexes and their rebuild
// once at the end, over all the rows: a run that fails or is killed leaves no row of it
// and every index as it was (only the block of request numbers it had taken stays
// taken). Every patient has an out-patient registration and about two in five an
// admission on a day of the range; most stay a few days, some weeks, and go home
// (the admission's discharge and billing dates) unless the stay reaches the newest
// day. About a third of the requests are in-patients', each within its patient's
// stay, most of those taken over
// from a ward request. Each request has its exam charge (cancelled with a cancelled
// request) and about two in five read ones the reader's fee; about one in four a
// supply line on its slip, one slip in ten a senior citizen's discount. Most
// out-patients pay their exam at the cashier (the receipt on the charge line);
// about one in three in-patient exams is followed by a payment on the admission's
// account for the section, whole or half. Every done exam of a section has its
// film record (spoiled films now and then, released films for most released
// results); each done exam's films used of the section's first size, some of
// its second too, on the request row, and in nine exams in ten its procedure
// time. Each supply is issued on the stock card, naming its section and
// request, and returned when the request is cancelled; its stock item is
// written where missing, two of them consigned. Every section's exams but the
// last two have a turn-around target (one in ten inactive); a database's own
// items and targets stay. Each out-patient request was assessed for cash first: one assessment
// line, paid under the request's slip, revoked with a cancelled request. The tables
// of discounts, payments and films are filled when the database has them. Request
// numbers are taken
// from the sections' counters in one block per section, so a generated database goes on
// numbering after them. Patients get hospital numbers beginning with "G" (never a
// walk-in's "T"). Throws db::Error when there is no section to fill.
GenerateSummary generateRequests(db::Connection &c, const GenerateOptions &options);

} // namespace database
