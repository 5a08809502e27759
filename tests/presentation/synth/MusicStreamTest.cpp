// The streamed tune: the same samples as the whole-loop render once the first time round has
// passed (tails over the end, echoes round the loop, drum noise), however the device asks for it.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/synth/MusicStream.h"
#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

constexpr int kRate = 22050;

MusicDefinition EchoTune() {
    // The last note releases past the end, the lead echoes, the drums are seeded noise.
    return MusicDefinition::FromJson(Json::parse(R"({"tempo": 120, "stepsPerBeat": 2,
        "channels": [{"name": "lead", "gate": 0.9, "echo": {"delay": 0.25, "feedback": 0.3},
            "instrument": {"wave": "square", "duty": 0.25, "vibrato": {"rate": 5, "depth": 0.2},
            "envelope": {"attack": 0.01, "release": 0.4}}},
            {"name": "drums", "hits": {"k": {"wave": "noise", "length": 0.05}}}],
        "patterns": {"A": {"lead": "A4 . E5 C5", "drums": "k . k ."}}, "order": ["A", "A"]})"),
                                     "tune.json");
}

TEST(MusicStream, MatchesTheWholeLoopRenderFromTheSecondTimeRoundInAnyPieces) {
    MusicDefinition tune = EchoTune();
    std::vector<float> loop = Synthesizer(kRate).Render(tune);
    MusicStream stream(tune, kRate);
    ASSERT_EQ(stream.LoopLength(), loop.size());

    const size_t n = loop.size();
    std::vector<float> played(3 * n, 0.0f);
    // Odd piece sizes, as a device would ask: some far smaller and some larger than a note.
    const size_t pieces[] = {1, 7, 441, 4096, 333, 12000};
    for (size_t at = 0, k = 0; at < played.size(); ++k) {
        size_t m = std::min(pieces[k % 6], played.size() - at);
        stream.Fill(played.data() + at, m);
        at += m;
    }
    float worst = 0.0f;
    for (size_t i = n; i < 3 * n; ++i) worst = std::max(worst, std::fabs(played[i] - loop[i % n]));
    // The whole render lets go of repeats eight loops old (0.3^8); the stream keeps them all.
    EXPECT_LT(worst, 1e-3f);

    float tail = 0.0f;
    for (size_t i = 0; i < n / 20; ++i) tail = std::max(tail, std::fabs(loop[i] - played[i]));
    EXPECT_GT(tail, 0.05f) << "the first time round starts without the end's tail";
}

TEST(MusicStream, OnePieceOrManyGiveTheSameSamples) {
    MusicDefinition tune = EchoTune();
    MusicStream whole(tune, kRate), pieces(tune, kRate);
    std::vector<float> a(30000), b(30000, 9.0f);  // b starts dirty: Fill replaces
    whole.Fill(a.data(), a.size());
    for (size_t at = 0; at < b.size(); at += 100) pieces.Fill(b.data() + at, 100);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace gv
