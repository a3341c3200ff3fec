// The main of every benchmark program (see BenchMain.h).
#include "BenchMain.h"

#include "platform/base/HeapReuse.h"
#include "platform/base/LocalTimeZone.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Takes argc by reference because Qt keeps that reference for the application's whole life, so it
// must be main's own variable.
std::unique_ptr<QCoreApplication> makeApplication(bench::Application kind, int &argc, char **argv)
{
    switch (kind) {
    case bench::Application::Core:
        return std::make_unique<QCoreApplication>(argc, argv);
    case bench::Application::Gui:
        return std::make_unique<QGuiApplication>(argc, argv);
    case bench::Application::Widgets:
        return std::make_unique<QApplication>(argc, argv);
    }
    // Reached only by a value outside the enum.
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    ris::readLocalTimeZoneOnce(); // as the program starts
    ris::keepFreedHeapForReuse();
    // Qt chooses its platform plugin while the application is constructed, so this has to come
    // first; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bench::Program &program = bench::thisProgram;
    const auto app = makeApplication(program.application, argc, argv);
    // An empty result carries on to the benchmarks, while any value, 0 included, ends the program
    // here.
    if (program.start) {
        if (const std::optional<int> code = program.start(QCoreApplication::arguments())) {
            return *code;
        }
    }
    if (program.setUp) {
        program.setUp();
    }
    // Runs after Qt has taken its own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
