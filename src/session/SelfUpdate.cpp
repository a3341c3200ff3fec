/*
 * Decides at the program's end whether an update is to be started. The RunUpdateOnExit without
 * arguments goes on only when there is an application connection; the other reads the flag, takes
 * the program and arguments from updateCommand and hands them to a starter. That starter is one
 * function object shared by the whole process, which setCommandStarter replaces.
 */
#include "session/SelfUpdate.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/store/Settings.h"
#include "state/AppDb.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace ModFunc {

namespace {

CommandStarter &starter()
{
    // Empty until one is set; an empty starter makes the update step fall back to startDetached.
    static CommandStarter start;
    return start;
}

bool startDetached(const UpdateCommand &command)
{
    return QProcess::startDetached(command.program, command.arguments);
}

} // namespace

void setCommandStarter(CommandStarter start)
{
    starter() = std::move(start);
}

std::optional<UpdateCommand> updateCommand()
{
    const QStringList parts = QProcess::splitCommand(
        store::GetSetting(u"TORVIKRADIOLOGY"_s, u"UPDATE"_s, u"COMMAND"_s).trimmed());
    // A blank setting splits into no parts. The text "C:/My Tools/up.exe" /q, with its quotes,
    // gives the program C:/My Tools/up.exe and the single argument /q.
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return UpdateCommand{parts.first(), parts.mid(1)};
}

void RunUpdateOnExit()
{
    if (hasAppDb()) {
        RunUpdateOnExit(appDb());
    }
}

void RunUpdateOnExit(db::Connection &c)
{
    // The program is ending whatever happens here: a failure is only noted.
    try {
        const auto row = c.first(u"SELECT COALESCE(isRISUpdateAvail, '') AS flag"
                                 u" FROM patient_data.tbHospitalInfo"_s);
        // No row counts as "0", and the query turns a null flag into an empty text, so neither
        // starts an update.
        const QString flag = row ? (*row)[u"flag"_s].toText() : u"0"_s;
        if (flag != u"1") {
            return;
        }
        const auto command = updateCommand();
        if (!command) {
            forms::MsgBox(u"An update of the program is waiting. Please ask your administrator"
                          u" to install it."_s,
                          forms::vbInformation);
            return;
        }
        const CommandStarter start = starter() ? starter() : CommandStarter(startDetached);
        // The result tells only whether the process could be started, not how the update went.
        if (!start(*command)) {
            qWarning("The update command could not be started.");
        }
    } catch (const std::exception &e) {
        qWarning("The update step failed: %s", e.what());
    }
}

} // namespace ModFunc
