#include "presentation/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace gv {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Softens the jumps of the square so high notes do not fold back into harsh, out-of-tune tones.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Whole samples covering a time; the small allowance keeps float error (0.1f + 0.05f) from adding
// a sample.
size_t SamplesFor(double seconds, double rate) {
    return static_cast<size_t>(std::max(0.0, std::ceil(seconds * rate - 1e-3)));
}

// sin(2 pi phase) for phase in [0, 1): a parabola with one correction step, within 0.0011 of the
// true sine (far below hearing) at a fraction of the cost.
float FastSine(double phase) {
    float z = static_cast<float>(2.0 * phase - 1.0);  // sin(2 pi phase) = -sin(pi z)
    float y = 4.0f * z * (1.0f - std::fabs(z));
    y += 0.225f * (y * std::fabs(y) - y);
    return -y;
}

uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float RandomSample(uint32_t& state) {
    return static_cast<float>(NextRandom(state) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Level of the envelope t seconds into a voice whose gate closes at gate seconds.
float EnvelopeLevel(const Envelope& e, float gate, float t) {
    auto held = [&e](float u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            float d = 1.0f - u / e.decay;
            return e.sustain + (1.0f - e.sustain) * d * d;
        }
        return e.sustain;
    };
    if (t < gate) return held(t);
    if (e.release <= 0.0f) return 0.0f;
    float r = (t - gate) / e.release;
    if (r >= 1.0f) return 0.0f;
    float k = 1.0f - r;
    return held(gate) * k * k;
}

// State-variable filter in its trapezoidal form: stable at any cutoff and while sweeping.
class Filter {
  public:
    Filter(FilterKind kind, float resonance) : kind(kind), k(1.0 / resonance) {}
    void SetCutoff(double cutoff, double sampleRate) {
        cutoff = std::min(cutoff, 0.45 * sampleRate);
        double g = std::tan(kTwoPi * 0.5 * cutoff / sampleRate);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (kind) {
            case FilterKind::Lowpass:
                return static_cast<float>(v2);
            case FilterKind::Highpass:
                return static_cast<float>(x - k * v1 - v2);
            case FilterKind::Bandpass:
                return static_cast<float>(k * v1);  // unity at the peak
            case FilterKind::None:
                break;
        }
        return x;
    }

  private:
    FilterKind kind;
    double k;
    double a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

}  // namespace

Synthesizer::Synthesizer(int sampleRate) : sampleRate(sampleRate) {}

void Synthesizer::AddVoice(const Voice& voice, float gain, std::vector<float>& out, size_t start,
                           bool wrap) const {
    if (out.empty() || voice.volume <= 0.0f || gain <= 0.0f) return;
    const double rate = sampleRate;
    const size_t first = start + static_cast<size_t>(std::llround(voice.offset * rate));
    const size_t count = SamplesFor(voice.length + voice.envelope.release, rate);
    const float amplitude = voice.volume * gain;

    const bool slides = voice.endFrequency > 0.0f && voice.endFrequency != voice.frequency;
    const float slideTime = voice.slideTime >= 0.0f ? voice.slideTime : voice.length;
    const float slideRatio = slides ? std::log2(voice.endFrequency / voice.frequency) : 0.0f;
    std::vector<float> arpRatios;
    for (float step : voice.arpeggio) arpRatios.push_back(std::exp2(step / 12.0f));
    const float dutyEnd = voice.endDuty > 0.0f ? voice.endDuty : voice.duty;

    Filter filter(voice.filter, voice.resonance);
    const bool sweeps = voice.filter != FilterKind::None && voice.endCutoff > 0.0f;
    const double sweepRatio = sweeps ? std::log2(voice.endCutoff / voice.cutoff) : 0.0;
    if (voice.filter != FilterKind::None) filter.SetCutoff(voice.cutoff, rate);

    uint32_t noise = voice.seed * 2654435761u + 0x9E3779B9u;
    if (noise == 0) noise = 1;
    float held = RandomSample(noise);
    double phase = 0.0;

    // Pitch, duty and filter move at a control rate: a step of 8 samples is far below hearing
    // and spares the exponentials and the sine of the vibrato on every sample.
    constexpr size_t kControl = 8;
    double dt = 0.0, duty = voice.duty;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        const float level = EnvelopeLevel(voice.envelope, voice.length, t);

        if (i % kControl == 0) {
            float frequency = voice.frequency;
            if (slides) {
                float u = slideTime > 0.0f ? std::min(t / slideTime, 1.0f) : 1.0f;
                frequency = voice.slide == Slide::Exponential
                                ? voice.frequency * std::exp2(slideRatio * u)
                                : voice.frequency + (voice.endFrequency - voice.frequency) * u;
            }
            if (!arpRatios.empty()) {
                size_t step = static_cast<size_t>(t / voice.arpeggioStep);
                step = voice.arpeggioLoop ? step % arpRatios.size()
                                          : std::min(step, arpRatios.size() - 1);
                frequency *= arpRatios[step];
            }
            if (voice.vibratoRate > 0.0f && t > voice.vibratoDelay) {
                float wobble = std::sin(static_cast<float>(kTwoPi) * voice.vibratoRate *
                                        (t - voice.vibratoDelay));
                frequency *= std::exp2(voice.vibratoDepth * wobble / 12.0f);
            }
            dt = std::min(static_cast<double>(frequency) / rate, 0.5);
            float u = voice.length > 0.0f ? std::min(t / voice.length, 1.0f) : 1.0f;
            duty = voice.duty + (dutyEnd - voice.duty) * u;
            if (sweeps) filter.SetCutoff(voice.cutoff * std::exp2(sweepRatio * u), rate);
        }
        float value = 0.0f;
        switch (voice.wave) {
            case Wave::Square: {
                double v = phase < duty ? 1.0 : -1.0;
                double fall = phase + 1.0 - duty;
                if (fall >= 1.0) fall -= 1.0;
                v += PolyBlep(phase, dt);
                v -= PolyBlep(fall, dt);
                // Without its offset a narrow square would push the mix to one side and thump at
                // every note; scaled back so its peak is 1 like the other waves.
                double offset = 2.0 * duty - 1.0;
                value = static_cast<float>((v - offset) / (1.0 + std::fabs(offset)));
                break;
            }
            case Wave::Triangle: {
                double p = phase + 0.75;
                if (p >= 1.0) p -= 1.0;
                value = static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
                break;
            }
            case Wave::Sine:
                value = FastSine(phase);
                break;
            case Wave::Noise:
                value = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (voice.wave == Wave::Noise) held = RandomSample(noise);
        }

        if (voice.filter != FilterKind::None) value = filter.Process(value);
        out[at] += value * level * amplitude;
    }
}

std::vector<float> Synthesizer::Render(const SoundDefinition& sound) const {
    size_t length = SamplesFor(sound.Duration(), sampleRate);
    std::vector<float> out(std::max<size_t>(length, 1), 0.0f);
    for (const Voice& voice : sound.voices) AddVoice(voice, sound.volume, out, 0, false);
    return out;
}

std::vector<float> Synthesizer::Render(const MusicDefinition& music) const {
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
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(delay * sampleRate))) % n;
    std::vector<float> wet(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) wet[i] = dry[i] + feedback * wet[i >= d ? i - d : i + n - d];
    for (size_t i = 0; i < n; ++i) out[i] += wet[i];
}

std::vector<int16_t> Synthesizer::ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace gv
