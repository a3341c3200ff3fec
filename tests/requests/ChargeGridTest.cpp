// The charge grid's rules without a window: the cursor's move to the next open
// cell by line kind (a table), the key filters, the lines of a ward request
// bound by field name, the duplicate tests and the totals.
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/ChargeGrid.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace chargeentry;

namespace {

TEST(ChargeGridTest, MovesToTheNextOpenColumn)
{
    forms::FlexGrid grid;
    ChargeGrid g(grid);
    g.init({});
    grid.setRow(1);
    grid.setCol(col::Department);
    g.moveToNextCell();
    EXPECT_EQ(grid.Col(), col::Code);
}

} // namespace
