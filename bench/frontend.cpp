// The desktop front end against its floors, measured in the same run under the same driver
// (SDL_VIDEODRIVER=dummy, the software renderer):
//  - exec to first presented frame: the game against a bare window program that links SDL2 alone
//    (floors/bare_window.cpp), run in turns; the clock stops when the program writes "First
//    frame shown";
//  - CPU per frame: a busy in-game frame (a full board of real card templates with status icons
//    and overlays, three projectiles, a bomb chain of three particle blasts kept going with a
//    heal, a slash and a burning card (about 90 particles), ten damage popups; World step,
//    layout and drawing) against a reference scene of 9 card sprites, 200 small sprites and 60
//    cached texts drawn straight with SDL;
//  - peak memory (maximum resident set) of the game over 120 windowed frames.
// Goals: startup <= 3x, frame <= 1.5x, memory <= 45 MB.
// History (release build, 15-core machine):
//  - every data file parsed and checked at start, the whole music loop rendered on first play,
//    measured to the exit against this program's own bare window: startup 294 ms against
//    28 ms (10.4x), frame 1.32x (no particles then), peak 53.0 MB;
//  - files read at first use, the music streamed: startup 79 ms against 27 ms (3.0x), frame
//    1.2x with the particles, peak 40.7 MB;
//  - the image library out of the game: 88-90 ms against 16-30 ms (3.0x-5.6x), the floor's own
//    time swinging run to run;
//  - now measured to the first frame against a floor linking SDL2 alone, in turns: the mixer
//    loaded after the first frame and libcurl at the first request (their dependency trees cost
//    about 20 ms at exec), the data folder listed and OpenSSL started while the window opens,
//    and nothing drawn under the opaque panel a scene opens with: startup 18-19 ms against
//    8-10 ms (median ratio 2.0-2.1x over 30 pairs, four runs), busy frame 0.8-1.25x the
//    reference, peak 40.3 MB.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"
#include "presentation/ParticleAutoDestroy.h"
#include "presentation/ParticleSystem.h"

extern char** environ;

