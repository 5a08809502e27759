#include "presentation/synth/Limiter.h"

#include <cmath>

namespace gv {

Limiter::Limiter(int sampleRate) {
    // About 63 % of the way back to full gain in 60 ms.
    float samples = 0.06f * static_cast<float>(sampleRate > 0 ? sampleRate : 48000);
    release = 1.0f - std::exp(-1.0f / samples);
}

void Limiter::Process(float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        float level = std::fabs(samples[i]);
        float needed = level * gain > kCeiling ? kCeiling / level : 1.0f;
        if (needed < gain)
            gain = needed;  // at once: the peak never passes
        else
            gain += (1.0f - gain) * release;
        float out = samples[i] * gain;
        // Rounding aside, the output is at the ceiling at most.
        samples[i] = out > kCeiling ? kCeiling : (out < -kCeiling ? -kCeiling : out);
    }
}

}  // namespace gv
