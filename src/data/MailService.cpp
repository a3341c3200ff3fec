/*
 * Loads the mail account from a private settings file and sends one message with it over SMTP
 * through libcurl. loadMailSettings() rejects settings it cannot use before any connection is
 * tried, and send() starts by asking refusal() about the addresses and the subject. It then sets
 * up a curl handle option by option, with check() turning a failed step into an exception; the
 * transfer itself is the single blocking call at the end. The unique_ptr deleters free the curl
 * objects when a step throws, too.
 */
#include "data/MailService.h"

#include "platform/base/PrivateSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <curl/curl.h>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace mail {

namespace {

bool isLocalHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) {
        return true;
    }
    return host == u"::1"_s || host.startsWith(u"127."_s);
}

// Tab counts as a control character too. A line break inside an address or subject would end its
// header line and let the rest be read as another header.
bool hasControl(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

// A header text in UTF-8, encoded for the header when it is not plain ASCII.
QByteArray headerText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        // The cast matters where char is signed: byte 0xC3 would be negative and pass as ASCII. An
        // é is the bytes C3 A9 and becomes =?UTF-8?B?w6k=?=.
        if (static_cast<unsigned char>(c) > 0x7e) {
            return "=?UTF-8?B?" + utf8.toBase64() + "?=";
        }
    }
    return utf8;
}

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct MimeDeleter
{
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

void append(std::unique_ptr<curl_slist, ListDeleter> &list, const QByteArray &text)
{
    // On failure curl returns null and leaves the old list alone, so list still owns it when this
    // throws.
    curl_slist *grown = curl_slist_append(list.get(), text.constData());
    if (!grown) {
        throw std::runtime_error("Out of memory for the mail headers.");
    }
    (void)list.release();
    // Once the list has an entry, the head is the same pointer as before; without the release
    // above, reset() would free the list just grown.
    list.reset(grown);
}

void check(CURLcode code, const char *what)
{
    if (code != CURLE_OK) {
        throw std::runtime_error(std::string(what) + ": " + curl_easy_strerror(code));
    }
}

} // namespace

QString mailSettingsPath()
{
    return ris::privateSettingsPath("RIS_MAIL_SETTINGS", u"mail.ini"_s);
}

MailSettings loadMailSettings(const QString &path)
{
    const std::string name = path.toStdString();
    const auto settings = ris::openPrivateSettings(path, "mail settings file");
    QSettings &s = *settings;
    s.beginGroup(u"smtp"_s);
    MailSettings m;
    m.host = s.value(u"host"_s).toString().trimmed();
    // Read as text so that a blank port keeps the default 587, while 25x, 0 or 70000 is turned
    // down below.
    const QString port = s.value(u"port"_s).toString().trimmed();
    // The default stands in only for an absent key; one present but blank is refused as unknown
    // below.
    m.security = s.value(u"security"_s, u"starttls"_s).toString().trimmed().toLower();
    m.sender = s.value(u"sender"_s).toString().trimmed();
    m.user = s.value(u"user"_s).toString();
    m.password = s.value(u"password"_s).toString();
    if (m.host.isEmpty()) {
        throw std::runtime_error("The mail settings file " + name + " names no host.");
    }
    if (!port.isEmpty()) {
        bool ok = false;
        m.port = port.toInt(&ok);
        if (!ok || m.port <= 0 || m.port > 65535) {
            throw std::runtime_error("The mail settings file " + name + " holds no valid port.");
        }
    }
    if (m.security != u"starttls"_s && m.security != u"tls"_s && m.security != u"none"_s) {
        throw std::runtime_error("The mail settings file " + name
                                 + " asks for an unknown security (starttls, tls or none).");
    }
    if (m.security == u"none"_s && !isLocalHost(m.host)) {
        throw std::runtime_error("The mail settings file " + name
                                 + " sends without TLS to a server of another machine.");
    }
    return m;
}

