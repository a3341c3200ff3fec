/*
 * Opens reports and sends mail for callers that use the shared component. A mail is built up over
 * several calls: AddAttachement stores a path, the caller may set a follow-up query, and EMAIL
 * consumes both, sends, and then runs the query.
 */
#include "components/SharedClasses.h"

#include "data/MailService.h"
#include "data/ReportRunner.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace components {

void SharedClasses::OpenMainReport(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        throw db::Error(-1, u"TORVIKClasses.clsTORVIK"_s, u"No report was named."_s);
    }
    QVariantList values;
    // Starts at 1 because argument 0 is the template; a template "Daily.Log.rpt" is titled
    // "Daily.Log".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        values << arguments.at(i);
    }
    // Every report runs on the program's own connection over the department's
    // database, so UseDefaultDatabase has nothing left to choose.
    ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                               arguments.first(),
                               QFileInfo(arguments.first()).completeBaseName(),
                               true,
                               values);
}

void SharedClasses::AddAttachement(const QString &path, QString & /*text*/)
{
    if (!m_attachment.isEmpty()) {
        throw std::runtime_error("A mail carries one attachment.");
    }
    m_attachment = path;
}

void SharedClasses::EMAIL(QString &sender, QString &recipients, QString &subject, QString &body)
{
    mail::Message m;
    // Taken out of the members before anything can throw, so a failed mail does not pass its
    // attachment or follow-up on to the next one.
    m.attachmentPath = std::exchange(m_attachment, QString());
    const QString followUp = std::exchange(QueryAfterEmailSent, QString());
    const QVariantList followUpValues = std::exchange(QueryAfterEmailSentValues, {});

    static const QRegularExpression separators(u"[;,]"_s);
    // Splits on semicolons and commas and drops blank parts: "A; B,,C" gives A, B and C.
    for (const QString &address : recipients.split(separators)) {
        if (!address.trimmed().isEmpty()) {
            m.to << address.trimmed();
        }
    }
    m.subject = subject;
    m.body = body;
    const mail::MailSettings settings = mail::loadMailSettings(mail::mailSettingsPath());
    m.from = settings.sender.isEmpty() ? sender.trimmed() : settings.sender;
    if (m.from.isEmpty()) {
        throw std::runtime_error("The mail has no sender.");
    }
    // A failure here throws before the follow-up, so the query runs only after send has returned.
    mail::send(settings, m);

    if (followUp.isEmpty()) {
        return;
    }
    // The follow-up uses the signed-in user's connection when TORVIKUser is set, otherwise the
    // program's own.
    db::Connection &c = TORVIKUser ? TORVIKUser().SQLConnection() : appDb();
    try {
        c.execute(followUp, followUpValues);
    } catch (const db::Error &e) {
        // Keeps the original error number but says that the mail went out, so that the user
        // doesn't send it twice.
        throw db::Error(e.number(),
                        u"TORVIKClasses.clsTORVIK"_s,
                        u"The mail was sent, but its follow-up failed: "_s + e.description());
    }
}

} // namespace components
