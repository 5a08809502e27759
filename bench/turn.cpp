// One whole turn of the rules: a move accepted (the player takes a card, the line behind closes
// up, the gap is refilled), then frames at 60 per second until the gate, the turn and its
// end-of-stage check are idle; and the heaviest turn (three projectiles and a chain of bombs).
// Reports CPU time per turn and frames per turn; no rendering.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/GameWiring.h"
#include "cards/BossCard.h"
#include "cards/CardStatusManager.h"
#include "cards/CountdownCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageClusterDefinition.h"
#include "presentation/ParticleManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/WeaponManager.h"

namespace gv {
namespace {

// A card the player takes by stepping onto it.
class BenchItem : public Card {
  public:
    Action Interact(Vector2Int from) override {
        return [this, from] { GameManager::Instance()->PlyaerCardMove(from, Position); };
    }
    void Behave() override {}
};

// A monster that acts each turn and carries a status schedule that ticks.
class BenchMonster : public MonsterCard {
  public:
    // Keeps the template's numbers: the real start step reads the balance formulas.
    void Start() override {}
    Action Interact(Vector2Int) override { return {}; }
    void Behave() override {
        PosionTick();
        if (cardStatusManager) cardStatusManager->SetIncreaseHealth0(1);
    }
};

class BenchBoss : public BossCard {
  public:
    void Start() override {}
    Action Interact(Vector2Int) override { return {}; }
    void Behave() override { PosionTick(); }
};

GV_REGISTER_COMPONENT(BenchItem);
GV_REGISTER_COMPONENT(BenchMonster);
GV_REGISTER_COMPONENT(BenchBoss);

std::shared_ptr<const ResourceLibrary> Library() {
    static std::shared_ptr<const ResourceLibrary> library = [] {
        auto lib = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
        auto kind = [&](const char* name, const char* cls) {
            lib->Add(std::string("Prefabs/Cards/") + name,
                     Json{{"name", name},
                          {"base", "Prefabs/Cards/CardBase"},
                          {"components",
                           Json::array({{{"class", cls}, {"Value", 50}, {"OriginValue", 60}}})}},
                     "bench");
        };
        kind("BenchItem", "BenchItem");
        kind("BenchMonster", "BenchMonster");
        kind("BenchBoss", "BenchBoss");
        lib->Add("CardTables/BenchFill",
                 Json::parse(R"({"Cards": [{"CardName": "BenchItem", "ProbCulmulation": 1}]})"),
                 "bench");
        lib->Finish();
        return lib;
    }();
    return library;
}

void BM_Turn(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world(11);
    world.SetResourceLibrary(Library());
    Resources& resources = world.GetResources();
    auto* gate = resources.Instantiate("Prefabs/InGame/CardAnimationManager")
                     ->GetComponent<CardAnimationManager>();
    auto* balance =
        resources.Instantiate("Prefabs/InGame/BalanceManager")->GetComponent<BalanceManager>();
    // Only the stage is needed here; the record's every-frame save is measured with the record.
    balance->SetEnabled(false);
    StageDefinition stage;
    stage.StageIndex = 1;
    stage.MaxTurnCount = 1 << 30;
    StageClusterDefinition cluster;
    cluster.Stages = {stage};
    balance->SetStage(&cluster, &stage);
    auto* generator =
        resources.Instantiate("Prefabs/InGame/CardGenerator")->GetComponent<CardGenerator>();
    generator->RandomCardGeneration = "CardTables/BenchFill";
    auto* gm = resources.Instantiate("Prefabs/InGame/GameManager")->GetComponent<GameManager>();
    gm->Cards = CardGrid(3, 3);
    const char* layout[3][3] = {{"PlayerCard", "BenchItem", "BenchMonster"},
                                {"BenchItem", "BenchMonster", "BenchItem"},
                                {"BenchMonster", "BenchItem", "BenchBoss"}};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            Card* card = generator->GenerateCardType({x, y}, layout[x][y], 0);
            if (auto* player = dynamic_cast<PlayerCard*>(card)) gm->playerCard = player;
        }
    gm->IsGameStart = true;
    constexpr float kFrame = 1.0f / 60.0f;
    auto idle = [&] {
        return !gate->IsPlayingAnimation() && gm->CardBehaveDone && !gm->IsCheckGameEnd;
    };
    world.StepUntil(600, idle, kFrame);

