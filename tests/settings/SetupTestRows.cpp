/*
 * Builds set-up rows for tests by inserting a row that holds its department alone, then filling it
 * one column at a time, so defaults and a test's own values pass through the same update. It also
 * draws a one-colour picture in memory.
 */
#include "SetupTestRows.h"

#include "platform/db/Connection.h"
#include "settings/SetupData.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace settingstest {

void addSetupRow(db::Connection &c, const QString &department, const Columns &columns)
{
    c.execute(u"INSERT INTO radiology.tbRadioSetup (Department) VALUES (?)"_s, {department});
    Columns all;
    for (const auto &column : SetupData::columns()) {
        if (column.kind == SetupData::Kind::Flag || column.kind == SetupData::Kind::FlagNumber) {
            all.append({QString::fromUtf16(column.name), u"0"_s});
        }
    }
    // The loader of the program's options reads these flags too.
    all.append({u"AllowICURate"_s, u"0"_s});
    all.append({u"AllowERRate"_s, u"0"_s});
    // The caller's columns come last, so a flag given as "1" overwrites the "0" set just before
    // it.
    updateSetupRow(c, department, all + columns);
}

void updateSetupRow(db::Connection &c, const QString &department, const Columns &columns)
{
    // SQL cannot bind a column name, so it is joined into the text; the value is bound.
    for (const auto &[column, value] : columns) {
        // Column names come from the tests' own tables.
        c.execute(u"UPDATE radiology.tbRadioSetup SET "_s + column + u" = ? WHERE Department = ?"_s,
                  {value, department});
    }
}

QByteArray jpegBytes(const QColor &colour)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace settingstest
