/*
 * Compares text boxes with the sizes of their columns, and gives tests of overlong or refused
 * texts the means to set up and compare stored rows. Sizes come from database::columnSizes, looked
 * up by the column's name in lower case.
 */
#include "support/TextLengthRule.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"

#include <gtest/gtest.h>

namespace testsupport {

void expectBoxesTakeTheirColumns(db::Connection &c, const QList<SizedBox> &boxes)
{
    for (const SizedBox &b : boxes) {
        const QString where = b.box->window()->objectName() + u'.' + b.box->objectName()
                              + QStringLiteral(" -> ") + b.database + u'.' + b.table + u'.'
                              + b.column;
        const int size = database::columnSizes(c, b.database, b.table).value(b.column.toLower());
        // An unknown column gives 0, which a box with MaxLength 0 would match below; this check
        // still catches it.
        EXPECT_GT(size, 0) << where.toStdString() << " has no size";
        EXPECT_EQ(b.box->MaxLength(), size) << where.toStdString();
    }
}

QStringList storedRows(db::Connection &c, const QString &select)
{
    QStringList out;
    // Rows keep the select's order, so comparing two readings needs a select with a fixed order.
    for (const db::Row &r : c.select(select)) {
        QStringList fields;
        for (int i = 0; i < r.count(); ++i) {
            fields << r[i].toText();
        }
        out << fields.join(u'|');
    }
    return out;
}

int letColumnHoldLongerText(db::Connection &c,
                            const QString &database,
                            const QString &table,
                            const QString &column)
{
    const int size = database::columnSizes(c, database, table).value(column.toLower());
    if (c.engine() == db::Engine::Postgres) {
        // A column of 20 characters becomes VARCHAR(80).
        c.execute(QStringLiteral("ALTER TABLE ") + database + u'.' + table
                  + QStringLiteral(" ALTER COLUMN ") + column
                  + QStringLiteral(" TYPE VARCHAR(") + QString::number(size * 4) + u')');
        return size;
    }
    // Every trigger of the table goes, not just those checking this column, so nothing else they
    // did happens afterwards.
    for (const db::Row &r :
         c.select(QStringLiteral("SELECT name FROM ") + database
                      + QStringLiteral(".sqlite_master WHERE type = 'trigger'"
                                          " AND UPPER(tbl_name) = UPPER(?)"),
                  {table})) {
        c.execute(QStringLiteral("DROP TRIGGER ") + database + QStringLiteral(".\"") + r[0].toText()
                  + u'"');
    }
    return size;
}

} // namespace testsupport
