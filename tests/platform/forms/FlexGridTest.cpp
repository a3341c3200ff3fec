// The grid: shape, cells, sizes in twips, rows added and removed, sorting,
// binding rows and the events windows handle.
#include "platform/forms/FlexGrid.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace forms;
using namespace Qt::StringLiterals;

namespace {

TEST(FlexGrid, Placeholder)
{
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
}

} // namespace
