/*
 * Keeps the program's connection pointer in step with the user object that owns the connection.
 * Replacing the user detaches the old connection, releases the old object, stores the new one and
 * attaches its connection, in that order. The accessors look at gCurrentUser at every call, so a
 * source handed out earlier follows a later change of user.
 */
#include "state/CurrentUser.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/Globals.h"

using namespace Qt::StringLiterals;

std::unique_ptr<clsCurrentUser> gCurrentUser;

namespace {

void resetCurrentUser()
{
    // Only a pointer to this user's own connection is cleared; one set to another connection
    // stays. Both has-checks come first because the comparison takes references to the two
    // connections.
    if (gCurrentUser && hasAppDb() && gCurrentUser->hasSQLConnection()
        && &appDb() == &gCurrentUser->SQLConnection()) {
        setAppDb(nullptr);
    }
    gCurrentUser.reset();
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(currentUser, resetCurrentUser)

namespace Session {

namespace {
UserFactory &userFactory()
{
    // Built at the first call, so it does not depend on the initialisation order of other files'
    // globals.
    static UserFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<clsCurrentUser> newCurrentUser()
{
    if (userFactory()) {
        return userFactory()();
    }
    return std::make_unique<clsCurrentUser>();
}

void setUserFactory(UserFactory factory)
{
    userFactory() = std::move(factory);
}

void setCurrentUser(std::unique_ptr<clsCurrentUser> user)
{
    // The program's connection must never point into the object released here.
    resetCurrentUser();
    gCurrentUser = std::move(user);
    connectProgramToCurrentUser();
}

void connectProgramToCurrentUser()
{
    if (gCurrentUser && gCurrentUser->hasSQLConnection()) {
        setAppDb(&gCurrentUser->SQLConnection());
    } else {
        // Clears the pointer whatever it held, unlike the reset above.
        setAppDb(nullptr);
    }
}

QString currentEmployeeCode()
{
    return gCurrentUser ? gCurrentUser->employeecode() : gEmployeeCode;
}

QString currentEmployeeName()
{
    return gCurrentUser ? gCurrentUser->employeename() : QString();
}

db::Connection &currentConnection()
{
    if (!gCurrentUser) {
        throw db::Error(-1, u"connection"_s, u"There is no database connection."_s);
    }
    return gCurrentUser->SQLConnection();
}

ConnectionSource currentConnectionSource()
{
    return []() -> db::Connection & { return currentConnection(); };
}

clsCurrentUser &currentUser()
{
    if (!gCurrentUser) {
        throw db::Error(-1, u"user"_s, u"Nobody is signed in."_s);
    }
    return *gCurrentUser;
}

std::function<clsCurrentUser &()> currentUserSource()
{
    return []() -> clsCurrentUser & { return currentUser(); };
}

} // namespace Session
