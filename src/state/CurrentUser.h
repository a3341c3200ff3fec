// The signed-in user of the program: the current-user object of the user
// library, created at start-up and replaced at every log-off. Its connection is
// the program's connection.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class clsCurrentUser;

namespace db {
class Connection;
}

// The current-user object; null before start-up creates it and after the main
// window has released it.
extern std::unique_ptr<clsCurrentUser> gCurrentUser;

namespace Session {

// Makes user the current user (replacing and releasing the previous one) and its
// connection, when it has one, the program's connection (appDb). A null user
// leaves the program without a connection.
void setCurrentUser(std::unique_ptr<clsCurrentUser> user);
// Points the program's connection at the current user's, or at none when the
// user has no connection (after a cancelled sign-in, before the first one).
void connectProgramToCurrentUser();

// A new current-user object (the user library's ProgID
// TORVIK_User.clsCurrentUser): the library's own, on the program's database,
// unless a test set a factory of its own.
using UserFactory = std::function<std::unique_ptr<clsCurrentUser>()>;
std::unique_ptr<clsCurrentUser> newCurrentUser();
void setUserFactory(UserFactory factory);

// The signed-in employee's code as the current-user object knows it
// (gCurrentUser.employeecode); gEmployeeCode when there is no current user. The
// two differ after a verifier has signed in through the user object.
QString currentEmployeeCode();
// The signed-in employee's name as the current-user object knows it; empty when
// there is no current user.
QString currentEmployeeName();

// The connection as the components reach it: always the current user's, so the
// new connection of a log-off reaches them too. Throws db::Error when there is
// no current user or it has no connection.
db::Connection &currentConnection();
using ConnectionSource = std::function<db::Connection &()>;
ConnectionSource currentConnectionSource();
// The current-user object as the components reach it: the object of the moment.
// Throws db::Error when there is none.
clsCurrentUser &currentUser();
std::function<clsCurrentUser &()> currentUserSource();

} // namespace Session
