#pragma once
// Synthesizer: turns sound and music definitions into mono PCM at a given sample rate. The output
// depends only on the definition and the rate (noise comes from each voice's own seeded stream),
// so a sound is the same at every load. Samples are floats in [-1, 1] when the data keeps its
// volumes in bounds; nothing is clamped, so authoring mistakes stay measurable.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "presentation/synth/MusicDefinition.h"
#include "presentation/synth/SoundDefinition.h"

namespace gv {

class Synthesizer {
  public:
    explicit Synthesizer(int sampleRate);
    int SampleRate() const { return sampleRate; }

    std::vector<float> Render(const SoundDefinition& sound) const;
    // The whole tune as one buffer whose end runs straight into its start: the tails of notes
    // sounding over the end are folded back onto the beginning.
    std::vector<float> Render(const MusicDefinition& music) const;

    // Adds one voice (its offset counted from start) into out, times gain. Samples past the end
    // of out are dropped, or added at the beginning again when wrap is set.
    void AddVoice(const Voice& voice, float gain, std::vector<float>& out, size_t start,
                  bool wrap) const;

    // 16-bit samples, clamped.
    static std::vector<int16_t> ToInt16(const std::vector<float>& samples);

  private:
    // Adds dry and its repeats into out, circularly, so the loop stays seamless.
    void AddEcho(const std::vector<float>& dry, float delay, float feedback,
                 std::vector<float>& out) const;
    int sampleRate;
};

}  // namespace gv
