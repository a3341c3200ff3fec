#include "platform/components/clsCurrentUser.h"

#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Error.h"
#include "platform/forms/MsgBox.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<db::Connection> openProgramDatabase()
{
    return db::Connection::open(db::programDatabaseLocation());
}

} // namespace

clsCurrentUser::clsCurrentUser(ConnectionOpener opener)
    : m_opener(opener ? std::move(opener) : ConnectionOpener(openProgramDatabase))
{}

clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::ShowMain()
{
    // A signed-in object checks on its own connection, which the program's
    // windows hold and which must outlive any later sign-in. Otherwise the
    // database is opened at the first OK and kept for the next tries; it becomes
    // the program's connection only when someone signs in.
    std::unique_ptr<db::Connection> pending;
    m_signInMetDamage = false;
    bool signedIn = false;
    int refusals = 0;
    components::LoginDialog dialog(
        u"Login"_s,
        [&](const QString &code, const QString &password) {
            using Outcome = components::LoginDialog::Outcome;
            const bool reuse = m_connection && m_connection->isOpen();
            if (!reuse && !pending) {
                pending = m_opener();
            }
            db::Connection &checkOn = reuse ? *m_connection : *pending;
            std::optional<credentials::Employee> employee;
            try {
                employee = credentials::signIn(checkOn, code, password, {PasswordDeptCode, {}, {}});
            } catch (const db::Error &) {
                // Another try cannot mend a damaged file: the sign-in ends with
                // the file named and the check to run.
                if (const auto &damage = checkOn.damage()) {
                    forms::MsgBox(
                        damage->description(), forms::vbOKOnly | forms::vbCritical, u"Login"_s);
                    m_signInMetDamage = true;
                    return Outcome::Refused;
                }
                throw;
            }
            if (!employee) {
                ++refusals;
                forms::MsgBox(
                    credentials::refusedText(), forms::vbOKOnly | forms::vbExclamation, u"Login"_s);
                return refusals >= kMaxAttempts ? Outcome::Refused : Outcome::TryAgain;
            }
            checkOn.setCommandTimeout(kCommandTimeout);
            if (!reuse) {
                m_connection = std::move(pending);
            }
            m_employee = std::move(*employee);
            signedIn = true;
            return Outcome::SignedIn;
        },
        ParentForm);
    forms::showModal(dialog);
    // A cancelled or refused dialog never passes for a sign-in, but it does not
    // end the session of an earlier one: that takes a log-off.
    m_signedIn = signedIn;
    m_connected = m_connected || signedIn;
}

void clsCurrentUser::setConnected(bool connected)
{
    m_connected = connected && m_connection && m_connection->isOpen();
}

db::Connection &clsCurrentUser::SQLConnection()
{
    if (!m_connection) {
        throw db::Error(-1, u"connection"_s, u"There is no database connection."_s);
    }
    return *m_connection;
}

QString clsCurrentUser::UserID() const
{
    return m_connection ? m_connection->location().user : QString();
}

QString clsCurrentUser::ServerName() const
{
    if (!m_connection) {
        return {};
    }
    const db::Location &loc = m_connection->location();
    return loc.engine == db::Engine::Postgres ? loc.host : u"(local)"_s;
}

QString clsCurrentUser::Database() const
{
    if (!m_connection) {
        return {};
    }
    const db::Location &loc = m_connection->location();
    return loc.engine == db::Engine::Postgres ? loc.database : loc.folder;
}

bool clsCurrentUser::CheckUserSettings()
{
    if (!m_connected) {
        return false;
    }
    return credentials::canChangeSettings(*m_connection, m_employee.code);
}

bool clsCurrentUser::HAVE_RIGHTS(const QString &right)
{
    if (!m_connected) {
        return false;
    }
    return credentials::hasRight(*m_connection, m_employee.code, credentials::kLibraryRight, right);
}

clsCurrentUserError clsCurrentUser::Errors(int index) const
{
    if (index < 0 || index >= ErrorCount()) {
        throw std::out_of_range("There is no error at this index.");
    }
    const db::Error &e = *m_connection->lastError();
    return {e.number(), e.source(), e.description()};
}

int clsCurrentUser::ErrorCount() const
{
    return m_connection && m_connection->lastError() ? 1 : 0;
}
