// The report data fixture's films, supplies and turn-around records, written
// over ReportData: the X-ray requests' films used, wasted (with the cause) and
// released in three sizes, with films outside the range, on a cancelled
// request and in another section; stock items issued to the sections'
// requests through the stock card (one returned in part, one issued by a
// pharmacy line naming the section, one after the range, one to a CT
// request); the inventory and cath-lab consignment lists; the X-ray exams'
// turn-around targets (one active, one inactive, one exam without) and a
// procedure time.
//
// As with ReportData, each record is kept plainly so a test recomputes what a
// template must print from the fixture's definition.
#pragma once

#include "support/ReportDataFixture.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

namespace db {
class Connection;
}

namespace testsupport {

// The films of one request of one size.
struct ReportFilm
{
    QString requestNum;
    int size = 0; // 1 to 8
    int used = 0;
    int wasted = 0;
    QString cause;  // of the wastage (the request's)
    bool released = false; // the request's films went to the patient
};

struct ReportStockItem
{
    QString itemId;
    QString name;
    bool consigned = false;    // on the department's consignment list
    QString cathSupplier;      // on the cath-lab list when not empty (as typed)
    QString cathListedBy;      // the employee who listed it there
};

// One stock-card line: an issue, or a return (negative quantity and amount).
struct ReportStockLine
{
    QString itemId;
    QString revenueId; // the section whose request it went to
    QString requestNum; // the exam request whose slip it was charged on
    double quantity = 0;
    double amount = 0;
    QDateTime when;
    bool namesSection = false; // a pharmacy line naming the section, no request line
};

// An exam's turn-around target.
struct ReportTarget
{
    QString revenueId;
    QString itemId;
    int inMinutes = 0;  // the complicated case
    int outMinutes = 0; // the uncomplicated case
    bool active = true;
};

class ReportSupplies
{
public:
    ReportSupplies(db::Connection &c, const ReportData &data);

    const QList<ReportFilm> &films() const { return m_films; }
    const QList<ReportStockItem> &items() const { return m_items; }
    const QList<ReportStockLine> &stockLines() const { return m_lines; }
    const QList<ReportTarget> &targets() const { return m_targets; }
    // The request's procedure time; invalid when none was recorded.
    QDateTime procedureDone(const QString &requestNum) const;
    const ReportStockItem &item(const QString &itemId) const;

    // The film size names of the films windows' general layout.
    static QString sizeName(int size);

private:
    QList<ReportFilm> m_films;
    QList<ReportStockItem> m_items;
    QList<ReportStockLine> m_lines;
    QList<ReportTarget> m_targets;
    QList<std::pair<QString, QDateTime>> m_procedures;
};

} // namespace testsupport
