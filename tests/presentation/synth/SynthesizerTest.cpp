// The synthesizer: lengths and envelopes, pitch over time, silence before an offset, repeatable
// noise, and the loop of a tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

// A rate that gives whole sample counts for the times used here, such as 7200 for 0.15 s.
constexpr int kRate = 48000;

// Takes only the list of voices and wraps it into a full definition; the second argument is the
// file name for error messages.
SoundDefinition Sound(const char* voices) {
    return SoundDefinition::FromJson(Json::parse(std::string(R"({"voices": )") + voices + "}"),
                                     "test.json");
}

// The largest magnitude between two times (seconds).
float PeakBetween(const std::vector<float>& s, double from, double to) {
    // The end is cut to the sound's length. A range wholly past the end gives 0, so a check for
    // silence means something only inside the sound.
    size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), size_t(to * kRate));
    float peak = 0.0f;
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// The pitch between two times, from the rising zero crossings.
double FrequencyBetween(const std::vector<float>& s, double from, double to) {
    // Here the end is not cut, so the range must lie within the sound. Only whole crossings are
    // counted, which makes the result coarse by about one over the length of the range: some 3 Hz
    // over 0.3 s, 10 Hz over 0.1 s.
    size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    int crossings = 0;
    // Zero counts as the upper side, so a wave that passes exactly through zero is counted once,
    // and one that starts at zero gets no crossing for its first sample.
    for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return crossings / (to - from);
}

TEST(Synthesizer, LengthIsGateAndReleaseAndTheEnvelopeFollowsItsStages) {
    Synthesizer synth(kRate);
    auto s = synth.Render(Sound(R"([{"wave": "sine", "frequency": 1000, "length": 0.1,
        "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.05}}])"));
    // The gate of 0.1 s and the release of 0.05 s make 0.15 s. Within it the attack ends at 0.01,
    // the decay at 0.03 and the release starts at 0.1.
    EXPECT_EQ(s.size(), static_cast<size_t>(0.15 * kRate));
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(PeakBetween(s, 0.0, 0.002), 0.25f) << "the attack starts from silence";
    EXPECT_NEAR(PeakBetween(s, 0.0095, 0.0115), 1.0f, 0.03f) << "full level when the attack ends";
    EXPECT_NEAR(PeakBetween(s, 0.04, 0.099), 0.5f, 0.02f) << "the sustain level once decayed";
    // At 0.125 s half the release is over and a quarter of the sustain level is left, 0.125. That
    // is a curve falling with the square of the time left; a straight line would still be at 0.25.
    EXPECT_NEAR(PeakBetween(s, 0.125, 0.126), 0.5f * 0.25f, 0.02f) << "halfway through release";
    EXPECT_LT(PeakBetween(s, 0.149, 0.15), 0.001f) << "ends in silence";
}

TEST(Synthesizer, ReleaseStartsFromTheLevelReachedWhenTheGateCloses) {
    // The gate closes halfway up the attack: no jump up to full level before the release.
    Synthesizer synth(kRate);
    auto s = synth.Render(Sound(R"([{"wave": "sine", "frequency": 1000, "length": 0.01,
        "envelope": {"attack": 0.02, "release": 0.02}}])"));
    // The gate closes at 0.01 s of a 0.02 s attack, so the level has reached 0.5 and must only
    // fall from there; 0.51 leaves a little room for rounding.
    EXPECT_LE(PeakBetween(s, 0.0, 0.03), 0.51f);
}

// The range from-to is in seconds and lies within the voice's gate; hz is the mean pitch expected
// over it.
struct PitchCase {
    const char* what;
    const char* voice;
    double from, to, hz;
};

