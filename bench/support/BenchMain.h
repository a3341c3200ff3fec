// The one main() of every benchmark program. It makes the Qt application the
// program asks for (windows drawn off screen unless QT_QPA_PLATFORM says
// otherwise), runs the program's own start and set-up, then the benchmarks
// named on the command line (Google Benchmark's flags). A benchmark program
// defines bench::thisProgram and no main() of its own.
#pragma once

#include <QStringList>

#include <optional>

namespace bench {

// The Qt application object a program needs: none of Qt's GUI, painting and
// fonts, or widgets too.
enum class Application { Core, Gui, Widgets };

struct Program
{
    Application application = Application::Core;
    // Runs first, once the application is made, with its arguments: a value ends
    // the program with that exit code before any benchmark (a missing setting, a
    // worker mode the program starts itself in).
    std::optional<int> (*start)(const QStringList &arguments) = nullptr;
    // Runs after start, before the benchmarks (such as registering the
    // database's procedures).
    void (*setUp)() = nullptr;
};

// What this benchmark program needs; each program defines it.
extern const Program thisProgram;

} // namespace bench
