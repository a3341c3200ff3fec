// An area's program-wide values: defined once from their list, with start values,
// and put back by the one program reset.
#include "platform/base/ProgramValues.h"

#include <QString>

#include <array>
#include <gtest/gtest.h>

using Slots = std::array<QString, 3>;

// Lists one area's values as type, name and start value, and hands the same list to the declaring
// and the defining macro. The test checks the start values, changes them, and expects one reset to
// bring them back. An empty third argument leaves the type's own default, here an empty text or an
// array of empty texts.
#define TEST_AREA_VALUES(X)                                                                        \
    X(QString, gTestName, )                                                                        \
    X(QString, gTestMode, QStringLiteral("A"))                                                     \
    X(int, gTestColumn, -1)                                                                        \
    X(bool, gTestFlag, false)                                                                      \
    X(Slots, gTestSlots, )
RIS_DECLARE_PROGRAM_VALUES(TEST_AREA_VALUES)
RIS_DEFINE_PROGRAM_VALUES(testArea, TEST_AREA_VALUES)

namespace {

TEST(ProgramValues, StartValuesAndTheResetThatRestoresThem)
{
    // Asks for at least one area, the one defined above, which leaves room for others.
    EXPECT_GE(ris::programValueAreaCount(), 1);
    EXPECT_TRUE(gTestName.isEmpty());
    EXPECT_EQ(gTestMode, QStringLiteral("A"));
    EXPECT_EQ(gTestColumn, -1);
    EXPECT_FALSE(gTestFlag);

    gTestName = QStringLiteral("changed");
    gTestMode = QStringLiteral("B");
    gTestColumn = 4;
    gTestFlag = true;
    gTestSlots[2] = QStringLiteral("XR");
    ris::resetProgramValues();

    EXPECT_TRUE(gTestName.isEmpty());
    EXPECT_EQ(gTestMode, QStringLiteral("A"));
    EXPECT_EQ(gTestColumn, -1);
    EXPECT_FALSE(gTestFlag);
    EXPECT_TRUE(gTestSlots[2].isEmpty());
}

} // namespace
