#include "platform/Surface.h"

#include <gtest/gtest.h>

using namespace equilo;

TEST(Surface, FillExcludesRightAndBottomEdges)
{
    Surface s(10, 10, 0);
    s.fillRect(2, 3, 5, 6, rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(2, 3), rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(4, 5), rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(5, 5), 0u);
    EXPECT_EQ(s.pixel(4, 6), 0u);
}
