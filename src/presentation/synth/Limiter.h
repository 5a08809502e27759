#pragma once
// Limiter: keeps the final mix under a ceiling below full scale. Stacked effects over the music
// add up past what the device can play, and a plain clamp turns the excess into harsh clipped
// peaks; the limiter instead turns the whole mix down at once where a peak would pass the
// ceiling (no sample ever does) and lets it come back up smoothly over about a tenth of a
// second. Quiet passages pass unchanged.

#include <cstddef>

namespace gv {

class Limiter {
  public:
    // The highest level it lets through: about -1 dB below full scale.
    static constexpr float kCeiling = 0.89f;

    explicit Limiter(int sampleRate);

    // Limits count mono samples in place.
    void Process(float* samples, size_t count);
    // The gain applied to the last sample (1: untouched).
    float Gain() const { return gain; }

  private:
    float gain = 1;
    float release = 0;  // share of the distance back to 1 regained per sample
};

}  // namespace gv
