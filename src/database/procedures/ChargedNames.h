// The name a charged exam line is printed under on the reports and documents
// of past charges: the description its request stored when the exam was
// charged, whatever the price list or the exam master call the exam since. A
// line whose request stored none, or that has no request, is named by the
// section's price list, else its exam master, else the description another
// request of the item stored, else its code.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <utility>

namespace db {
class Connection;
class Row;
} // namespace db

namespace database {

// Runs `select` followed by " IN (...)" over the values, a few hundred at a
// time, and hands each row to `take`.
void selectIn(db::Connection &c,
              const QString &select,
              const QSet<QString> &values,
              const std::function<void(const db::Row &)> &take);

// Reads the requests of those numbers, section by section: `select` (a
// SELECT list with RequestNum, ending in "FROM ") from each section's own
// table, whose key serves the numbers (the all-sections view would probe every
// section's table for each number), and what is not found there (a section
// without a table of its own, a request kept under another section) from the
// view. Hands each row to `take`.
void selectRequests(db::Connection &c,
                    const QString &select,
                    const QHash<QString, QSet<QString>> &bySection,
                    const std::function<void(const db::Row &)> &take);

class ChargedNames
{
public:
    explicit ChargedNames(db::Connection &c);

    // Notes a request whose line will be named: the requests noted are read
    // at once, each section's from its own table, when a name is first asked.
    void want(const QString &revenueId, const QString &requestNum);

    // The name of the section's exam line of that request and item. `stored`,
    // the description already read from the request, spares reading it again.
    QString of(const QString &revenueId,
               const QString &requestNum,
               const QString &itemId,
               const QString &stored = {});

    // The name of a paid cash-assessment line: the description of the request
    // that served it (charged under its receipt or its assessment number, the
    // same item and section), else as of() names a line without a request.
    QString ofAssessment(const QString &revenueId,
                         const QString &assessmentNum,
                         const QString &orNumber,
                         const QString &itemId);

private:
    struct Stored
    {
        QString itemId;
        QString description;
    };
    void readWanted();
    void take(const db::Row &r);
    QString current(const QString &revenueId, const QString &itemId);

    db::Connection &m_c;
    QHash<QString, QSet<QString>> m_wanted;              // request numbers by section
    QHash<std::pair<QString, QString>, Stored> m_stored; // by section and request
    QSet<std::pair<QString, QString>> m_read;
    QHash<std::pair<QString, QString>, QString> m_current; // by section and item
    QHash<QString, QString> m_assessed;                    // by assessment line
};

} // namespace database
