// Engine costs per frame: many objects with a trivial Update, many live timed sequences.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace gv {
namespace {

class Counter : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_WorldStep1000Objects(benchmark::State& state) {
    World world(1);
    for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Counter>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_WorldStep1000Objects);

class Waiter : public Component {
public:
    Sequence Loop() {
        for (;;) co_await NextFrame();
    }
};

void BM_SequenceResume(benchmark::State& state) {
    World world(1);
    auto& owner = world.CreateObject("o").AddComponent<Waiter>();
    constexpr int kSequences = 10000;
    for (int i = 0; i < kSequences; ++i) owner.StartSequence(owner.Loop());
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Per-item time is the cost of one resume (plus its share of an otherwise empty frame).
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_SequenceResume);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
