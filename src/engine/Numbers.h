#pragma once
// Single-precision number helpers. Every game formula is evaluated in float and turned into an
// integer through one of these, so that the same inputs give the same result on every platform.

#include <cstdint>

namespace gv::Num {

// Rounds half away from zero: 2.5 -> 3, -2.5 -> -3.
int RoundToInt(float value);
// Rounds half away from zero, keeping float.
float Round(float value);
int CeilToInt(float value);
int FloorToInt(float value);
// Truncates toward zero: -2.7 -> -2.
int TruncToInt(float value);
float Clamp(float value, float low, float high);
float Clamp01(float value);
float Lerp(float a, float b, float t);
bool Approximately(float a, float b);

}  // namespace gv::Num
