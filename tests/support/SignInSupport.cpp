/*
 * Fills a test database with employees, drives the sign-in dialog with key events and a button
 * click, and searches what was stored or logged for secrets. storedTexts flattens the databases
 * into labelled strings, and leaking picks out those that contain a secret; it can be given the
 * lines of LogCapture just as well. Two settings of the whole process are swapped while an object
 * lives and put back by its destructor: the password hash cost and Qt's message handler.
 */
#include "support/SignInSupport.h"

#include "platform/components/Credentials.h"
#include "platform/components/PasswordHash.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace signintest {

namespace {

// One slot for the whole program, so CheapHashes objects must not be nested: an inner one would
// save the lowered cost over the real one, and the outer one would then restore the lowered cost.
credentials::HashCost g_saved;

struct TestEmployee
{
    QString code;
    QString lastName;
    bool active;
    QStringList access;
    QStringList rights;
    QStringList employeeRights;
    bool settings;
    // When false, addEmployees saves the employee and never calls setPassword for it.
    bool password;
};

} // namespace

CheapHashes::CheapHashes()
{
    g_saved = credentials::hashCost();
    credentials::setHashCost(credentials::HashCost::minimal());
}

CheapHashes::~CheapHashes()
{
    credentials::setHashCost(g_saved);
}

void addEmployees(db::Connection &c)
{
    // The two flags that end each row are settings and password, in the order of TestEmployee's
    // fields.
    const QList<TestEmployee> employees{
        {u"C100"_s, u"Clerk"_s, true, {u"IMG"_s}, {u"S"_s}, {}, false, true},
        {u"A900"_s,
         u"Admin"_s,
         true,
         {u"IMG"_s, u"00"_s},
         {u"A"_s, u"S"_s, u"1"_s},
         {u"30"_s},
         true,
         true},
        {u"X300"_s,
         u"Gone"_s,
         false,
         {u"IMG"_s, u"00"_s},
         {u"A"_s, u"S"_s, u"1"_s},
         {u"30"_s},
         true,
         true},
        {u"N400"_s, u"Nowhere"_s, true, {}, {}, {}, false, true},
        {u"R500"_s, u"Rightless"_s, true, {u"IMG"_s, u"00"_s}, {}, {u"30"_s}, false, true},
        {u"E600"_s, u"Levelless"_s, true, {u"IMG"_s, u"00"_s}, {u"1"_s}, {}, false, true},
        {u"P700"_s, u"Unset"_s, true, {u"IMG"_s, u"00"_s}, {u"1"_s}, {u"30"_s}, false, false},
    };
    for (const auto &t : employees) {
        credentials::Employee e;
        e.code = t.code;
        e.lastName = t.lastName;
        e.firstName = u"Test"_s;
        e.middleName = u"M"_s;
        // The codes begin with different letters, so the initials differ too: C100 gets CT and
        // A900 gets AT.
        e.initial = t.code.left(1) + u"T"_s;
        e.originalDepartment = u"IMG1"_s;
        e.active = t.active;
        e.canChangeSettings = t.settings;
        credentials::saveEmployee(c, e, {t.access, t.rights, t.employeeRights});
        if (t.password) {
            credentials::setPassword(c, t.code, kPassword);
        }
    }
}

void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    for (const QChar ch : text) {
        // The key code is 0 and the character travels only as the event's text, which is what a
        // line edit inserts. sendEvent returns once the box has handled the event, so no event
        // loop has to run between keys.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &release);
    }
}

void signInWith(components::LoginDialog &dialog, const QString &code, const QString &password)
{
    // Only the code box is emptied here; the password is added to whatever its box already holds.
    dialog.txtEmployeeCode->clear();
    typeInto(dialog.txtEmployeeCode, code);
    typeInto(dialog.txtPassword, password);
    dialog.cmdOK->click();
}

QStringList storedTexts(db::Connection &c)
{
    QStringList texts;
    const QStringList &databases = db::databaseNames();
    for (const QString &database : databases) {
        QStringList tables;
        // SQLite keeps a catalogue in each attached database, so the database name goes into the
        // statement as a prefix; the other engine has one catalogue for all, filtered by
        // table_schema.
        if (c.engine() == db::Engine::Sqlite) {
            const auto rows = c.select(u"SELECT name FROM "_s + database
                                       + u".sqlite_master WHERE type = 'table'"_s);
            for (const auto &r : rows) {
                tables << r[u"name"_s].toText();
            }
        } else {
            const auto rows = c.select(u"SELECT table_name FROM information_schema.tables"
                                       u" WHERE table_schema = ?"_s,
                                       {database});
            for (const auto &r : rows) {
                tables << r[u"table_name"_s].toText();
            }
        }
        for (const QString &table : std::as_const(tables)) {
            // The names come from the database's own catalogue.
            auto cursor = c.query(u"SELECT * FROM "_s + database + u'.' + table);
            while (cursor.next()) {
                const auto &columns = cursor.columns();
                for (int i = 0; i < columns.count(); ++i) {
                    const QString column = columns.names().at(i);
                    // Both names must match, without regard to case, so a PasswordHash column in
                    // another table is still searched.
                    if (table.compare(u"tbPasswordMain"_s, Qt::CaseInsensitive) == 0
                        && column.compare(u"PasswordHash"_s, Qt::CaseInsensitive) == 0) {
                        continue;
                    }
                    texts << database + u'.' + table + u'.' + column + u'=' + cursor[i].toText();
                }
            }
        }
    }
    return texts;
}

QStringList leaking(const QStringList &texts, const QStringList &secrets)
{
    QStringList found;
    for (const QString &t : texts) {
        for (const QString &s : secrets) {
            // Every string contains the empty one, so an empty secret would report every text. The
            // comparison is case-sensitive, and a text that holds two of the secrets is listed
            // twice.
            if (!s.isEmpty() && t.contains(s)) {
                found << t;
            }
        }
    }
    return found;
}

namespace {
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    // Qt passes a message handler no pointer to an object, so the lines go to a static list. The
    // previous handler is not called, so it sees nothing during a capture.
    LogCapture::lines() << text;
}
} // namespace

LogCapture::LogCapture()
    : m_previous(qInstallMessageHandler(captureMessage))
{
    // The list is emptied when a capture starts and not when it ends, so its lines can still be
    // read after the object is gone.
    lines().clear();
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList &LogCapture::lines()
{
    static QStringList captured;
    return captured;
}

} // namespace signintest
