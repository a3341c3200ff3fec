#include "platform/devices/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

// A name part made only of letters, digits, '-' and '_'.
QString plain(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : u'_';
    }
    return out;
}

QString lockFolder(const QString &folder)
{
    if (!folder.isEmpty()) {
        return folder;
    }
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        runtime = QDir::tempPath();
    }
    return runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString &application, const QString &folder)
{
    const QString path
        = lockFolder(folder) + u'/' + plain(application) + u'-' + plain(sessionKey()) + u".lock"_s;
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(0); // only a lock whose process is gone is stale
    // A folder the lock cannot be written in is no sign of another instance:
    // the program then runs unguarded rather than not at all.
    m_previous = !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::sessionKey()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
    }
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    QString key = display.isEmpty() ? u"console"_s : display;
    if (!session.isEmpty()) {
        key += u'-' + session;
    }
    return key;
}

} // namespace devices
