#pragma once
// MusicStream: a tune played endlessly in pieces, for the audio device to pull as it plays. Only
// the notes sounding now and each echo's delay line are held, never the whole loop, so the music
// costs neither a long render at start nor megabytes of samples. The samples match Synthesizer's
// whole-loop render once the first time round has passed (before it, nothing has yet sounded
// over the end to carry into the start).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "presentation/synth/MusicDefinition.h"
#include "presentation/synth/VoiceRenderer.h"

namespace gv {

class MusicStream {
  public:
    MusicStream(const MusicDefinition& music, int sampleRate);

    // Samples in one time round the loop.
    size_t LoopLength() const { return loopLength; }
    // Writes the next n mono samples of the tune into out, replacing what was there.
    void Fill(float* out, size_t n);

  private:
    struct Note {
        size_t at = 0;  // first sample within the loop (may lie past its end: it sounds later)
        size_t channel = 0;
        Voice voice;
    };
    struct Playing {
        VoiceRenderer renderer;
        uint64_t start;  // absolute sample
    };
    struct Channel {
        std::vector<Playing> playing;
        float feedback = 0.0f;
        std::vector<float> delay;  // the echo's last delay-length of output, as a ring
        size_t delayAt = 0;
    };
    void FillBlock(float* out, size_t n);

    int sampleRate;
    float gain;
    size_t loopLength = 1;
    std::vector<Note> notes;  // in order of start
    std::vector<Channel> channels;
    size_t next = 0;        // the next note to start
    uint64_t loopBase = 0;  // absolute sample at which the current time round began
    uint64_t position = 0;  // absolute samples written so far
    std::vector<float> dry;
};

}  // namespace gv
