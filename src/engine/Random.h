#pragma once
// Random: one seeded stream of numbers. The World owns two of them, the rules stream (everything
// that changes the game) and the cosmetic stream (shake, particles, coin paths, sound variants),
// so a seed replays a run exactly whatever is drawn on screen.

#include <cstdint>
#include <string>

#include "engine/Vector.h"

namespace gv {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed; }

    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform real in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform real in [0, 1], both ends included.
    float Value();
    // Uniform point inside the unit sphere.
    Vector3 InsideUnitSphere();

    uint32_t NextUInt();

    // The stream's exact position as 32 hex digits, and back (false on a text that is not one):
    // a stage rebuilt from its journal draws what it drew the first time.
    std::string StateText() const;
    bool SetStateText(const std::string& text);

private:
    uint64_t seed = 1;
    uint64_t state[2] = {};
};

}  // namespace gv
