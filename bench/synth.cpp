// Synthesizing every sound at load: all effects and the music of data/sounds at the two common
// device rates. Goal: under 150 ms in total for the release build, so start-up stays quick.
#include <benchmark/benchmark.h>

#include "engine/Resources.h"
#include "presentation/synth/SoundBank.h"
#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

const ResourceLibrary& Library() {
    static auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    return *library;
}

void BM_SynthesizeEverySound(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    size_t samples = 0;
    for (auto _ : state) {
        SoundBank bank = SoundBank::Load(Library(), rate);
        samples = 0;
        for (const auto& [name, s] : bank.Effects()) samples += s.size();
        for (const auto& [name, s] : bank.Tunes()) samples += s.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / rate;
}
BENCHMARK(BM_SynthesizeEverySound)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// The parts: the effects alone and the music alone, to see where the time goes.
void BM_SynthesizeEffectsOnly(benchmark::State& state) {
    std::vector<SoundDefinition> sounds;
    for (const std::string& path : Library().PathsUnder("sounds/effects/"))
        sounds.push_back(SoundDefinition::FromJson(*Library().Document(path), path));
    Synthesizer synth(48000);
    for (auto _ : state)
        for (const SoundDefinition& sound : sounds) benchmark::DoNotOptimize(synth.Render(sound));
    state.counters["effects"] = static_cast<double>(sounds.size());
}
BENCHMARK(BM_SynthesizeEffectsOnly)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusicOnly(benchmark::State& state) {
    MusicDefinition music =
        MusicDefinition::FromJson(*Library().Document("sounds/music/BGM"), "BGM");
    Synthesizer synth(48000);
    for (auto _ : state) benchmark::DoNotOptimize(synth.Render(music));
    state.counters["seconds"] = music.Duration();
}
BENCHMARK(BM_SynthesizeMusicOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
