// The super-journals of the embedded database. A commit that wrote to several of
// its files first writes, beside the main file, a super-journal naming each
// file's journal; deleting it is the moment the commit takes effect. A process
// killed in the middle of such a commit leaves it behind.
#pragma once

#include <QString>
#include <QStringList>

namespace db::detail {

// The super-journals in a database folder (file names).
QStringList superJournals(const QString &folder);

// Those of them a hot journal in the folder names: a commit over several files
// was cut short, and the journals roll it back when their files are next read.
// The rest are stale: nothing will ever read them again.
QStringList namedSuperJournals(const QString &folder);

} // namespace db::detail
