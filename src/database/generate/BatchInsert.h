// Rows written in bulk by the request generator: collected per table and sent
// in the form each engine takes fastest.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
}

namespace database {

// Collects rows and writes them: on SQLite through one prepared single-row
// INSERT, on PostgreSQL with one multi-row INSERT per kRowsPerStatement. The
// table and column names are the generator's own, never input.
class BatchInsert
{
public:
    BatchInsert(db::Connection &c, const QString &table, const QStringList &columns);

    // Adds a row, its values in the order of the columns; may write.
    void add(const QVariantList &row);
    // Writes the rows still held.
    void flush();

private:
    db::Connection &m_c;
    bool m_sqlite;
    QString m_head;
    QString m_rowMarks;
    QString m_sql;
    int m_preparedRows = 0;
    QList<QVariantList> m_rows;
};

} // namespace database