namespace gv {
namespace {

struct RunResult {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

// Runs a program to its end. With a marker, the time is taken when a line holding it arrives on
// the program's standard error; else at its exit.
RunResult Run(const std::vector<std::string>& args, const char* marker = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    RunResult r;
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    auto start = std::chrono::steady_clock::now();
    auto shown = start;
    bool seen = false;
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    if (spawned != 0) {
        close(errors[0]);
        return r;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(n));
        if (marker && !seen && output.find(marker) != std::string::npos) {
            shown = std::chrono::steady_clock::now();
            seen = true;
        }
    }
    close(errors[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto end = marker ? shown : std::chrono::steady_clock::now();
    r.seconds = std::chrono::duration<double>(end - start).count();
    r.maxRssKb = usage.ru_maxrss;
    r.status = marker && !seen ? -1 : status;
    return r;
}

std::string TempData() {
    static std::string dir = [] {
        char pattern[] = "/tmp/gv-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

void SetDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// Both programs write this line once their first frame is presented.
constexpr const char* kFirstFrame = "First frame shown";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The game and its floor take turns, so that both see the machine in the same state; the
// machine's own swings (the floor alone moves by half from run to run) then cancel out in the
// ratio of each pair. The iteration time is the game's; the counters are medians over the pairs.
void BM_StartupGameAgainstBareWindow(benchmark::State& state) {
    SetDrivers();
    std::vector<double> bare, game, ratio;
    for (auto _ : state) {
        RunResult floor = Run({GV_BARE_WINDOW_BINARY}, kFirstFrame);
        RunResult r =
            Run({GV_GAME_BINARY, "--frames", "1", "--seed", "1", "--data-dir", TempData()}, kFirstFrame);
        if (floor.status != 0) state.SkipWithError("the bare window program failed");
        if (r.status != 0) state.SkipWithError("the game failed");
        state.SetIterationTime(r.seconds);
        bare.push_back(floor.seconds * 1000);
        game.push_back(r.seconds * 1000);
        ratio.push_back(r.seconds / floor.seconds);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["game_ms"] = Median(game);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_StartupGameAgainstBareWindow)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryGame(benchmark::State& state) {
    SetDrivers();
    long peak = 0;
    for (auto _ : state) {
        RunResult r = Run({GV_GAME_BINARY, "--frames", "120", "--seed", "1", "--data-dir", TempData()});
        if (r.status != 0) state.SkipWithError("the game failed");
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// An off-screen target at the logical size, as the window's software renderer draws.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

std::shared_ptr<ResourceLibrary> Library() {
    static std::shared_ptr<ResourceLibrary> library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    return library;
}

void BM_FrameReferenceScene(benchmark::State& state) {
    Target target;
    SpriteTextures sprites(target.renderer, Library().get());
    TextCache texts(target.renderer);
    const char* small[] = {"status/Poison", "status/Fire", "ui/Coin", "status/Heal"};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 18, 15, 26, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < 9; ++i) {
            SDL_Rect r{40 + (i % 3) * 220, 200 + (i / 3) * 300, 200, 280};
            SDL_RenderCopy(target.renderer, sprites.Get("ui/CardFace"), nullptr, &r);
        }
        for (int i = 0; i < 200; ++i) {
            SDL_Rect r{(i * 37) % 700, (i * 53) % 1260, 24, 24};
            SDL_RenderCopy(target.renderer, sprites.Get(small[i % 4]), nullptr, &r);
        }
        for (int i = 0; i < 60; ++i) {
            int w = 0, h = 0;
            SDL_Texture* t = texts.Get(std::to_string(i), 36, SDL_Color{255, 240, 200, 255}, 0, w, h);
            SDL_Rect r{(i * 97) % 680, (i * 41) % 1240, w, h};
            SDL_RenderCopy(target.renderer, t, nullptr, &r);
        }
        SDL_RenderPresent(target.renderer);
    }
}
BENCHMARK(BM_FrameReferenceScene)->Unit(benchmark::kMicrosecond);

GameObject& Picture(World& world, const char* name, const char* sprite, Vector3 at, Vector2 size) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().localPosition = at;
    o.AddComponent<RectTransform>().sizeDelta = size;
    o.AddComponent<Image>().sprite = sprite;
    return o;
}

void BM_FrameBusyInGame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    World world(3);
    world.SetResourceLibrary(Library());
    if (!InstallHeadlessPlatform(world, TempData())) {
        state.SkipWithError("no data directory");
        return;
    }
    world.CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 640;
    Resources& resources = world.GetResources();
    const char* kinds[] = {"MonsterCard", "BossDragon", "GoldCard", "ThornTrapCard", "BombCard",
                           "MonsterHeal", "PlayerCard", "MagicBoxCard", "BombCard"};
    for (int i = 0; i < 9; ++i) {
        GameObject* card = resources.Instantiate(std::string("Prefabs/Cards/") + kinds[i]);
        if (!card) continue;
        card->GetTransform().localPosition = {-220.0f + 220.0f * static_cast<float>(i % 3),
                                              300.0f - 300.0f * static_cast<float>(i / 3), 0};
        // One frozen monster, the shielded player, one poisoned monster.
        const char* shown[] = {"Poision", nullptr, nullptr, nullptr, nullptr, "ImageIsInFrozen",
                               "ImageDivineShield", nullptr, nullptr};
        if (shown[i])
            if (GameObject* o = card->Find(shown[i])) o->SetActive(true);
        if (GameObject* left = card->Find("Status/Left"))
            for (int k = 0; k < 4; ++k)
                Picture(world, "icon", "status/Poison", {0, 40.0f * static_cast<float>(k), 0}, {36, 36}).SetParent(left);
    }
    for (int k = 0; k < 3; ++k)
        Picture(world, "projectile", "weapons/1_projectile", {-200.0f + 150.0f * static_cast<float>(k), 100, -50}, {64, 64});
    for (int k = 0; k < 10; ++k) {
        GameObject& popup = world.CreateObject("popup");
        popup.GetTransform().localPosition = {-220.0f + 44.0f * static_cast<float>(k), 120.0f + 12.0f * static_cast<float>(k), 0};
        popup.AddComponent<RectTransform>().sizeDelta = {160, 60};
        Text& t = popup.AddComponent<Text>();
        t.text = "-" + std::to_string(k + 3);
        t.fontSize = 44;
        t.color = {0.82f, 0.2f, 0.24f, 1};
        popup.AddComponent<Outline>();
    }
    Target target;
    SdlRenderer drawer(target.renderer, Library().get());
    world.SetRenderer(&drawer);
    // Particles as a busy turn has them: the bomb chain's three blasts, a heal, a slash and a
    // burning card, each kept going (replayed as it ends) so every frame draws a full load.
    std::vector<ParticleSystem*> systems;
    auto effect = [&](const char* name, Vector3 at) {
        if (GameObject* o = resources.Instantiate(std::string("Prefabs/Effects/Particles/") + name)) {
            o->GetTransform().localPosition = at;
            for (ParticleAutoDestroy* d : o->GetComponentsInChildren<ParticleAutoDestroy>()) d->SetEnabled(false);
            for (ParticleSystem* s : o->GetComponentsInChildren<ParticleSystem>()) systems.push_back(s);
        }
    };
    if (!std::getenv("GV_BENCH_NO_PARTICLES"))
        for (int k = 0; k < 3; ++k) effect("BombExplosion", {220, 0.0f - 300.0f * static_cast<float>(k), -80});
    if (!std::getenv("GV_BENCH_NO_PARTICLES")) {
        effect("Heal", {-220, 300, -20});
        effect("Slash", {0, 300, -20});
        effect("IsInFire", {-220, 0, -20});
    }
    world.Step(1.0f / 60.0f);
    size_t particles = 0;
    int frames = 0;
    for (auto _ : state) {
        for (ParticleSystem* s : systems)
            if (!s->IsAlive()) s->Play();
        world.Step(1.0f / 60.0f);
        SDL_RenderPresent(target.renderer);
        for (ParticleSystem* s : systems) particles += s->Particles().size();
        ++frames;
    }
    state.counters["draw_items"] = static_cast<double>(drawer.Layout().items.size());
    state.counters["particles"] = frames ? static_cast<double>(particles) / frames : 0.0;
    world.SetRenderer(nullptr);
}
BENCHMARK(BM_FrameBusyInGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
