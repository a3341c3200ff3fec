// The e-mail service of results: one message with an attachment, sent over SMTP
// by libcurl with TLS and certificate checks. Where to send from lives in a
// settings file that only its owner may read, never in the database or the code.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mail {

// The server and the account (the settings file's [smtp] group: host, port,
// security, sender, user, password). security is "starttls" (the default),
// "tls" (TLS from the first byte) or "none", which is accepted only for a server
// on this machine (a local relay or a test server).
struct MailSettings
{
    QString host;
    int port = 587;
    QString security = QStringLiteral("starttls");
    QString sender;
    QString user;
    QString password;
};

// The settings file: RIS_MAIL_SETTINGS, else "mail.ini" in the user's
// configuration folder of the program.
QString mailSettingsPath();

// Reads the settings file. Throws std::runtime_error naming the file (never a
// value) when it is missing, can be read by its group or others, names no host,
// asks for no TLS with a host elsewhere, or holds a port that is no number.
MailSettings loadMailSettings(const QString &path);

struct Message
{
    QString from;
    QStringList to;
    QString subject;
    QString body;
    QString attachmentPath; // empty: none
};

// Why the message cannot be sent as it is (an empty list of recipients, a line
// break or control character in an address or the subject), or nothing.
std::optional<QString> refusal(const Message &m);

// Sends the message. Returns once the server has accepted it; throws
// std::runtime_error with the transport's text when it refuses or cannot be
// reached, or with the refusal above.
void send(const MailSettings &settings, const Message &m);

} // namespace mail
