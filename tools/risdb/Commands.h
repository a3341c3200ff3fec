// The commands of risdb, the database tool. Each returns the process exit code
// and writes its messages to standard error.
#pragma once

#include <QByteArray>
#include <QStringList>

// risdb create LOCATION [--demo]
int createCommand(const QStringList &args);
// risdb user LOCATION CODE [options]
int userCommand(const QStringList &args);
// risdb check LOCATION
int checkCommand(const QStringList &args);
// The decisions the upgrade made on older money rows, one line each, after the
// check's own lines (nothing when there are none).
class QTextStream;
void printUpgradeDecisions(const QString &location, QTextStream &out);
// risdb generate LOCATION --requests N [--days D] [--seed S]
int generateCommand(const QStringList &args);
// risdb set-opd-password LOCATION
int setOpdPasswordCommand(const QStringList &args);
// risdb import-passwords LOCATION FILE [--overwrite-kept]
int importPasswordsCommand(const QStringList &args);
// Whether bytes are well-formed UTF-8. Text in another encoding (a password typed
// on a terminal set to Latin-1) is refused, never stored as something else.
bool isValidUtf8(const QByteArray &bytes);
