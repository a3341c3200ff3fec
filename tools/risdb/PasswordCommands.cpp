// risdb set-opd-password and risdb import-passwords: the hospital's shared
// build password, and the passwords of an older installation moved in. No
// password is written to the terminal, a log or the database in the clear.
#include "Commands.h"
#include "PasswordInput.h"
#include "data/OpdPassword.h"
#include "data/PasswordImport.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The database at the location, brought to the newest version first as the
// program does when it opens one; refused when it has no schema yet.
std::unique_ptr<db::Connection> openDatabase(const QString &location)
{
    // Throws UsageError for a database without a schema, so callers must run inside guarded, which
    // turns it into exit code 2. The schema is looked for before the upgrade, so the upgrade runs
    // only on a database that has one.
    auto c = db::Connection::open(location);
    if (!database::hasSchema(*c)) {
        throw UsageError("there is no database at " + c->location().display().toStdString()
                         + "; create it with: risdb create LOCATION");
    }
    database::upgradeSchema(*c);
    return c;
}

} // namespace

int setOpdPasswordCommand(const QStringList &args)
{
    return guarded("set-opd-password", [&](QTextStream &err) {
        if (args.size() != 1) {
            err << "usage: risdb set-opd-password LOCATION\n"
                   "Sets the hospital's build password, asked on the terminal (twice, not\n"
                   "shown), or read as the first line of standard input when that is not a\n"
                   "terminal.\n";
            return 2;
        }
        // Opened before the password is asked, so a wrong location is reported before the user
        // types anything.
        const auto c = openDatabase(args.first());
        // Throws UsageError on an empty, mistyped or badly encoded password, so OpdPassword::set
        // is reached only with a usable one.
        const QString password = readNewPassword("The hospital's build password: ");
        OpdPassword::set(*c, password);
        err << "Set the hospital's build password.\n";
        return 0;
    });
}

// Works in the order key, file, text, database: everything that can fail outside the database is
// read first, and the lines are handed to passwordimport::importPasswords in one call. The outcome
// of each result is then sorted into stored, kept or refused for the report and the exit code.
int importPasswordsCommand(const QStringList &args)
{
    return guarded("import-passwords", [&](QTextStream &err) {
        QStringList rest = args;
        // Taking the flag out first lets it stand anywhere among the arguments; exactly the
        // location and the file must remain.
        const auto overwrite = rest.removeAll(u"--overwrite-kept"_s) > 0
                                   ? passwordimport::Overwrite::KeptPasswords
                                   : passwordimport::Overwrite::No;
        if (rest.size() != 2) {
            err << "usage: risdb import-passwords LOCATION FILE [--overwrite-kept]\n"
                   "Stores the passwords of an older installation: each line of FILE holds an\n"
                   "employee code, a comma and the password as that installation kept it,\n"
                   "scrambled. The scrambler's key and start byte are read from the settings\n"
                   "file named by RIS_SCRAMBLER_SETTINGS, else scrambler.ini in the program's\n"
                   "configuration folder ([scrambler] key=..., start=...), which only its\n"
                   "owner may read. An employee's password that is not known to be the\n"
                   "one an earlier import stored (set in this program, or before imports\n"
                   "were recorded) is kept and the employee named, unless --overwrite-kept\n"
                   "is given; the report says which passwords it replaced.\n";
            return 2;
        }
        const auto key = passwordimport::loadScramblerKey(passwordimport::scramblerSettingsPath());
        QFile file(rest.at(1));
        if (!file.open(QIODevice::ReadOnly)) {
            throw UsageError("cannot read " + rest.at(1).toStdString());
        }
        QStringDecoder decode(QStringDecoder::Utf8);
        // The decoder's error state is known only after the conversion, so hasError is asked after
        // the text is made.
        const QString text = decode(file.readAll());
        if (decode.hasError()) {
            throw UsageError(rest.at(1).toStdString() + " is not UTF-8 text; nothing was stored");
        }
        // Opening may upgrade the schema, so it waits until the key and the file have been read; a
        // missing or badly encoded file leaves the database as it was.
        const auto c = openDatabase(rest.first());
        // Splitting at '\n' alone passes on an empty last entry when the file ends in a line
        // break, and leaves the '\r' on lines that end in "\r\n".
        const auto results
            = passwordimport::importPasswords(*c, key, text.split(u'\n'), overwrite);
        int stored = 0;
        QStringList kept;
        QStringList replaced;
        for (const auto &r : results) {
            err << passwordimport::describe(r) << "\n";
            stored += passwordimport::isStored(r.outcome) ? 1 : 0;
            if (passwordimport::isKept(r.outcome)) {
                // Kept and replaced employees are collected by code, since the summary names them
                // again after the line for each result.
                kept << r.employeeCode;
            } else if (passwordimport::isStored(r.outcome)
                       && r.outcome != passwordimport::Outcome::Stored) {
                // Any stored outcome other than plain Stored counts as a replacement. Such an
                // employee is in the stored count too.
                replaced << r.employeeCode;
            }
        }
        // What is neither stored nor kept was refused: 10 results with 7 stored and 2 kept leave
        // 1. Replaced ones are not subtracted, being part of the 7.
        const int refused = int(results.size()) - stored - int(kept.size());
        err << stored << " stored, " << refused << " refused.\n";
        if (!kept.isEmpty()) {
            err << kept.size() << " kept, their passwords not known to be imported ones: "
                << kept.join(u", "_s) << " (--overwrite-kept replaces them).\n";
        }
        if (!replaced.isEmpty()) {
            err << replaced.size() << " replaced as asked: " << replaced.join(u", "_s) << ".\n";
        }
        // Kept passwords do not make the command fail; one refused line does, even when others
        // were stored.
        return refused == 0 ? 0 : 1;
    });
}