std::optional<QString> refusal(const Message &m)
{
    if (m.to.isEmpty()) {
        return u"The message has no recipient."_s;
    }
    if (m.from.isEmpty() || hasControl(m.from) || m.from.contains(u'<') || m.from.contains(u'>')) {
        return u"The sender's address is empty or holds a line break."_s;
    }
    // send() puts each entry between angle brackets, so an entry must be one bare address: a list
    // joined by commas has to be split by the caller.
    for (const auto &to : m.to) {
        if (to.isEmpty() || hasControl(to) || to.contains(u'<') || to.contains(u'>')
            || to.contains(u',') || to.contains(u';')) {
            return u"A recipient's address is empty or holds a line break or separator."_s;
        }
    }
    if (hasControl(m.subject)) {
        return u"The subject holds a line break."_s;
    }
    return std::nullopt;
}

void send(const MailSettings &settings, const Message &m)
{
    if (const auto why = refusal(m)) {
        throw std::runtime_error(why->toStdString());
    }
    // Runs once per process, at the first send; the result is kept, so after a failure each later
    // send throws as well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        throw std::runtime_error("The mail transport cannot start.");
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        throw std::runtime_error("The mail transport cannot start.");
    }
    CURL *c = curl.get();
    const QByteArray url = (settings.security == u"tls"_s ? "smtps://" : "smtp://")
                           + settings.host.toUtf8() + ':' + QByteArray::number(settings.port);
    check(curl_easy_setopt(c, CURLOPT_URL, url.constData()), "Mail server address");
    if (settings.security != u"none"_s) {
        // Demands TLS: without it the transfer fails instead of going on in plain text. The two
        // options below check the certificate's chain and that it names the host.
        check(curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)), "TLS");
        check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L), "TLS");
        check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L), "TLS");
    }
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    if (!user.isEmpty()) {
        check(curl_easy_setopt(c, CURLOPT_USERNAME, user.constData()), "Mail account");
        check(curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData()), "Mail account");
    }
    const QByteArray from = '<' + m.from.toUtf8() + '>';
    check(curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData()), "Sender");
    // These envelope recipients decide who gets the message; the To header below only shows them.
    // curl keeps pointers to this list, the headers and the mime tree, so they must live until the
    // transfer ends.
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const auto &to : m.to) {
        append(recipients, '<' + to.toUtf8() + '>');
    }
    check(curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get()), "Recipients");

    std::unique_ptr<curl_slist, ListDeleter> headers;
    append(headers, "From: <" + m.from.toUtf8() + '>');
    append(headers, "To: <" + m.to.join(u">, <"_s).toUtf8() + '>');
    append(headers, "Subject: " + headerText(m.subject));
    check(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()), "Headers");

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart *text = curl_mime_addpart(mime.get());
    const QByteArray body = m.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    if (!m.attachmentPath.isEmpty()) {
        if (!QFileInfo(m.attachmentPath).isFile()) {
            throw std::runtime_error("The attachment does not exist.");
        }
        curl_mimepart *file = curl_mime_addpart(mime.get());
        const QByteArray path = QFile::encodeName(m.attachmentPath);
        // curl reads the file's content during the transfer, so the file must stay in place until
        // then.
        check(curl_mime_filedata(file, path.constData()), "Attachment");
        curl_mime_type(file, "application/pdf");
        curl_mime_encoder(file, "base64");
    }
    check(curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get()), "Message");
    // 20 seconds to connect, 120 for the whole transfer, connecting included.
    check(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L), "Time-out");
    check(curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L), "Time-out");
    // Keeps curl's time-outs from using signals, which do not suit a program with several threads.
    check(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L), "Signals");
    const CURLcode res = curl_easy_perform(c);
    if (res != CURLE_OK) {
        throw std::runtime_error(std::string("The mail server did not accept the message: ")
                                 + curl_easy_strerror(res));
    }
}

} // namespace mail
