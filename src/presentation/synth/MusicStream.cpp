/*
 * Plays a tune endlessly by mixing it block by block. The constructor flattens the notes of every
 * channel into one list of voices sorted by start sample. Fill cuts each request into blocks, and
 * FillBlock starts the notes that fall due, mixes the voices still sounding and runs each echo.
 * position, loopBase, next and the delay rings carry over between calls, so successive calls to
 * Fill continue one stream.
 */
#include "presentation/synth/MusicStream.h"

#include <algorithm>
#include <cmath>

namespace gv {
namespace {
constexpr size_t kBlock = 1024;
}

MusicStream::MusicStream(const MusicDefinition& music, int rate) : sampleRate(rate), gain(music.volume) {
    // Kept fractional and rounded only per note: at 120 beats a minute, 4 steps a beat and 44100
    // Hz a step is 5512.5 samples, and rounding that first would put step 1000 500 samples late.
    const double stepSamples = 60.0 / music.tempo / music.stepsPerBeat * sampleRate;
    const double stepSeconds = 60.0 / music.tempo / music.stepsPerBeat;
    // At least 1, because the delay is taken modulo this length and FillBlock must advance
    // loopBase with every round to leave its loop.
    loopLength = std::max<size_t>(1, static_cast<size_t>(std::llround(music.totalSteps * stepSamples)));
    for (size_t c = 0; c < music.channels.size(); ++c) {
        const auto& channel = music.channels[c];
        Channel state;
        if (channel.echoFeedback > 0.0f) {
            state.feedback = channel.echoFeedback;
            size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(channel.echoDelay * sampleRate)));
            state.delay.assign(d % loopLength == 0 ? 1 : d % loopLength, 0.0f);
        }
        // Pushed even for a channel without notes or echo, so that the index c kept in each Note
        // finds its state.
        channels.push_back(std::move(state));
        // The same voices, seeds and offsets as the whole-loop render.
        uint32_t count = 0;
        for (const auto& note : channel.notes) {
            size_t start = static_cast<size_t>(std::llround(note.step * stepSamples));
            ++count;
            auto add = [&](Voice voice) {
                voice.seed += count * 7919u;
                size_t at = start + static_cast<size_t>(std::llround(voice.offset * static_cast<double>(sampleRate)));
                voice.offset = 0.0f;
                notes.push_back(Note{at, c, std::move(voice)});
            };
            if (note.hit.empty()) {
                Voice voice = channel.instrument;
                // Must come before frequency is overwritten, since it needs the instrument's own
                // ratio: a slide from 440 to 220 played at 880 ends at 440.
                if (voice.endFrequency > 0.0f)
                    voice.endFrequency = note.frequency * voice.endFrequency / voice.frequency;
                voice.frequency = note.frequency;
                voice.length = static_cast<float>(note.steps * stepSeconds * channel.gate);
                add(std::move(voice));
            } else {
                for (const Voice& voice : channel.hits.at(note.hit)) add(voice);
            }
        }
    }
    // FillBlock stops at the first note that is not yet due, so the channels' notes have to be
    // merged by time.
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.at < b.at; });
    dry.resize(kBlock);
}

void MusicStream::Fill(float* out, size_t n) {
    while (n > 0) {
        size_t m = std::min(n, kBlock);
        FillBlock(out, m);
        out += m;
        n -= m;
    }
}

void MusicStream::FillBlock(float* out, size_t n) {
    std::fill(out, out + n, 0.0f);
    const uint64_t end = position + n;
    while (!notes.empty() && loopBase + notes[next].at < end) {
        const Note& note = notes[next];
        channels[note.channel].playing.push_back(
            Playing{VoiceRenderer(note.voice, gain, sampleRate), loopBase + note.at});
        if (++next == notes.size()) {
            next = 0;
            loopBase += loopLength;
        }
    }
    for (Channel& channel : channels) {
        const bool echoes = !channel.delay.empty();
        float* into = echoes ? dry.data() : out;
        if (echoes) std::fill(dry.begin(), dry.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        for (Playing& p : channel.playing) {
            // A voice due at sample 1500 in a block that begins at 1024 enters at index 476; one
            // already running continues from index 0.
            size_t skip = p.start > position ? static_cast<size_t>(p.start - position) : 0;
            if (skip < n) p.renderer.Add(into + skip, n - skip);
        }
        std::erase_if(channel.playing, [](const Playing& p) { return p.renderer.Remaining() == 0; });
        if (!echoes) continue;
        // A feedback delay: each sample returns delay-length later, feedback times as loud.
        for (size_t i = 0; i < n; ++i) {
            // The slot still holds the output of one delay length ago, so it is read before being
            // overwritten. With feedback 0.5 a sample of 1.0 returns as 0.5, then 0.25.
            float wet = dry[i] + channel.feedback * channel.delay[channel.delayAt];
            channel.delay[channel.delayAt] = wet;
            if (++channel.delayAt == channel.delay.size()) channel.delayAt = 0;
            out[i] += wet;
        }
    }
    position = end;
}

}  // namespace gv
