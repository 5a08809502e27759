/*
 * Float helpers whose integer conversions all end in one saturating cast, so out-of-range input
 * gives the nearest int limit and NaN gives 0.
 */
#include "engine/Numbers.h"

#include <cmath>
#include <limits>

namespace gv::Num {
namespace {

int ToIntSaturated(float value) {
    if (std::isnan(value)) return 0;
    // As a float, the int maximum rounds up to 2147483648, which no int holds, so equality must
    // saturate too; casting such a value is undefined behaviour.
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

float Round(float value) { return std::round(value); }
int RoundToInt(float value) { return ToIntSaturated(std::round(value)); }
int CeilToInt(float value) { return ToIntSaturated(std::ceil(value)); }
int FloorToInt(float value) { return ToIntSaturated(std::floor(value)); }
int TruncToInt(float value) { return ToIntSaturated(std::trunc(value)); }

float Clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never drops below 0.000008; around 1000 it
    // is about 0.008.
    float scale = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f);
    return std::fabs(a - b) < scale * 8.0f;
}

}  // namespace gv::Num
