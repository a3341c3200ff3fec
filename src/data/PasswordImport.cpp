/*
 * Turns lines of employee code and scrambled password into stored password hashes, with one result
 * for each non-blank line. loadScramblerKey supplies the checked key; importPasswords then splits
 * each line, unscrambles it, looks the employee up and hands the clear text to storeUnlessChanged,
 * which decides in a transaction of its own whether to write. Because each line commits
 * separately, an import stopped by a database error keeps the lines already stored. describe turns
 * a result into a report line.
 */
#include "data/PasswordImport.h"

#include "database/procedures/ProcedureHelpers.h"
#include "platform/base/PrivateSettings.h"
#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace passwordimport {

namespace {

// Overwrites the characters of a text that held a password before it is freed.
void wipe(QString &s)
{
    s.fill(u'\0');
    s.clear();
}

// Stores the password unless the employee's password is not known to be the
// one an earlier import stored (it was set in this program, or before imports
// were recorded), which only an overwrite asked for replaces; the check and the
// write are one step.
Outcome storeUnlessChanged(db::Connection &c,
                           const QString &code,
                           const QString &clear,
                           Overwrite overwrite)
{
    // The transaction spans the read and the write, so that a password change elsewhere cannot
    // slip in between them. The early returns below leave without a commit, and nothing has been
    // written by then.
    db::Transaction tx(c);
    const auto row = c.first(u"SELECT COALESCE(PasswordHash, '') AS PasswordHash,"
                             u" ChangedSinceImport FROM password.tbPasswordMain"
                             u" WHERE EmployeeID = ?"_s
                                 + database::forUpdate(c),
                             {code});
    if (!row) {
        return Outcome::UnknownEmployee;
    }
    Outcome outcome = Outcome::Stored;
    // An employee without a hash skips the origin check and gets plain Stored, whatever
    // ChangedSinceImport holds.
    if (!(*row)[u"PasswordHash"_s].toText().isEmpty()) {
        const db::Value changed = (*row)[u"ChangedSinceImport"_s];
        // Null means no origin was recorded and "0" that an import stored the password; anything
        // else, even an empty text, counts as changed. With "1" and Overwrite::No the outcome is
        // ChangedSinceImport and nothing is written.
        if (changed.isNull()) {
            outcome = overwrite == Overwrite::KeptPasswords ? Outcome::StoredOverUnrecorded
                                                            : Outcome::SetBeforeImportsWereRecorded;
        } else if (changed.toText().trimmed() != u"0"_s) {
            outcome = overwrite == Overwrite::KeptPasswords ? Outcome::StoredOverChanged
                                                            : Outcome::ChangedSinceImport;
        }
    }
    if (!isStored(outcome)) {
        return outcome;
    }
    credentials::setPassword(c, code, clear);
    // Runs after setPassword, so the flag ends at '0' whatever that call leaves in it, and the
    // next import may replace this password again. Both writes share the transaction, so a hash is
    // not committed without its flag.
    c.execute(u"UPDATE password.tbPasswordMain SET ChangedSinceImport = '0'"
              u" WHERE EmployeeID = ?"_s,
              {code});
    tx.commit();
    return outcome;
}

} // namespace

QString scramblerSettingsPath()
{
    return ris::privateSettingsPath("RIS_SCRAMBLER_SETTINGS", u"scrambler.ini"_s);
}

modEncryption::ScramblerKey loadScramblerKey(const QString &path)
{
    const std::string what = "scrambler settings file";
    const auto settings = ris::openPrivateSettings(path, what);
    const std::string name = "The " + what + " " + path.toStdString();
    modEncryption::ScramblerKey key;
    key.letters = settings->value(u"scrambler/key"_s).toString().trimmed();
    bool lettersOk = key.letters.size() == 13;
    for (const QChar c : std::as_const(key.letters)) {
        lettersOk = lettersOk && c >= u'A' && c <= u'Z';
    }
    if (!lettersOk) {
        throw std::runtime_error(name + " holds no key of thirteen upper-case letters.");
    }
    const QString start = settings->value(u"scrambler/start"_s).toString().trimmed();
    bool ok = false;
    // "0x1F" is cut to "1F" and read as 31; a plain "31" gives the same number. A missing entry is
    // an empty text, which toInt refuses through ok.
    key.startByte = start.startsWith(u"0x"_s, Qt::CaseInsensitive) ? start.mid(2).toInt(&ok, 16)
                                                                    : start.toInt(&ok, 10);
    // The lower bound keeps the start byte at two hexadecimal digits, which importPasswords relies
    // on when it trims the scrambled text.
    if (!ok || key.startByte < 16 || key.startByte > 255) {
        throw std::runtime_error(name + " holds no start byte from 16 to 255.");
    }
    return key;
}

