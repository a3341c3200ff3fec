// What every charge window's Save and Save/Print share around the save itself:
// the writes of the save, each named for a test's fault hook; the section
// slip numbers forgotten once the save has run; and the steps after the
// commit, whose failures are shown without stopping the rest.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace ChargeStatements {
struct Statement;
}

namespace chargeentry {

// The writes of one window's save. Each passes its name (the procedure it
// calls, the verb and table of a statement, or what it posts) to the fault
// hook before it runs; a hook that throws fails the save at that write.
class SaveWrites
{
public:
    void setFaultInjector(std::function<void(const QString &)> injector);
    void write(const QString &what, const std::function<void()> &statement) const;
    // The statement, named by its procedure or by its verb and table; gives
    // what it returned.
    db::Rows run(db::Connection &c, const ChargeStatements::Statement &s) const;

    // The same on the program's connection.
    db::Rows run(const ChargeStatements::Statement &s) const;

private:
    std::function<void(const QString &)> m_injector;
};

// The save writes of one charge window class, which the window's saves go
// through and its tests hook; each window class has its own.
template <class Window> class WindowSaveWrites
{
public:
    static void setSaveFaultInjector(std::function<void(const QString &)> injector)
    {
        saveWrites().setFaultInjector(std::move(injector));
    }

protected:
    static SaveWrites &saveWrites()
    {
        static SaveWrites windowWrites;
        return windowWrites;
    }
    static void write(const QString &what, const std::function<void()> &statement)
    {
        saveWrites().write(what, statement);
    }
    static db::Rows runStatement(const ChargeStatements::Statement &s)
    {
        return saveWrites().run(s);
    }
};

// The request number a save's request procedure gave back; empty when it
// gave none.
QString savedRequestNum(const db::Rows &rows);

// Runs the save and gives its result. When sections were unified as it began,
// the slip numbers the sections remembered are forgotten once it has run,
// whether it saved, refused or failed; a failure goes on to the caller.
bool runSave(const std::function<bool()> &save);

// After a failed save or send: the section current when it began is made
// current again, with its set-up, when the lines switched to another.
void restoreSection(const QString &revenueID);

// A step after the commit: a failure is shown under the title and the steps
// after it still run, so the window closes and the save cannot be pressed
// again. A session that ended under the step (its slip's viewer) is no
// failure: it goes on to the handler, and nothing more is written or shown.
void afterSave(const QString &title, const std::function<void()> &step);

} // namespace chargeentry