    int64_t frames = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        // Up and down the left column: every move takes a card and refills a cell.
        Vector2Int move = gm->PlayerPosition().y == 0 ? Vector2Int{0, 1} : Vector2Int{0, -1};
        int before = gm->turnCount;
        gm->PlayerMove(move);
        while (!idle()) {
            world.Step(kFrame);
            ++frames;
        }
        if (gm->turnCount == before) state.SkipWithError("a move was refused");
        ++turns;
    }
    state.counters["frames_per_turn"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(turns ? turns : 1));
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Turn)->Unit(benchmark::kMillisecond);

// The heaviest turn we know: the player fights a monster with three special weapons, each
// firing its projectile and applying its element, while a chain of four bombs goes off in the
// countdown pass. Each iteration deals a fresh board (not timed) and plays the turn to idle.
void BM_HeaviestTurn(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    constexpr float kFrame = 1.0f / 60.0f;
    int64_t frames = 0;
    int64_t turns = 0;
    int64_t projectiles = 0;
    double turnSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(13);
        world->SetResourceLibrary(Library());
        Resources& resources = world->GetResources();
        auto* gate = resources.Instantiate("Prefabs/InGame/CardAnimationManager")
                         ->GetComponent<CardAnimationManager>();
        auto* weapons = &world->CreateObject("WeaponManager").AddComponent<WeaponManager>();
        world->CreateObject("PlayerStatManager").AddComponent<PlayerStatManager>();
        auto* balance =
            resources.Instantiate("Prefabs/InGame/BalanceManager")->GetComponent<BalanceManager>();
        balance->SetEnabled(false);
        StageDefinition stage;
        stage.StageIndex = 1;
        stage.MaxTurnCount = 1 << 30;
        StageClusterDefinition cluster;
        cluster.Stages = {stage};
        balance->SetStage(&cluster, &stage);
        auto* generator =
            resources.Instantiate("Prefabs/InGame/CardGenerator")->GetComponent<CardGenerator>();
        generator->RandomCardGeneration = "CardTables/BenchFill";
        auto* gm = resources.Instantiate("Prefabs/InGame/GameManager")->GetComponent<GameManager>();
        auto* particles = resources.Instantiate("Prefabs/Effects/ParticleManager")
                              ->GetComponent<ParticleManager>();
        resources.Instantiate("Prefabs/Effects/TextDamagePopupController");
        resources.Instantiate("Prefabs/Effects/CollectEffect");
        InstallGameWiring(*world);
        weapons->ResetEquipedWeapons();
        for (const char* name : {"Staff of embers", "Staff of frost", "Staff of venom"}) {
            Weapon* weapon = weapons->FindWeapon(name);
            if (!weapon) {
                state.SkipWithError("a staff of the heaviest turn is not in the catalogue");
                return;
            }
            weapon->TempLevel = 3;
            weapons->EquipWeapon(weapon);
        }
        gm->Cards = CardGrid(3, 3);
        const char* layout[3][3] = {{"PlayerCard", "MonsterCard", "MonsterCard"},
                                    {"BombCard", "BombCard", "GoldCard"},
                                    {"BombCard", "BombCard", "MonsterBuff"}};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                Card* card = generator->GenerateCardType({x, y}, layout[x][y], 0);
                if (auto* player = dynamic_cast<PlayerCard*>(card)) gm->playerCard = player;
            }
        gm->IsGameStart = true;
        auto idle = [&] {
            return !gate->IsPlayingAnimation() && !particles->PlayWeaponAnimation &&
                   gm->CardBehaveDone && !gm->IsCheckGameEnd && !gm->IsRunning(gm->action);
        };
        world->StepUntil(600, idle, kFrame);
        gm->Cards.Get(0, 1)->SetValue(100000);
        // The bomb beside the player blasts this turn and sets off the other three.
        dynamic_cast<CountdownCard*>(gm->Cards.Get(1, 0))->SetCount(1);
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        gm->PlayerMove({0, 1});
        while (!idle()) {
            world->Step(kFrame);
            ++frames;
        }
        turnSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        projectiles += particles->projectilesFired;
        ++turns;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    double n = static_cast<double>(turns ? turns : 1);
    state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames) / n);
    state.counters["projectiles_per_turn"] =
        benchmark::Counter(static_cast<double>(projectiles) / n);
    state.counters["us_per_frame"] =
        benchmark::Counter(turnSeconds * 1e6 / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(BM_HeaviestTurn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
