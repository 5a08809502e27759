/*
 * A seed is expanded into two 64-bit state words, and each draw advances them through NextUInt.
 * The ranged, real and sphere draws are all built on it, so the order and number of calls decide
 * what later calls return. Saving and restoring the state text resumes the stream at the same
 * position.
 */
#include "engine/Random.h"

#include <cstdio>

namespace gv {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t value) {
    seed = value;
    uint64_t x = value;
    state[0] = SplitMix(x);
    state[1] = SplitMix(x);
}

std::string Random::StateText() const {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(state[0]),
                  static_cast<unsigned long long>(state[1]));
    return text;
}

bool Random::SetStateText(const std::string& text) {
    // Checking length and digits first keeps stoull from throwing and leaves the state untouched
    // on refusal; uppercase hex is refused as well.
    if (text.size() != 32 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    state[0] = std::stoull(text.substr(0, 16), nullptr, 16);
    state[1] = std::stoull(text.substr(16), nullptr, 16);
    return true;
}

// xoroshiro128+: small, fast and fully specified here, so streams are identical everywhere.
uint32_t Random::NextUInt() {
    uint64_t s0 = state[0], s1 = state[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    state[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state[1] = Rotl(s1, 37);
    // The high half is returned because the lowest bits of this generator are its weakest.
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. For a span of 10 the limit is
    // 4294967290, so the six highest draws are repeated.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // Dividing by 2^24 - 1 makes 1.0 reachable, and 24-bit integers convert to float exactly.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace gv