// storeUnlessChanged asks this before it writes, so an outcome listed here also lets the password
// be replaced.
bool isStored(Outcome o)
{
    return o == Outcome::Stored || o == Outcome::StoredOverChanged
           || o == Outcome::StoredOverUnrecorded;
}

bool isKept(Outcome o)
{
    return o == Outcome::ChangedSinceImport || o == Outcome::SetBeforeImportsWereRecorded;
}

QList<LineResult> importPasswords(db::Connection &c,
                                  const modEncryption::ScramblerKey &key,
                                  const QStringList &lines,
                                  Overwrite overwrite)
{
    QList<LineResult> results;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty()) {
            continue;
        }
        LineResult r;
        r.lineNumber = int(i + 1);
        // Splitting at the last comma lets a code contain commas but not the scrambled part:
        // "12,3,4F" gives the code "12,3" and the text "4F".
        const qsizetype comma = line.lastIndexOf(u',');
        if (comma < 0) {
            // r still has its default outcome NotALine and an empty code.
            results.append(r);
            continue;
        }
        r.employeeCode = line.left(comma).trimmed();
        // A scrambled text neither begins nor ends with a space: the start byte
        // is two digits, and a last value below 16 ends in its digit.
        const QString scrambled = line.mid(comma + 1).trimmed();
        QString clear = modEncryption::isScrambledText(scrambled, key.startByte)
                            ? modEncryption::EncryptDecrypt(u"D"_s, key, scrambled)
                            : QString();
        // Empty covers both a text refused by isScrambledText and one that unscrambles to nothing,
        // so an empty password is never stored.
        if (clear.isEmpty()) {
            r.outcome = Outcome::NotScrambled;
        } else if (const auto employee = credentials::findEmployee(c, r.employeeCode)) {
            // Uses the code findEmployee returned, not the one in the line, because
            // storeUnlessChanged matches EmployeeID against it. The report keeps the code from the
            // line.
            r.outcome = storeUnlessChanged(c, employee->code, clear, overwrite);
        } else {
            r.outcome = Outcome::UnknownEmployee;
        }
        wipe(clear);
        results.append(r);
    }
    return results;
}

QString describe(const LineResult &r)
{
    const QString head = u"line "_s + QString::number(r.lineNumber) + u": "_s;
    switch (r.outcome) {
    case Outcome::Stored:
        return head + r.employeeCode + u": stored"_s;
    case Outcome::StoredOverChanged:
        return head + r.employeeCode + u": stored over a password set in this program"_s;
    case Outcome::StoredOverUnrecorded:
        return head + r.employeeCode
               + u": stored over a password set before this version recorded imports"_s;
    case Outcome::ChangedSinceImport:
        return head + r.employeeCode
               + u": kept, the password was set in this program, not by an import"_s;
    case Outcome::SetBeforeImportsWereRecorded:
        return head + r.employeeCode
               + u": kept: a password was set before this version recorded imports"_s;
    case Outcome::UnknownEmployee:
        return head + r.employeeCode + u": no employee has this code"_s;
    case Outcome::NotScrambled:
        return head + r.employeeCode + u": the password is not a scrambled text of this key"_s;
    // Leaves the switch for the last return, which omits the code because none was read.
    case Outcome::NotALine:
        break;
    }
    return head + u"not an employee code and a password separated by a comma"_s;
}

} // namespace passwordimport
