// The check for conditions that cannot happen: its log line, its fallback, and
// the end of the program where checks are fatal.
#include "platform/base/Check.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Gathers logged text so a failed check can be examined afterwards. The first test runs
// firstOrFallback with checks made non-fatal, then compares both its result and the gathered text.
// The second makes checks fatal inside a death test, whose child process ends in place of the test
// program.
QString g_logged;

void capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_logged += text;
}

int firstOrFallback(const QList<int> &list)
{
    RIS_CHECK(!list.isEmpty(), return -1);
    return list.first();
}

TEST(Check, AFailedCheckLogsWhereAndRunsItsFallbackWhenNotFatal)
{
    const bool wasFatal = ris::checksFatal();
    ris::setChecksFatal(false);
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    EXPECT_EQ(firstOrFallback({4, 5}), 4);
    EXPECT_TRUE(g_logged.isEmpty());
    EXPECT_EQ(firstOrFallback({}), -1);
    // The handler and the fatal setting are program-wide, so both go back before the text is
    // examined.
    qInstallMessageHandler(previous);
    ris::setChecksFatal(wasFatal);
    EXPECT_TRUE(g_logged.contains(QStringLiteral("!list.isEmpty()")));
    EXPECT_TRUE(g_logged.contains(QStringLiteral("CheckTest.cpp:")));
}

TEST(CheckDeathTest, AFailedCheckEndsTheProgramWhereChecksAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ris::setChecksFatal(true);
            firstOrFallback({});
        },
        "Check failed");
}

} // namespace