TEST(Synthesizer, PitchFollowsNotesSlidesAndArpeggios) {
    // Halfway, the exponential slide is at 200 * (800 / 200)^0.5 = 400 Hz and the linear one at
    // 200 + 600 / 2 = 500. Twelve semitones double 220 to 440. From 0.4 s the arpeggio has run
    // through its two steps of 0.2 s, so it either holds 440 or, when looping, is back at 220.
    const PitchCase cases[] = {
        {"a plain tone", R"({"wave": "sine", "frequency": 440, "length": 0.5})", 0.1, 0.4, 440},
        {"a note name", R"({"wave": "triangle", "note": "A3", "length": 0.5})", 0.1, 0.4, 220},
        {"a narrow square", R"({"duty": 0.25, "note": "E5", "length": 0.5})", 0.1, 0.4, 659.26},
        {"an exponential slide, halfway", R"({"wave": "sine", "frequency": 200,
            "endFrequency": 800, "length": 1.0})",
         0.45, 0.55, 400},
        {"a linear slide, halfway", R"({"wave": "sine", "frequency": 200, "endFrequency": 800,
            "slide": "linear", "length": 1.0})",
         0.45, 0.55, 500},
        {"a slide done before the gate", R"({"wave": "sine", "frequency": 200,
            "endFrequency": 800, "slideTime": 0.2, "length": 1.0})",
         0.5, 0.9, 800},
        {"an arpeggio's first step", R"({"wave": "sine", "frequency": 220, "length": 0.6,
            "arpeggio": {"steps": [0, 12], "step": 0.2}})",
         0.0, 0.2, 220},
        {"an arpeggio holding its last step", R"({"wave": "sine", "frequency": 220,
            "length": 0.6, "arpeggio": {"steps": [0, 12], "step": 0.2}})",
         0.4, 0.6, 440},
        {"a looping arpeggio back at its start", R"({"wave": "sine", "frequency": 220,
            "length": 0.6, "arpeggio": {"steps": [0, 12], "step": 0.2, "loop": true}})",
         0.4, 0.6, 220},
    };
    Synthesizer synth(kRate);
    for (const auto& c : cases) {
        auto s = synth.Render(Sound((std::string("[") + c.voice + "]").c_str()));
        EXPECT_NEAR(FrequencyBetween(s, c.from, c.to), c.hz, c.hz * 0.03) << c.what;
    }
}

TEST(Synthesizer, VoicesStartAtTheirOffsetsAndLayer) {
    Synthesizer synth(kRate);
    auto s = synth.Render(Sound(R"([
        {"wave": "sine", "frequency": 500, "length": 0.05, "volume": 0.4},
        {"wave": "sine", "frequency": 1500, "offset": 0.1, "length": 0.05, "volume": 0.3}])"));
    // The second voice starts at 0.1 and is gated for 0.05, and the release it gets by default
    // adds the last 0.01. The first voice is over by 0.06 in the same way, which is why the check
    // for silence starts at 0.065.
    EXPECT_NEAR(s.size(), 0.16 * kRate, 1.0) << "as long as the latest voice";
    EXPECT_NEAR(PeakBetween(s, 0.01, 0.05), 0.4f, 0.01f);
    EXPECT_EQ(PeakBetween(s, 0.065, 0.1), 0.0f) << "nothing between the voices";
    EXPECT_NEAR(PeakBetween(s, 0.11, 0.15), 0.3f, 0.01f);
    EXPECT_NEAR(FrequencyBetween(s, 0.11, 0.15), 1500, 45);
}

TEST(Synthesizer, TheSameDefinitionGivesTheSameSamplesAndNoiseFollowsItsSeed) {
    const char* noise = R"([{"wave": "noise", "frequency": 22000, "length": 0.1,
        "filter": {"type": "bandpass", "cutoff": 800, "endCutoff": 4000}}])";
    auto a = Synthesizer(kRate).Render(Sound(noise));
    auto b = Synthesizer(kRate).Render(Sound(noise));
    EXPECT_EQ(a, b);
    // Two silent renders would be equal as well, so the match above counts only if something is
    // heard.
    EXPECT_GT(PeakBetween(a, 0.01, 0.1), 0.05f) << "the noise is heard";
    auto other = Synthesizer(kRate).Render(Sound(R"([{"wave": "noise", "frequency": 22000,
        "length": 0.1, "seed": 9, "filter": {"type": "bandpass", "cutoff": 800, "endCutoff": 4000}}])"));
    EXPECT_NE(a, other) << "another seed, another noise";
}

TEST(Synthesizer, SixteenBitSamplesAreScaledAndClamped) {
    auto pcm = Synthesizer::ToInt16({0.0f, 0.5f, -1.0f, 1.0f, 1.7f, -3.0f});
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and anything beyond
    // 1 or -1 stops at 32767 or -32767.
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 16384, -32767, 32767, 32767, -32767}));
}

