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
    // The employee's password was set in this program, after an earlier
    // import or without one: it is kept.
    ChangedSinceImport,
    // The employee has a password nothing tells the origin of (set before this
    // version recorded imports): it is kept.
    SetBeforeImportsWereRecorded,
    // Stored over a kept password because the overwrite was asked for.
    StoredOverChanged,
    StoredOverUnrecorded,
};

// Whether the line's password was stored, over a kept one or not.
bool isStored(Outcome o);
// Whether the line's employee kept a password the import did not replace.
bool isKept(Outcome o);

// What an import does with a password it does not know to be the one an
// earlier import stored: keeps it (the default), or replaces it when the
// administrator asks for that explicitly.
enum class Overwrite {
    No,
    KeptPasswords,
};

struct LineResult
{
    int lineNumber = 0; // 1 for the first line of the file
    QString employeeCode;
    Outcome outcome = Outcome::NotALine;
};

// Imports lines of the form "CODE,SCRAMBLED" (the code before the last comma;
// spaces around either part do not count; empty lines are skipped). Each line
// stands alone: a refused line changes nothing and the others still go in. A
// password is stored for an employee who has none or whose password is still
// the one an import stored; any other is kept unless `overwrite` asks for it.
// Throws db::Error when the database cannot be written.
QList<LineResult> importPasswords(db::Connection &c,
                                  const modEncryption::ScramblerKey &key,
                                  const QStringList &lines,
                                  Overwrite overwrite = Overwrite::No);

// One line of the report: "line 3: 1001: stored" and the like; never a password.
QString describe(const LineResult &r);

} // namespace passwordimport
