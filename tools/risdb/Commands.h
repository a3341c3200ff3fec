// The commands of risdb, the database tool. Each returns the process exit code
// and writes its messages to standard error.
#pragma once

#include <QStringList>

namespace db {
class Connection;
}

// risdb create LOCATION [--demo]
int createCommand(const QStringList &args);
// risdb user LOCATION CODE [options]
int userCommand(const QStringList &args);
// Adds the demo employees to a new demo database and prints how to sign in.
void addDemoUsers(db::Connection &c);
