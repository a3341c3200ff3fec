// Moving an older installation's passwords in: each line names an employee
// and the password as the old system kept it, scrambled. The password is
// unscrambled, stored as a salted hash through the credential service, and
// forgotten; neither the clear nor the scrambled text is written anywhere else.
#pragma once

#include "data/modEncryption.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace passwordimport {

// The settings file of the scrambler's secret: RIS_SCRAMBLER_SETTINGS, else
// "scrambler.ini" in the user's configuration folder of the program.
QString scramblerSettingsPath();

// Reads the [scrambler] group: `key`, the thirteen upper-case letters, and
// `start`, the start byte from 16 to 255 (decimal, or hexadecimal after "0x").
// Throws std::runtime_error naming the file, never a value, when the file is
// missing, readable by others, or holds no valid key or start byte.
modEncryption::ScramblerKey loadScramblerKey(const QString &path);

enum class Outcome {
    Stored,
    UnknownEmployee,
    NotScrambled, // the password is not a scrambled text made with this key
    NotALine,     // no comma between the code and the password
    // The employee's password was changed after an earlier import stored it:
    // the newer one is kept.
    ChangedSinceImport,
};

struct LineResult
{
    int lineNumber = 0; // 1 for the first line of the file
    QString employeeCode;
    Outcome outcome = Outcome::NotALine;
};

// Imports lines of the form "CODE,SCRAMBLED" (the code before the last comma;
// spaces around either part do not count; empty lines are skipped). Each line
// stands alone: a refused line changes nothing and the others still go in. Run
// again, the import keeps the password of an employee who changed it since.
// Throws db::Error when the database cannot be written.
QList<LineResult> importPasswords(db::Connection &c,
                                  const modEncryption::ScramblerKey &key,
                                  const QStringList &lines);

// One line of the report: "line 3: 1001: stored" and the like; never a password.
QString describe(const LineResult &r);

} // namespace passwordimport
