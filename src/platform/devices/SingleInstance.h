// The program runs once per desktop session of a user: a second start finds the
// first one's lock and ends. A lock left by a program that died is taken over.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace devices {

class SingleInstance
{
public:
    // Tries to take the lock of the application in this desktop session, in the
    // user's runtime folder unless folder names another (tests).
    explicit SingleInstance(const QString &application, const QString &folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when another running instance holds the lock (the original's
    // App.PrevInstance).
    bool PrevInstance() const { return m_previous; }

    // The desktop session the lock is kept for: the display (Wayland or X) and
    // the login session, so two users, or one user on two displays, each run
    // their own program.
    static QString sessionKey();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_previous = false;
};

} // namespace devices
