// risdb user: adds an employee to the password tables or changes one, and sets
// the password, read from the terminal without echo or from standard input.
#include "Commands.h"
#include "PasswordInput.h"
#include "database/Schema.h"
#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const char kUsage[]
    = "usage: risdb user LOCATION CODE [options]\n"
      "Adds the employee CODE, or changes the one with that code, and sets the password.\n"
      "The password is asked on the terminal (twice, not shown), or read as the first\n"
      "line of standard input when that is not a terminal.\n"
      "  --last NAME             last name (required for a new employee)\n"
      "  --first NAME            first name (required for a new employee)\n"
      "  --middle NAME           middle name\n"
      "  --initial TEXT          initials\n"
      "  --department DEPTNUM    the employee's department number (a section's DeptNum)\n"
      "  --access CODES          department codes the employee may sign in to, comma\n"
      "                          separated (IMG: the program; 00: administration)\n"
      "  --rights CODES          library rights, comma separated (A, S, 1)\n"
      "  --employee-rights CODES employee right codes, comma separated (30: administrator)\n"
      "  --settings yes|no       whether the employee may change settings\n"
      "  --active yes|no         whether the employee may sign in at all\n"
      "  --keep-password         change an existing employee without a new password\n";

// Tells an option not given (nullopt) from one given without codes (an empty list), so
// saveEmployee receives the two as different values. Blanks and empty parts are dropped: "A, ,S,"
// gives A and S.
std::optional<QStringList> codeList(const QCommandLineParser &p, const QString &name)
{
    if (!p.isSet(name)) {
        return std::nullopt;
    }
    QStringList codes;
    const auto parts = p.value(name).split(u',', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty()) {
            codes << part.trimmed();
        }
    }
    return codes;
}

// An option not given leaves the current value. Case and surrounding blanks do not matter, so "
// Yes" is true; any other word throws UsageError, which is why this is called inside guarded.
bool yesNo(const QCommandLineParser &p, const QString &name, bool current)
{
    if (!p.isSet(name)) {
        return current;
    }
    const QString v = p.value(name).trimmed().toLower();
    if (v == u"yes" || v == u"1" || v == u"true") {
        return true;
    }
    if (v == u"no" || v == u"0" || v == u"false") {
        return false;
    }
    throw UsageError("--" + name.toStdString() + " takes yes or no");
}

} // namespace

// Parses the options, loads the employee with the code or starts an empty one, lays the given
// options over it, asks for the password and saves both in one transaction. Every check and
// question comes before the first write to the employee, so a refused call leaves the employee
// unchanged.
int userCommand(const QStringList &args)
{
    QTextStream err(stderr);
    QCommandLineParser p;
    const QStringList valueOptions{u"last"_s,
                                   u"first"_s,
                                   u"middle"_s,
                                   u"initial"_s,
                                   u"department"_s,
                                   u"access"_s,
                                   u"rights"_s,
                                   u"employee-rights"_s,
                                   u"settings"_s,
                                   u"active"_s};
    for (const QString &name : valueOptions) {
        // Naming a value makes the parser take the next argument as the option's own, so it is not
        // counted among the positional ones.
        p.addOption(QCommandLineOption(name, QString(), u"value"_s));
    }
    p.addOption(QCommandLineOption(u"keep-password"_s));
    if (!p.parse(QStringList{u"risdb-user"_s} + args) || p.positionalArguments().size() != 2) {
        if (!p.errorText().isEmpty()) {
            err << p.errorText() << "\n";
        }
        err << kUsage;
        return 2;
    }
    const QString location = p.positionalArguments().at(0);
    const QString code = p.positionalArguments().at(1).trimmed();
    return guarded("user", [&](QTextStream &out) {
        auto c = db::Connection::open(location);
        if (!database::hasSchema(*c)) {
            out << "There is no database at " << c->location().display()
                << ". Create it with: risdb create LOCATION\n";
            return 1;
        }
        // As the program does when it opens a database.
        database::upgradeSchema(*c);
        const auto existing = credentials::findEmployee(*c, code);
        // Looked up first because the rules differ: a new employee must have both names and a
        // password, while for an existing one each option may be left out.
        if (!existing && (!p.isSet(u"last"_s) || !p.isSet(u"first"_s))) {
            throw UsageError("a new employee needs --last and --first");
        }
        if (!existing && p.isSet(u"keep-password"_s)) {
            throw UsageError("a new employee needs a password");
        }
        // Starting from the stored record keeps every field whose option is missing.
        credentials::Employee e = existing.value_or(credentials::Employee{});
        // For an existing employee the code as stored is used from here on, for the saving and the
        // password as well, not the one typed.
        e.code = existing ? existing->code : code;
        const auto text = [&](const QString &name, const QString &current) {
            // A given option counts even when empty: --middle "" clears the middle name, while
            // leaving it out keeps the old one.
            return p.isSet(name) ? p.value(name).trimmed() : current;
        };
        e.lastName = text(u"last"_s, e.lastName);
        e.firstName = text(u"first"_s, e.firstName);
        e.middleName = text(u"middle"_s, e.middleName);
        e.initial = text(u"initial"_s, e.initial);
        e.originalDepartment = text(u"department"_s, e.originalDepartment);
        e.canChangeSettings = yesNo(p, u"settings"_s, e.canChangeSettings);
        e.active = yesNo(p, u"active"_s, e.active);
        const credentials::Access access{
            codeList(p, u"access"_s), codeList(p, u"rights"_s), codeList(p, u"employee-rights"_s)};
        // Asked before anything is written, so a mistyped password changes nothing.
        const QString password = p.isSet(u"keep-password"_s)
                                     ? QString()
                                     : readNewPassword("Password for " + e.code.toStdString() + ": ");
        // Opened only after the password has been read, so no transaction waits on the user's
        // typing. It covers both writes: if setting the password fails, the employee's changes are
        // not committed either.
        db::Transaction tx(*c);
        credentials::saveEmployee(*c, e, access);
        // Empty only with --keep-password, since readNewPassword refuses an empty password.
        if (!password.isEmpty()) {
            credentials::setPassword(*c, e.code, password);
        }
        tx.commit();
        out << (existing ? "Changed" : "Added") << " the employee " << e.code << " ("
            << e.fullName() << ")" << (password.isEmpty() ? "" : " and set the password") << ".\n";
        return 0;
    });
}