// The lead must have four steps, because the drum line beside it has four and the lines of a
// pattern must be equally long. At tempo 120 with two steps a beat, a step lasts 0.25 s; the
// pattern is played twice, so the loop is eight steps or 2 s.
MusicDefinition Tune(const char* lead) {
    return MusicDefinition::FromJson(Json::parse(std::string(R"({"tempo": 120, "stepsPerBeat": 2,
        "channels": [{"name": "lead", "gate": 1.0, "instrument": {"wave": "sine",
            "envelope": {"attack": 0.002, "release": 0.2}}},
            {"name": "drums", "hits": {"k": {"wave": "noise", "length": 0.01}}}],
        "patterns": {"A": {"lead": ")") + lead + R"(", "drums": "k . . ."}},
        "order": ["A", "A"]})"),
                                     "tune.json");
}

TEST(Music, TheLoopLastsItsStepsAndNotesHoldAcrossTheirDots) {
    // A4 sounds from 0 to 0.5 s, held by its dot, and its release is over by 0.7. The window from
    // 0.72 to 0.75 therefore falls in the rest, just before E5 starts at 0.75.
    MusicDefinition tune = Tune("A4 . - E5");
    EXPECT_EQ(tune.totalSteps, 8);
    auto s = Synthesizer(kRate).Render(tune);
    EXPECT_EQ(s.size(), static_cast<size_t>(8 * 0.25 * kRate));
    EXPECT_NEAR(FrequencyBetween(s, 0.05, 0.45), 440, 15) << "A4 held over two steps";
    EXPECT_LT(PeakBetween(s, 0.72, 0.75), 0.01f) << "the rest is silent once released";
    EXPECT_NEAR(FrequencyBetween(s, 0.8, 0.99), 659.26, 20);
}

TEST(Music, NotesSoundingAtTheEndCarryOverIntoTheStart) {
    // The last note releases past the end; played in a loop, that tail must sound at the start,
    // and the last sample must run on into the first without a jump.
    auto s = Synthesizer(kRate).Render(Tune("- - - A4"));
    // The last A4 starts at 1.75 s and its gate closes at 2.0, exactly the loop's end, so its
    // whole 0.2 s release belongs to the start.
    EXPECT_GT(PeakBetween(s, 0.0, 0.05), 0.3f);
    EXPECT_NEAR(s.front(), s.back(), 0.1f);
}

TEST(Music, AnEchoRepeatsFadingAndRunsOnRoundTheLoop) {
    // Two-second loop: a blip at the start and one just before the end, echoed every half second.
    auto s = Synthesizer(kRate).Render(MusicDefinition::FromJson(Json::parse(R"({"tempo": 120,
        "stepsPerBeat": 2, "channels": [{"name": "blip", "gate": 0.2, "echo": {"delay": 0.5,
        "feedback": 0.3}, "instrument": {"wave": "sine", "envelope": {"release": 0.01}}}],
        "patterns": {"A": {"blip": "A5 - - - - - - B5"}}, "order": ["A"]})"),
                                                                 "echo.json"));
    ASSERT_EQ(s.size(), static_cast<size_t>(2 * kRate));
    // A gate of 0.2 of a 0.25 s step plus the 0.01 s release makes a blip of 0.06 s, the width of
    // these windows. Its echoes at 0.5 and 1.0 s have 0.3 and 0.3 * 0.3 = 0.09 of its level. The
    // other blip's echoes fall a quarter second away from these, so the two never mix.
    float first = PeakBetween(s, 0.0, 0.06);
    EXPECT_NEAR(PeakBetween(s, 0.5, 0.56), first * 0.3f, 0.02f);
    EXPECT_NEAR(PeakBetween(s, 1.0, 1.06), first * 0.09f, 0.02f);
    // The blip at 1.75 s echoes at 0.25 s of the next time round.
    EXPECT_NEAR(PeakBetween(s, 0.25, 0.31), PeakBetween(s, 1.75, 1.81) * 0.3f, 0.02f);
    // Confirms that the echo is the B5 and not the A5, whose 880 Hz lies outside the tolerance;
    // over 0.05 s one crossing is worth 20 Hz, hence the wide margin.
    EXPECT_NEAR(FrequencyBetween(s, 0.25, 0.3), 987.8, 60);
}

}  // namespace
}  // namespace gv
