/*
 * Runs a small Python mail server as a child process, reads back the messages it kept, and writes
 * the settings that point the program at it. The child prints its port once it is listening, and
 * the constructor blocks until that line arrives, so a built object is ready for use. Messages
 * pass from child to test as files in the object's temporary folder.
 */
#include "support/SmtpTestServer.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Keeps each message as N.eml (its recipients as N.rcpt) in the folder.
const char kServer[] = R"(
import socket, sys, time, pathlib
from aiosmtpd.controller import Controller
out = pathlib.Path(sys.argv[1])
refuse = sys.argv[2] == "refuse"
class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if refuse:
            return "550 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"
    async def handle_DATA(self, server, session, envelope):
        n = len(list(out.glob("*.eml")))
        (out / f"{n}.rcpt").write_text("\n".join(envelope.rcpt_tos))
        (out / f"{n}.eml").write_bytes(envelope.content)
        return "250 OK"
s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()
c = Controller(Handler(), hostname="127.0.0.1", port=port)
c.start()
print(port, flush=True)
while True:
    time.sleep(1)
)";

} // namespace

SmtpTestServer::SmtpTestServer(bool refuse)
{
    // With -c, the arguments after the script become sys.argv[1], the folder, and sys.argv[2], the
    // mode.
    m_process.start(
        u"/usr/bin/python3"_s,
        {u"-c"_s, QString::fromLatin1(kServer), m_dir.path(), refuse ? u"refuse"_s : u"accept"_s});
    // Waits without a time limit, but returns false if the child ends without printing, which
    // leaves port at 0.
    if (m_process.waitForReadyRead(-1)) {
        port = m_process.readLine().trimmed().toInt();
    }
}

SmtpTestServer::~SmtpTestServer()
{
    // The script loops for ever, so it has to be killed. Waiting for its end comes before m_dir is
    // destroyed and its folder removed.
    m_process.kill();
    m_process.waitForFinished(5000);
}

QStringList SmtpTestServer::messages() const
{
    QStringList out;
    for (const auto &f : QDir(m_dir.path()).entryList({u"*.eml"_s}, QDir::Files, QDir::Name)) {
        QFile file(m_dir.filePath(f));
        file.open(QIODevice::ReadOnly);
        out.append(QString::fromUtf8(file.readAll()));
    }
    return out;
}

QString writeMailSettings(const QString &folder, const QString &text, QFileDevice::Permissions mode)
{
    const QString path = QDir(folder).filePath(u"mail.ini"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    f.close();
    // Set after the text is written and the file closed, so a mode without write access still
    // yields a complete file.
    QFile::setPermissions(path, mode);
    qputenv("RIS_MAIL_SETTINGS", path.toUtf8());
    return path;
}

QString mailSettingsFor(const SmtpTestServer &server)
{
    return u"[smtp]\nhost=127.0.0.1\nport="_s + QString::number(server.port)
           + u"\nsecurity=none\nsender=results@hospital.test\n"_s;
}

} // namespace testsupport
