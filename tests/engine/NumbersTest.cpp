/*
 * Runs a table of floats through four float-to-int helpers and checks each result against its own
 * column, then checks one value too large for an int.
 */
#include <gtest/gtest.h>

#include "engine/Numbers.h"

namespace gv {
namespace {

struct Case {
    float value;
    int round, ceil, floor, trunc;
};

TEST(Numbers, RoundingHelpersInSinglePrecision) {
    // Halves round away from zero, so -2.5 gives -3. 0.49999997f plus 0.5f is exactly 1 in single
    // precision, so adding a half and flooring would miss the expected 0.
    const Case cases[] = {
        {2.5f, 3, 3, 2, 2},    {-2.5f, -3, -2, -3, -2}, {0.49999997f, 0, 1, 0, 0},
        {-2.7f, -3, -2, -3, -2}, {7.0f, 7, 7, 7, 7},      {1.5f, 2, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Num::RoundToInt(c.value), c.round);
        EXPECT_EQ(Num::CeilToInt(c.value), c.ceil);
        EXPECT_EQ(Num::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Num::TruncToInt(c.value), c.trunc);
    }
    EXPECT_EQ(Num::RoundToInt(1e20f), 2147483647) << "saturates instead of overflowing";
}

}  // namespace
}  // namespace gv
