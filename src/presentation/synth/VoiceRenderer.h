#pragma once
// VoiceRenderer: one voice played sample by sample, keeping its oscillator, envelope, filter and
// noise state between calls, so a sound can be rendered whole or a long tune piece by piece with
// the same samples either way.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "presentation/synth/Voice.h"

namespace gv {

class VoiceRenderer {
  public:
    VoiceRenderer(const Voice& voice, float gain, int sampleRate);

    // Samples from the start of the voice until it is silent.
    size_t Length() const { return count; }
    size_t Remaining() const { return count - done; }
    // Adds the next samples of the voice into out[0..n) (fewer once it ends); returns how many.
    size_t Add(float* out, size_t n);

    // Whole samples covering a time; the small allowance keeps float error (0.1f + 0.05f) from
    // adding a sample.
    static size_t SamplesFor(double seconds, double rate);

  private:
    // State-variable filter in its trapezoidal form: stable at any cutoff and while sweeping.
    struct Filter {
        FilterKind kind = FilterKind::None;
        double k = 1.0;
        double a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
        void SetCutoff(double cutoff, double sampleRate);
        float Process(float x);
    };

    Voice voice;
    double rate;
    size_t count = 0;
    size_t done = 0;
    float amplitude = 0.0f;
    bool slides = false;
    float slideTime = 0.0f;
    float slideRatio = 0.0f;
    std::vector<float> arpRatios;
    float dutyEnd = 0.0f;
    Filter filter;
    bool sweeps = false;
    double sweepRatio = 0.0;
    uint32_t noise = 1;
    float held = 0.0f;
    double phase = 0.0;
    double dt = 0.0;
    double duty = 0.5;
};

}  // namespace gv
