// A local SMTP server for the e-mail tests (Debian's python3-aiosmtpd), and the
// mail settings file that points the program at it.
#pragma once

#include <QFileDevice>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Keeps every message it accepts, or refuses every recipient. port is 0 when
// the server did not start.
class SmtpTestServer
{
public:
    explicit SmtpTestServer(bool refuse);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;
    // The accepted messages as received, oldest first.
    QStringList messages() const;
    int port = 0;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// Writes the mail settings file as folder/mail.ini with the mode, points
// RIS_MAIL_SETTINGS at it and returns its path. The caller unsets the variable.
QString writeMailSettings(const QString &folder,
                          const QString &text,
                          QFileDevice::Permissions mode
                          = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
// The settings text that sends through the server, without TLS (it is on this
// machine), from results@hospital.test.
QString mailSettingsFor(const SmtpTestServer &server);

} // namespace testsupport
