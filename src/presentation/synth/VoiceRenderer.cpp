#include "presentation/synth/VoiceRenderer.h"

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
    auto level = [&e](float u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            float d = 1.0f - u / e.decay;
            return e.sustain + (1.0f - e.sustain) * d * d;
        }
        return e.sustain;
    };
    if (t < gate) return level(t);
    if (e.release <= 0.0f) return 0.0f;
    float r = (t - gate) / e.release;
    if (r >= 1.0f) return 0.0f;
    float k = 1.0f - r;
    return level(gate) * k * k;
}

}  // namespace

size_t VoiceRenderer::SamplesFor(double seconds, double rate) {
    return static_cast<size_t>(std::max(0.0, std::ceil(seconds * rate - 1e-3)));
}

void VoiceRenderer::Filter::SetCutoff(double cutoff, double sampleRate) {
    cutoff = std::min(cutoff, 0.45 * sampleRate);
    double g = std::tan(kTwoPi * 0.5 * cutoff / sampleRate);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float VoiceRenderer::Filter::Process(float x) {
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

VoiceRenderer::VoiceRenderer(const Voice& v, float gain, int sampleRate)
    : voice(v), rate(sampleRate) {
    if (voice.volume <= 0.0f || gain <= 0.0f) return;  // silent: nothing to add
    count = SamplesFor(voice.length + voice.envelope.release, rate);
    amplitude = voice.volume * gain;
    slides = voice.endFrequency > 0.0f && voice.endFrequency != voice.frequency;
    slideTime = voice.slideTime >= 0.0f ? voice.slideTime : voice.length;
    slideRatio = slides ? std::log2(voice.endFrequency / voice.frequency) : 0.0f;
    for (float step : voice.arpeggio) arpRatios.push_back(std::exp2(step / 12.0f));
    dutyEnd = voice.endDuty > 0.0f ? voice.endDuty : voice.duty;
    filter.kind = voice.filter;
    filter.k = 1.0 / voice.resonance;
    sweeps = voice.filter != FilterKind::None && voice.endCutoff > 0.0f;
    sweepRatio = sweeps ? std::log2(voice.endCutoff / voice.cutoff) : 0.0;
    if (voice.filter != FilterKind::None) filter.SetCutoff(voice.cutoff, rate);
    noise = voice.seed * 2654435761u + 0x9E3779B9u;
    if (noise == 0) noise = 1;
    held = RandomSample(noise);
    duty = voice.duty;
}

size_t VoiceRenderer::Add(float* out, size_t n) {
    // Pitch, duty and filter move at a control rate: a step of 8 samples is far below hearing
    // and spares the exponentials and the sine of the vibrato on every sample.
    constexpr size_t kControl = 8;
    const size_t todo = std::min(n, count - done);
    for (size_t k = 0; k < todo; ++k) {
        const size_t i = done + k;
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
        out[k] += value * level * amplitude;
    }
    done += todo;
    return todo;
}

}  // namespace gv
