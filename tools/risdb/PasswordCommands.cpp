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

// The database at the location, refused when it has no schema yet.
std::unique_ptr<db::Connection> openDatabase(const QString &location)
{
    auto c = db::Connection::open(location);
    if (!database::hasSchema(*c)) {
        throw UsageError("there is no database at " + c->location().display().toStdString()
                         + "; create it with: risdb create LOCATION");
    }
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
        const auto c = openDatabase(args.first());
        const QString password = readNewPassword("The hospital's build password: ");
        OpdPassword::set(*c, password);
        err << "Set the hospital's build password.\n";
        return 0;
    });
}

int importPasswordsCommand(const QStringList &args)
{
    return guarded("import-passwords", [&](QTextStream &err) {
        if (args.size() != 2) {
            err << "usage: risdb import-passwords LOCATION FILE\n"
                   "Stores the passwords of an older installation: each line of FILE holds an\n"
                   "employee code, a comma and the password as that installation kept it,\n"
                   "scrambled. The scrambler's key and start byte are read from the settings\n"
                   "file named by RIS_SCRAMBLER_SETTINGS, else scrambler.ini in the program's\n"
                   "configuration folder ([scrambler] key=..., start=...), which only its\n"
                   "owner may read. Run again, it keeps a password changed since the\n"
                   "earlier import and names the employee.\n";
            return 2;
        }
        const auto key = passwordimport::loadScramblerKey(passwordimport::scramblerSettingsPath());
        QFile file(args.at(1));
        if (!file.open(QIODevice::ReadOnly)) {
            throw UsageError("cannot read " + args.at(1).toStdString());
        }
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString text = decode(file.readAll());
        if (decode.hasError()) {
            throw UsageError(args.at(1).toStdString() + " is not UTF-8 text; nothing was stored");
        }
        const auto c = openDatabase(args.first());
        const auto results = passwordimport::importPasswords(*c, key, text.split(u'\n'));
        int stored = 0;
        int kept = 0;
        for (const auto &r : results) {
            err << passwordimport::describe(r) << "\n";
            stored += r.outcome == passwordimport::Outcome::Stored ? 1 : 0;
            kept += r.outcome == passwordimport::Outcome::ChangedSinceImport ? 1 : 0;
        }
        const int refused = int(results.size()) - stored - kept;
        err << stored << " stored, " << refused << " refused.\n";
        if (kept > 0) {
            err << kept << " kept: changed after an earlier import.\n";
        }
        return refused == 0 ? 0 : 1;
    });
}
