// The user library's current-user object: it shows the sign-in dialog, knows
// the signed-in employee and owns the program's one database connection.
// Callers set PasswordDeptCode and ParentForm, call ShowMain, then read
// Connected; after a sign-in SQLConnection is open.
#pragma once

#include "platform/components/Credentials.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

// One entry of the error list (the number, source and description of a failed
// statement).
struct clsCurrentUserError
{
    int Number = 0;
    QString Source;
    QString Description;
};

class clsCurrentUser
{
public:
    // Opens the database the sign-in checks against and that becomes the
    // program's connection. Throws db::Error when it cannot.
    using ConnectionOpener = std::function<std::unique_ptr<db::Connection>()>;

    // A sign-in refused this many times in a row closes the dialog unsigned.
    static constexpr int kMaxAttempts = 3;
    // The statement time-out of the program's connection, in seconds.
    static constexpr int kCommandTimeout = 120;

    // The default opener opens the program's database (db::programDatabaseLocation).
    explicit clsCurrentUser(ConnectionOpener opener = {});
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser &) = delete;
    clsCurrentUser &operator=(const clsCurrentUser &) = delete;

    // The department code the employee must hold to sign in ("IMG").
    QString PasswordDeptCode;
    // The window that owns the sign-in dialog (the original took its handle).
    QPointer<QWidget> ParentForm;

    // Shows the sign-in dialog modally and returns when it closes. A sign-in
    // opens the connection and sets Connected; Cancel, or kMaxAttempts refusals,
    // leave no connection. Each refusal shows credentials::refusedText(); a
    // database that cannot be opened shows why and the dialog stays open. Shown
    // again on a signed-in object (a verifier's password), it checks on the open
    // connection and keeps it: a sign-in makes that person the employee, anything
    // else leaves the employee and the connection as they were. Either way
    // Connected still answers for the session; SignedIn answers for this dialog.
    void ShowMain();

    // True after a sign-in, for the rest of the session: a later dialog that was
    // cancelled does not change it; only log-off (setConnected(false)) does.
    bool Connected() const { return m_connected; }
    // Only False takes effect without an open connection.
    void setConnected(bool connected);
    // Whether the last ShowMain signed someone in.
    bool SignedIn() const { return m_signedIn; }
    // Whether the last sign-in ended on a damaged file of the database, its
    // message shown.
    bool SignInMetDamage() const { return m_signInMetDamage; }

    // The program's connection. Throws db::Error before the first sign-in.
    db::Connection &SQLConnection();
    bool hasSQLConnection() const { return m_connection != nullptr; }

    QString employeecode() const { return m_employee.code; }
    // "Last, First Middle".
    QString employeename() const { return m_employee.fullName(); }
    QString Initial() const { return m_employee.initial; }
    // The server log-on of the connection: user, server, database. There is
    // no password member: reports and components run on the program's own
    // connection and never see the database password.
    QString UserID() const;
    QString ServerName() const;
    QString Database() const;
    // The connection as handed to components (the same as SQLConnection).
    db::Connection &Connection() { return SQLConnection(); }

    // Whether the signed-in employee may change settings; False before sign-in.
    bool CheckUserSettings();
    // Whether the signed-in employee holds the library right ("A", "S");
    // False before sign-in.
    bool HAVE_RIGHTS(const QString &right);

    // The errors of the last statement that failed on the connection (one entry:
    // our database layer reports one error per statement); none before a failure
    // or without a connection. Throws std::out_of_range for an index past the list.
    clsCurrentUserError Errors(int index) const;
    int ErrorCount() const;

private:
    ConnectionOpener m_opener;
    std::unique_ptr<db::Connection> m_connection;
    credentials::Employee m_employee;
    bool m_connected = false;
    bool m_signedIn = false;
    bool m_signInMetDamage = false;
};
