#pragma once

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace database {

// A procedure's refusal: the error the server raises with the procedure's
// name and the message the caller shows.
[[noreturn]] inline void refuse(const QString &procedure, const QString &message)
{
    throw db::Error(ris::kErrRaised, procedure, message);
}

// Locks the rows a statement reads until the transaction ends, so that two
// workstations writing against the same rows take turns: the second reads what
// the first left. SQLite needs none: a transaction that writes takes the
// writers' lock before it reads, and a procedure that read first is run again
// whole when another workstation wrote meanwhile.
inline QString forUpdate(db::Connection &c, const QString &table = {})
{
    if (c.engine() != db::Engine::Postgres) {
        return {};
    }
    return table.isEmpty() ? QStringLiteral(" FOR UPDATE")
                           : QStringLiteral(" FOR UPDATE OF ") + table;
}

// Text parameters from a list of literals, for an IN (...) list bound value by value.
inline std::vector<db::Param> texts(std::initializer_list<const char16_t *> names)
{
    std::vector<db::Param> params;
    for (const char16_t *name : names) {
        params.push_back(db::textParam(QString::fromUtf16(name)));
    }
    return params;
}

} // namespace database
