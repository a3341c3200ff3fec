// The self-update step at the end of the program. When the hospital record
// flags an update (isRISUpdateAvail "1"), the program runs the update command
// that the workstation's administrator put in the settings store
// (TORVIKRADIOLOGY, "UPDATE" / "COMMAND"): a program and its arguments, started
// without a shell and not waited for. Without a command it tells the user that
// an update is waiting. Nothing read from the database is ever run.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace ModFunc {

// What the update step would start: the program and its arguments.
struct UpdateCommand
{
    QString program;
    QStringList arguments;
};
// Starts a command detached; the program's own starter unless a test set one.
using CommandStarter = std::function<bool(const UpdateCommand &)>;
void setCommandStarter(CommandStarter starter);

// The settings store's update command, split as a command line is (quotes keep
// blanks in an argument); empty when none is set.
std::optional<UpdateCommand> updateCommand();

// ModFunc.RunUpdateOnExit. A failure of any step is noted in the program's log
// and the step ends: the program ends as usual.
void RunUpdateOnExit();
void RunUpdateOnExit(db::Connection &c);

} // namespace ModFunc
