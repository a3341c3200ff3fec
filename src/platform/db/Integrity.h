// Checks of a database's files (embedded) or catalogue (PostgreSQL), for the
// database tool: each file or schema is checked and reported on its own, so one
// damaged file does not hide the state of the others.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct PartCheck
{
    QString part;         // "radiology.db", or the schema "radiology"
    QStringList problems; // empty when the part is sound
    QString note;         // what was not checked, if anything
    // The file is sound or not, and besides others may read it: its mode is to
    // be mended (chmod), not the file restored.
    bool readableByOthers = false;
};

// Runs SQLite's integrity check on every file of an embedded database, or, on
// PostgreSQL, checks that every schema is there and every table in it can be
// read through, and checks the indexes with amcheck where it is installed.
// Throws db::Error only when the location itself cannot be reached.
QList<PartCheck> checkDatabase(const QString &location);

} // namespace db
