// The line of the embedded database's writers: a writer keeps its turn after a
// save, to save again at once, only for its slice, and holds up the writer
// behind only for a moment, whether it lives on without saving or dies; one
// that dies in the middle of a save holds no one up either, while one that
// lives does.
#include "platform/db/WritersLine.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Location.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using db::detail::WritersLine;

std::chrono::steady_clock::time_point writersLineIn(int seconds)
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

std::chrono::steady_clock::time_point writersLineNow()
{
    return std::chrono::steady_clock::now();
}

// A writer gives the lock back while another stands behind it in the line.
// Saving again at once it keeps its turn, unless it has held the turn for its
// slice; the writer behind takes on a turn kept and not taken up, and the
// first, saving again, then waits behind it.
TEST(WritersLine, AWriterKeepsItsTurnForItsSliceAndNotPastTheWriterBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString main = dir.filePath(db::kMainFileName.toString());
    struct Case
    {
        const char *name;
        std::chrono::milliseconds held; // the first writer's save
        bool kept;
    };
    for (const Case &c :
         {Case{"a short save", std::chrono::milliseconds(0), true},
          Case{"a save as long as the slice",
               std::chrono::duration_cast<std::chrono::milliseconds>(db::detail::kSlice),
               false}}) {
        SCOPED_TRACE(c.name);
        // A short save keeps the turn only if the machine let it end within
        // the slice; a round it held up longer tells nothing and is tried again.
        std::optional<WritersLine> first;
        std::optional<WritersLine> behind;
        for (int round = 0; round < 20; ++round) {
            behind.reset();
            first.reset();
            first.emplace(main);
            behind.emplace(main);
            const auto began = std::chrono::steady_clock::now();
            ASSERT_TRUE(first->waitForTurn(writersLineIn(60)));
            ASSERT_FALSE(behind->waitForTurn(writersLineNow())) << "joined the line, behind";
            std::this_thread::sleep_for(c.held);
            first->saved();
            if (!c.kept || std::chrono::steady_clock::now() - began < db::detail::kSlice) {
                break;
            }
            ASSERT_LT(round, 19) << "the machine never let a short save end within the slice";
        }
        if (c.kept) {
            EXPECT_TRUE(first->waitForTurn(writersLineNow())) << "took up its turn";
            first->saved();
            EXPECT_TRUE(behind->waitForTurn(writersLineIn(60))) << "took on the kept turn";
        } else {
            EXPECT_TRUE(behind->waitForTurn(writersLineNow())) << "was handed the turn";
        }
        EXPECT_FALSE(first->waitForTurn(writersLineNow() + std::chrono::milliseconds(100)))
            << "the first took the turn from the writer that holds it";
        behind->leave();
        EXPECT_TRUE(first->waitForTurn(writersLineIn(60)));
        first->leave();
    }
}

// A writer keeps its turn after a save, alone or at the end of a burst of
// saves, and saves no more: the writer behind, asleep in the line, gets the
// turn a moment later, woken as the turn is kept, not at the end of its
// longest sleep.
TEST(WritersLine, TheWriterBehindGetsATurnKeptAndNotTakenUpAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString main = dir.filePath(db::kMainFileName.toString());
    struct Case
    {
        const char *name;
        int savesBefore; // saves taken up again before the last one
        std::chrono::microseconds asleep; // the writer behind, before the first save
    };
    // Each case ends well within the first writer's slice. The writer behind
    // asked to be woken as the turn is kept: it must never find the turn kept
    // only after sleeping through its longest sleep. A machine too busy to
    // keep the first writer's moment between saves makes no round.
    for (const Case &c : {Case{"after one save", 0, std::chrono::microseconds(2000)},
                          Case{"after a burst of saves", 7, std::chrono::microseconds(500)}}) {
        SCOPED_TRACE(c.name);
        int rounds = 0;
        int sleptThrough = 0;
        for (int round = 0; round < 60 && rounds < 5; ++round) {
            WritersLine first(main);
            WritersLine behind(main);
            WritersLine probe(main);
            ASSERT_TRUE(first.waitForTurn(writersLineIn(60)));
            std::atomic<bool> came{false};
            std::thread waiting([&] { came = behind.waitForTurn(writersLineIn(60)); });
            while (!probe.othersInLine()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            std::this_thread::sleep_for(c.asleep);
            bool burst = true;
            for (int i = 0; i < c.savesBefore && burst; ++i) {
                first.saved();
                burst = first.waitForTurn(writersLineNow());
                std::this_thread::sleep_for(std::chrono::microseconds(350));
            }
            if (burst) {
                first.saved();
            }
            waiting.join();
            EXPECT_TRUE(came);
            if (burst) {
                ++rounds;
                sleptThrough += behind.keptTurnsSleptThrough();
            }
            behind.leave();
            first.leave();
        }
        ASSERT_GE(rounds, 3);
        EXPECT_EQ(sleptThrough, 0);
    }
}

// Another workstation (a process) holds its turn in the middle of a save, or
// keeps it after a save; it lives on, or dies so. Only the one that lives in
// the middle of its save keeps the others waiting.
TEST(WritersLine, AWorkstationThatDiesHoldingOrKeepingItsTurnHoldsNoOneUp)
{
    auto folder = testsupport::bareSqliteFolder();
    db::Connection &c = folder->connection();
    c.execute(u"CREATE TABLE radiology.tbProbe (id INTEGER)"_s);
    const QString main = QDir(db::Location::parse(folder->location()).folder)
                             .filePath(db::kMainFileName.toString());
    struct Case
    {
        const char *name;
        const char *mode;
        bool killed;
        bool turnComes;
    };
    for (const Case &k : {Case{"holding it in a save", "hold-turn", false, false},
                          Case{"dead holding it in a save", "hold-turn", true, true},
                          Case{"keeping it after a save", "keep-turn", false, true},
                          Case{"dead keeping it after a save", "keep-turn", true, true}}) {
        SCOPED_TRACE(k.name);
        QProcess other;
        other.start(QString::fromUtf8(DB_WORKER_PATH),
                    {QString::fromUtf8(k.mode), folder->location()});
        ASSERT_TRUE(other.waitForReadyRead(-1)) << other.readAllStandardError().toStdString();
        if (k.killed) {
            other.kill();
            other.waitForFinished(-1);
        }
        WritersLine line(main);
        EXPECT_EQ(line.waitForTurn(k.turnComes ? writersLineIn(60)
                                               : std::chrono::steady_clock::now()
                                                     + std::chrono::milliseconds(300)),
                  k.turnComes);
        line.leave();
        other.kill();
        other.waitForFinished(-1);
        // A save goes through after the other workstation.
        try {
            db::Transaction save(c);
            c.execute(u"INSERT INTO radiology.tbProbe (id) VALUES (2)"_s);
            save.commit();
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM radiology.tbProbe WHERE id = 2"_s).toInt(), 4);
}

} // namespace
