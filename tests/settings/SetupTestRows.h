// Rows and files the Settings window's tests share.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Connection;
}

namespace settingstest {

// A set-up row for the section with every flag column "0" and the rest null,
// then the given columns set (a null QVariant stores null).
using Columns = QList<std::pair<QString, QVariant>>;
void addSetupRow(db::Connection &c, const QString &department, const Columns &columns = {});
void updateSetupRow(db::Connection &c, const QString &department, const Columns &columns);

// A small JPEG picture of one colour.
QByteArray jpegBytes(const QColor &colour);

} // namespace settingstest
