// The commands of risdb, the database tool. Each returns the process exit code
// and writes its messages to standard error.
#pragma once

#include <QStringList>

// risdb create LOCATION [--demo]
int createCommand(const QStringList &args);
