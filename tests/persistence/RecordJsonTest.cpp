#include "persistence/RecordJson.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace gv {
namespace {

// The library's own shortest form, read back as a double: what FloatForJson must match on
// every platform, including those whose library cannot write floats this way.
double Reference(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

TEST(FloatForJson, MatchesTheShortestRoundTripForm) {
    // Whole numbers: written out in full while that is no longer than the shortest exponent
    // form (123456792, 90282311680), else in it (1e10).
    const float cases[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 600.0f, 2.5f, 1e-7f, 123456789.0f,
                           90282311680.0f, -90282311680.0f, 1e10f, 3e9f, 16777217.0f, 0.001f, std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    for (float v : cases) EXPECT_EQ(FloatForJson(v), Reference(v)) << v;
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        uint32_t raw = bits();
        float v;
        std::memcpy(&v, &raw, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(FloatForJson(v), Reference(v)) << v;
    }
    EXPECT_EQ(FloatForJson(0.1f), 0.1);
    EXPECT_TRUE(std::isinf(FloatForJson(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(FloatForJson(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace gv
