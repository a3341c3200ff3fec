/*
 * Turns a location into the parallel keyword and value arrays that libpq reads, adds the caller's
 * extra keywords and opens the connection.
 */
#include "support/BareLibpq.h"

#include "platform/db/Location.h"

#include <QByteArray>

#include <vector>

namespace bench {

PGconn *connectLibpq(const db::Location &location,
                     std::initializer_list<std::pair<const char *, const char *>> extra)
{
    // These byte arrays own the text the pointers below refer to, so they must live until the
    // connect call returns.
    const QByteArray host = location.host.toUtf8();
    const QByteArray port = QByteArray::number(location.port);
    const QByteArray name = location.database.toUtf8();
    const QByteArray user = location.user.toUtf8();
    std::vector<const char *> keys{"host", "port", "dbname"};
    std::vector<const char *> values{host.constData(), port.constData(), name.constData()};
    for (const auto &[key, value] : extra) {
        keys.push_back(key);
        values.push_back(value);
    }
    // With no user keyword, libpq falls back to its own default user.
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
    }
    // libpq finds the end of the arrays by a null keyword.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // A database name is only ever a name, never a connection string.
    return PQconnectdbParams(keys.data(), values.data(), 0);
}

} // namespace bench
