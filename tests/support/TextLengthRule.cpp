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
        EXPECT_GT(size, 0) << where.toStdString() << " has no size";
        EXPECT_EQ(b.box->MaxLength(), size) << where.toStdString();
    }
}

QStringList storedRows(db::Connection &c, const QString &select)
{
    QStringList out;
    for (const db::Row &r : c.select(select)) {
        QStringList fields;
        for (int i = 0; i < r.count(); ++i) {
            fields << r[i].toText();
        }
        out << fields.join(u'|');
    }
    return out;
}

} // namespace testsupport
