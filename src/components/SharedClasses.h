// The shared classes: reports opened and shown by the component itself, and
// e-mail through the program's mail service, both on the program's own
// connection (no database credential is ever handed to it).
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class SharedClasses : public clsTORVIK
{
public:
    // arguments: the template's path (under the program's Reports folder), then
    // the report's parameter values by position. Shows the report in the
    // report window, titled with the template's name; a missing template is
    // reported to the user as the report runner reports it.
    void OpenMainReport(const QStringList &arguments) override;
    // One file per mail: a second one before the mail is sent is refused
    // (std::runtime_error) rather than dropped.
    void AddAttachement(const QString &path, QString &text) override;
    // The sender of the mail settings file wins over the one given, as for
    // every mail of the program. The attachment and the follow-up are used
    // once, whether the mail went or not. A mail that did not go throws a
    // std::runtime_error; a follow-up that failed after the mail went throws a
    // db::Error.
    void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) override;

private:
    QString m_attachment;
};

} // namespace components
