// risdb user: adds an employee to the password tables or changes one, and sets
// the password, read from the terminal without echo or from standard input.
#include "Commands.h"
#include "database/Schema.h"
#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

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

class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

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

// Wipes a string that held a password before it is freed.
void wipe(std::string &s)
{
    volatile char *p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) {
        p[i] = 0;
    }
    s.clear();
}

std::string readLine()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        return {};
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// One line typed on the terminal without echo.
std::string readHidden(const char *prompt)
{
    std::cerr << prompt << std::flush;
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line = readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    }
    std::cerr << "\n";
    return line;
}

// The password: typed twice on a terminal, else the first line of standard input.
QString readPassword(const QString &code)
{
    std::string first;
    if (isatty(STDIN_FILENO)) {
        first = readHidden(("Password for " + code.toStdString() + ": ").c_str());
        std::string again = readHidden("The same password again: ");
        const bool same = first == again;
        wipe(again);
        if (!same) {
            wipe(first);
            throw UsageError("the two passwords differ; nothing was changed");
        }
    } else {
        first = readLine();
    }
    if (!isValidUtf8(QByteArray::fromRawData(first.data(), qsizetype(first.size())))) {
        wipe(first);
        throw UsageError("the password is not valid UTF-8 text (typed in another encoding?);"
                         " nothing was changed");
    }
    const QString password = QString::fromStdString(first);
    wipe(first);
    if (password.isEmpty()) {
        throw UsageError("the password may not be empty; nothing was changed");
    }
    return password;
}

} // namespace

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
    try {
        auto c = db::Connection::open(location);
        if (!database::hasSchema(*c)) {
            err << "There is no database at " << c->location().display()
                << ". Create it with: risdb create LOCATION\n";
            return 1;
        }
        const auto existing = credentials::findEmployee(*c, code);
        if (!existing && (!p.isSet(u"last"_s) || !p.isSet(u"first"_s))) {
            throw UsageError("a new employee needs --last and --first");
        }
        if (!existing && p.isSet(u"keep-password"_s)) {
            throw UsageError("a new employee needs a password");
        }
        credentials::Employee e = existing.value_or(credentials::Employee{});
        e.code = existing ? existing->code : code;
        const auto text = [&](const QString &name, const QString &current) {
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
        const QString password = p.isSet(u"keep-password"_s) ? QString() : readPassword(e.code);
        db::Transaction tx(*c);
        credentials::saveEmployee(*c, e, access);
        if (!password.isEmpty()) {
            credentials::setPassword(*c, e.code, password);
        }
        tx.commit();
        err << (existing ? "Changed" : "Added") << " the employee " << e.code << " ("
            << e.fullName() << ")" << (password.isEmpty() ? "" : " and set the password") << ".\n";
        return 0;
    } catch (const UsageError &e) {
        err << "risdb user: " << e.what() << "\n";
        return 2;
    } catch (const db::Error &e) {
        err << e.description() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
}
