/*
 * Renders definitions into whole sample buffers by adding voice after voice into them. An effect's
 * buffer is as long as its last voice needs, while a tune's is exactly one loop, with longer tails
 * wrapped to the front. Channels with an echo are first mixed into a separate dry buffer, which
 * AddEcho then adds to the output together with its repeats.
 */
#include "presentation/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "presentation/synth/VoiceRenderer.h"

namespace gv {

Synthesizer::Synthesizer(int sampleRate) : sampleRate(sampleRate) {}

void Synthesizer::AddVoice(const Voice& voice, float gain, std::vector<float>& out, size_t start,
                           bool wrap) const {
    // With an empty buffer the modulo below would divide by zero.
    if (out.empty()) return;
    VoiceRenderer renderer(voice, gain, sampleRate);
    size_t at = start + static_cast<size_t>(std::llround(voice.offset * static_cast<double>(sampleRate)));
    if (at >= out.size()) {
        if (!wrap) return;
        at %= out.size();
    }
    // With wrap, a voice of 2500 samples starting at 800 in a buffer of 1000 is added in pieces of
    // 200, 1000, 1000 and 300, overlapping itself.
    while (renderer.Remaining() > 0) {
        renderer.Add(out.data() + at, out.size() - at);
        if (!wrap) break;
        at = 0;
    }
}

std::vector<float> Synthesizer::Render(const SoundDefinition& sound) const {
    size_t length = VoiceRenderer::SamplesFor(sound.Duration(), sampleRate);
    // One silent sample at least, so a sound without voices still gives a buffer that is not
    // empty.
    std::vector<float> out(std::max<size_t>(length, 1), 0.0f);
    for (const Voice& voice : sound.voices) AddVoice(voice, sound.volume, out, 0, false);
    return out;
}

std::vector<float> Synthesizer::Render(const MusicDefinition& music) const {
    // MusicStream computes starts, lengths and seeds with the same arithmetic; a change here has
    // to be made there too, or the two stop matching.
    const double stepSamples = 60.0 / music.tempo / music.stepsPerBeat * sampleRate;
    const double stepSeconds = 60.0 / music.tempo / music.stepsPerBeat;
    size_t length = static_cast<size_t>(std::llround(music.totalSteps * stepSamples));
    std::vector<float> out(std::max<size_t>(length, 1), 0.0f);
    const bool anyEcho = std::any_of(music.channels.begin(), music.channels.end(),
                                     [](const auto& c) { return c.echoFeedback > 0.0f; });
    std::vector<float> dry(anyEcho ? out.size() : 0);
    for (const auto& channel : music.channels) {
        const bool echoes = channel.echoFeedback > 0.0f;
        std::vector<float>& into = echoes ? dry : out;
        // The buffer is shared by all echoing channels, so without clearing it the notes of an
        // earlier channel would be echoed again.
        if (echoes) std::fill(dry.begin(), dry.end(), 0.0f);
        uint32_t count = 0;
        for (const auto& note : channel.notes) {
            size_t start = static_cast<size_t>(std::llround(note.step * stepSamples));
            ++count;
            if (note.hit.empty()) {
                Voice voice = channel.instrument;
                // An instrument's slide is a shape, kept relative to the note it plays.
                if (voice.endFrequency > 0.0f)
                    voice.endFrequency = note.frequency * voice.endFrequency / voice.frequency;
                voice.frequency = note.frequency;
                // Two steps of 0.125 seconds with a gate of 0.9 give a length of 0.225 seconds.
                voice.length = static_cast<float>(note.steps * stepSeconds * channel.gate);
                voice.seed += count * 7919u;
                AddVoice(voice, music.volume, into, start, true);
            } else {
                for (Voice voice : channel.hits.at(note.hit)) {
                    voice.seed += count * 7919u;  // every hit its own noise, the same at every load
                    AddVoice(voice, music.volume, into, start, true);
                }
            }
        }
        if (echoes) AddEcho(dry, channel.echoDelay, channel.echoFeedback, out);
    }
    return out;
}

void Synthesizer::AddEcho(const std::vector<float>& dry, float delay, float feedback,
                          std::vector<float>& out) const {
    // A feedback delay run twice round the loop: the second time, the repeats of the end land on
    // the start as they will when the loop plays on. What is still missing then is a repeat
    // about n / d times over, far below hearing.
    const size_t n = dry.size();
    // Round a repeating loop, going back 2300 samples reaches the same place as going back 300
    // when n is 1000. n is at least 1 because Render never makes an empty buffer.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(delay * sampleRate))) % n;
    std::vector<float> wet(n, 0.0f);
    // With n = 10 and d = 4, sample 2 reads wet[8], which is still 0 in the first pass and holds
    // the loop's end in the second.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) wet[i] = dry[i] + feedback * wet[i >= d ? i - d : i + n - d];
    for (size_t i = 0; i < n; ++i) out[i] += wet[i];
}

std::vector<int16_t> Synthesizer::ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the cast because a value such as 1.5 would not fit into 16 bits.
        // The scale is symmetric: -1 becomes -32767 and 0.5 becomes 16384.
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace gv
