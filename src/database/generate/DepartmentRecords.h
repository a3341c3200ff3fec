// The department's own records of the generated exams: the films each done exam
// used, the stock-card lines of the supplies charged with the exams, the
// procedure times, and the sections' turn-around targets with the stock items
// and consignment lists they are read against.
#pragma once

#include "database/generate/BatchInsert.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace database {

// A supply charged on an exam's slip, as its stock-card line records it.
struct GeneratedSupply
{
    QString revenueId;
    QString requestNum;
    QString hospNum;
    QString idNum;
    QString slip;
    QString itemId;
    QString amount; // of the one unit charged
    QString room;
    QDateTime when;
    bool cancelled = false; // charged with a request later cancelled
};

class DepartmentRecords
{
public:
    // The supplies' item codes, SUP001 to SUP010, as the charge lines name them.
    static QString supplyItem(int n);

    // Notes which of the record tables the database has. Draws from a generator
    // of its own seeded from `seed`, so the requests and charges come out as
    // they would without these records.
    DepartmentRecords(db::Connection &c, quint32 seed);

    // The tables filled row by row, for the bulk load.
    QStringList bulkTables() const;

    // The stock items of the supplies, two of them on the consignment list (one
    // also on the cath-lab list), and the targets of each section's exams (its
    // revenue code followed by "01" to the exam count): most active, about one
    // in ten inactive, the last two exams of a section without one. Rows a
    // database already has stay as they are. Returns the targets written.
    qint64 writeSetUp(const QStringList &revenueIds, int examsPerSection);

    // The films a done exam used of sizes 1 and 2 as its request row keeps them
    // (a count after one blank); null for an exam never done, or a size unused.
    std::pair<QVariant, QVariant> filmsUsed(bool done);

    // The procedure time of a done exam, in about nine exams in ten (the rest
    // were never timed). Returns true when it was recorded.
    bool procedure(const QString &requestNum,
                   int gtype,
                   const QString &hospNum,
                   const QDateTime &started,
                   const QDateTime &ended);

    // The supply's issue on the stock card, and its return when the request
    // was cancelled. Returns the lines written.
    int supply(const GeneratedSupply &s);

    // Writes the rows still held.
    void flush();

private:
    db::Connection &m_c;
    QRandomGenerator m_rng;
    bool m_hasStockCard = false;
    bool m_hasProcedures = false;
    bool m_hasTargets = false;
    bool m_hasConsignment = false;
    std::optional<BatchInsert> m_stockCard;
    std::optional<BatchInsert> m_procedures;
};

} // namespace database
