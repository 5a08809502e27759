// The desktop front end against its floors, measured in the same run under the same driver
// (SDL_VIDEODRIVER=dummy, the software renderer):
//  - exec to first presented frame: the game against a bare window program that links SDL2 alone
//    (floors/bare_window.cpp), run in turns; the clock stops when the program writes "First
//    frame shown";
//  - CPU per frame: the busy in-game frame (BusyScene below), made anew each time, against the
//    fair reference frame (as many pictures from copies made at their drawn sizes, 60 cached
//    texts); the game program's own frame times (GLOOMVAULT_FRAME_LOG) over a scripted first
//    stage and over the main menu, median, p99 and worst against the same reference;
//  - peak memory (maximum resident set) of the game over the scripted stage, on the dummy video
//    driver and in a virtual X display with the renderer the game picks.
// Goals: startup <= 3x, busy frame <= 1.5x, stage p99 <= 1.5x and worst <= 3x, menu <= 1.5x,
// memory <= 45 MB.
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
//    reference, peak 40.3 MB (the menu only, against a reference that scaled every copy);
//  - the fair reference and the whole stage: particles in their root's units and tinted by
//    modulation, one-colour pictures filled, texts scaled while they animate, hidden pictures
//    skipped: busy 1.22x, stage p99 6.7x and worst 12.5x, menu 0.98x, peak 47.5 MB (105 MB
//    before), start-up 1.7x;
//  - copies at the drawn size only for sizes drawn on three frames running (none for each size
//    a scale animation passes through), dropped after a second unseen: peak 42-45 MB on the
//    dummy driver; under a virtual X 108 MB, most of it the software OpenGL library that the
//    renderer choice loads to learn that it is one (the X run had inherited the dummy driver
//    before); stage p99 3.7x and worst 5.8x, menu 1.24x, busy 0.9-2.0x with the machine's load;
//  - pictures in the window surface's channel order (the fast blend), the target here in that
//    format too, sounds opened and synthesised off the main thread, the OpenGL probe in a child
//    process, the caches timed in frames: reference 2.0 ms (was 7.7-13), busy 1.08x, stage
//    median 3.7 ms (1.8x), p99 7.3x, worst 9.3x, menu 1.20x, peak 44.5-45.7 MB dummy and 47.1 MB
//    under X (the X run had inherited the dummy driver through xvfb-run's shell before);
//  - the sound on SDL's own device (no mixer library and its decoders' libraries), effects kept
//    in 16 bits, idle texts held to 256 kB, the allocator's free pages handed back once a
//    second: peak 39.9-40.4 MB dummy and 41.2-41.5 MB under X.
//  - pictures from pixel art drawn straight into the software renderer's surface with SDL's own
//    sampling and sums (tinted, scaled and see-through ones had taken SDL's generic blitter; no
//    copies at drawn sizes any more), nothing drawn at alpha 0, a label's fit kept while only
//    its box's height moves: against the previous build in the same runs, busy 1.01-1.09x
//    (1.88x), stage median 1.1-1.2 ms (2.2), p99 4.7-4.8x (12.8x), worst 9.0-11.2x (17.9x),
//    menu 0.77x (1.35x), peak 39.3-40.4 MB dummy and 40.7-41.7 MB under X (44.9 and 46.1). The
//    busy scene's renderer is given its target surface, as a window's finds its own.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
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
#include "presentation/ParticleSystem.h"
#include "support/FirstStageScript.h"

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
RunResult Run(const std::vector<std::string>& args, const char* marker = nullptr,
              const std::vector<std::string>& extraEnv = {}) {
    // A variable set here replaces this process's own: with both, a shell in between (xvfb-run)
    // keeps the last, so the virtual X run had been one on the dummy driver.
    std::vector<char*> env;
    auto named = [](const char* variable, const std::string& other) {
        size_t eq = other.find('=');
        return std::string_view(variable).substr(0, eq + 1) ==
               std::string_view(other).substr(0, eq + 1);
    };
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        if (std::none_of(extraEnv.begin(), extraEnv.end(),
                         [&](const std::string& x) { return named(*e, x); }))
            env.push_back(*e);
    env.push_back(nullptr);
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
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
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

// The first stage as a new player meets it (see the script); the menu run stays on the main
// menu for ten seconds.
const char* kStageScript = test::kFirstStageScript;
const char* kMenuScript =
    "8 await @AdConsent/Panel/OK 600\n"
    "8 tap @AdConsent/Panel/OK\n"
    "10 await Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton\n"
    "610 quit\n";

struct FrameRun {
    std::vector<double> ms;  // per frame, from the step to the picture shown
    size_t mostDrawn = 0;
    long peakKb = 0;              // the game process's own
    long peakWithChildrenKb = 0;  // the largest of it and its children (the renderer's probe)
    bool ok = false;
};

// Plays a script in the game program, with fixed steps and no pacing, and reads back its frame
// log. The window is 720 x 1280 (the logical size: no scaling on top) unless another is asked for
// (the desktop's default window is 540 x 960, where every drawing is scaled to it).
FrameRun PlayScript(const char* script, bool virtualX, const char* window = "720x1280") {
    FrameRun run;
    std::string dir = TempData() + (virtualX ? "/x" : "/dummy");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    // The script's frames are timed for the fastest animation setting (as the end-to-end runs).
    std::ofstream(dir + "/data/settings.json") << "{\"animationSpeed\": 3}\n";
    std::string scriptFile = dir + "/script.txt", logFile = dir + "/frames.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args;
    if (virtualX) args = {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24"};
    for (std::string a : {std::string(GV_GAME_BINARY), std::string("--window"), std::string(window),
                          std::string("--seed"), std::string("5"), std::string("--fixed-step"),
                          std::string("--unpaced"), std::string("--script"), scriptFile,
                          std::string("--data-dir"), dir + "/data"})
        args.push_back(a);
    std::vector<std::string> env{"GLOOMVAULT_FRAME_LOG=" + logFile};
    // The start-up measure sets the dummy driver in this process; the X run must not inherit it.
    env.push_back(virtualX ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=dummy");
    RunResult r = Run(args, nullptr, env);
    std::ifstream frames(logFile);
    double ms = 0;
    size_t items = 0;
    while (frames >> ms >> items) {
        run.ms.push_back(ms);
        run.mostDrawn = std::max(run.mostDrawn, items);
    }
    frames.clear();
    std::string word;
    if (frames >> word && word == "peak") frames >> run.peakKb;
    run.peakWithChildrenKb = r.maxRssKb;
    run.ok = r.status == 0 && !run.ms.empty();
    return run;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double ReferenceFrameMs();

// Frame times of a played run against the fair reference frame, measured in the same run.
void ReportFrames(benchmark::State& state, const FrameRun& run) {
    double reference = ReferenceFrameMs();
    double median = Percentile(run.ms, 0.5), p99 = Percentile(run.ms, 0.99);
    double worst = *std::max_element(run.ms.begin(), run.ms.end());
    state.counters["frames"] = static_cast<double>(run.ms.size());
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["reference_ms"] = reference;
    state.counters["median_ratio"] = median / reference;
    state.counters["p99_ratio"] = p99 / reference;
    state.counters["worst_ratio"] = worst / reference;
    state.counters["most_drawn"] = static_cast<double>(run.mostDrawn);
    // Start-up: no frame of the first second far over the run's usual one.
    double firstSecond = 0;
    for (size_t i = 0; i < run.ms.size() && i < 60; ++i) firstSecond = std::max(firstSecond, run.ms[i]);
    state.counters["first_second_worst_ratio"] = firstSecond / median;
    // Drawing only what changed makes the usual frame a fraction of a whole one, so the same
    // frames are also set against the whole frame the reference draws.
    state.counters["first_second_worst_ms"] = firstSecond;
    state.counters["first_second_vs_reference"] = firstSecond / reference;
}

// Arg 0: a 720 x 1280 window (the picture's own size); 1: the default 540 x 960 window.
void BM_FramesScriptedStage(benchmark::State& state) {
    FrameRun run;
    for (auto _ : state) {
        run = PlayScript(kStageScript, false, state.range(0) == 0 ? "720x1280" : "540x960");
        if (!run.ok) {
            state.SkipWithError("the scripted stage failed");
            return;
        }
    }
    ReportFrames(state, run);
}
BENCHMARK(BM_FramesScriptedStage)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FramesMainMenu(benchmark::State& state) {
    FrameRun run;
    for (auto _ : state) {
        run = PlayScript(kMenuScript, false);
        if (!run.ok) {
            state.SkipWithError("the menu run failed");
            return;
        }
    }
    ReportFrames(state, run);
}
BENCHMARK(BM_FramesMainMenu)->Iterations(1)->Unit(benchmark::kSecond);

// Peak memory (maximum resident set) over the scripted stage: on the dummy video driver, and in
// a virtual X display with the renderer the game picks there by itself.
void BM_PeakMemoryScriptedStage(benchmark::State& state) {
    const bool virtualX = state.range(0) == 1;
    if (virtualX && std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is missing");
        return;
    }
    FrameRun run;
    for (auto _ : state) {
        run = PlayScript(kStageScript, virtualX);
        if (!run.ok) {
            state.SkipWithError("the scripted stage failed");
            return;
        }
    }
    state.SetLabel(virtualX ? "virtual X, the game's own renderer choice" : "dummy video driver");
    state.counters["peak_MB"] = static_cast<double>(run.peakKb) / 1024.0;
    // The renderer's probe, a child process for a moment before the first frame, holds the
    // software OpenGL library in its own memory; wait4 counts the largest of the family.
    state.counters["largest_process_MB"] = static_cast<double>(run.peakWithChildrenKb) / 1024.0;
    state.counters["goal_MB"] = 45;
    state.counters["ratio"] = static_cast<double>(run.peakKb) / 1024.0 / 45;
}
BENCHMARK(BM_PeakMemoryScriptedStage)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// An off-screen target at the logical size and in the pixel format of the window's surface
// (X11 at 24 bits and the dummy driver), as the window's software renderer draws.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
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

GameObject& Picture(World& world, const char* name, const char* sprite, Vector3 at, Vector2 size) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().localPosition = at;
    o.AddComponent<RectTransform>().sizeDelta = size;
    o.AddComponent<Image>().sprite = sprite;
    return o;
}

// The busy in-game frame: a full board of real card templates with status icons and overlays,
// three projectiles, a bomb chain of three blasts with a heal, a slash and a burning card, and
// ten damage popups, drawn by the game's renderer from nothing made yet (a stage's first
// second: every picture copy and text still to make).
struct BusyScene {
    World world{3};
    Target target;
    std::unique_ptr<SdlRenderer> drawer;
    bool ok = false;

    BusyScene() {
        world.SetResourceLibrary(Library());
        if (!InstallHeadlessPlatform(world, TempData())) return;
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
        auto effect = [&](const char* name, Vector3 at) {
            if (GameObject* o = resources.Instantiate(std::string("Prefabs/Effects/Particles/") + name))
                o->GetTransform().localPosition = at;
        };
        for (int k = 0; k < 3; ++k) effect("BombExplosion", {220, 0.0f - 300.0f * static_cast<float>(k), -80});
        effect("Heal", {-220, 300, -20});
        effect("Slash", {0, 300, -20});
        effect("IsInFire", {-220, 0, -20});
        drawer = std::make_unique<SdlRenderer>(target.renderer, Library().get(), target.surface);
        world.SetRenderer(drawer.get());
        ok = true;
    }
    ~BusyScene() { world.SetRenderer(nullptr); }
    void Frame() {
        world.Step(1.0f / 60.0f);
        SDL_RenderPresent(target.renderer);
    }
    size_t Particles() const {
        size_t n = 0;
        for (ParticleSystem* s : world.FindObjectsOfType<ParticleSystem>()) n += s->Particles().size();
        return n;
    }
};

// The first half second of the busy scene, made anew for every iteration: the time is per frame.
constexpr int kBusyFrames = 30;

void BM_FrameBusyInGame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    double reference = ReferenceFrameMs();
    size_t items = 0, particles = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BusyScene>();
        if (!scene->ok) {
            state.SkipWithError("no data directory");
            return;
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kBusyFrames; ++f) scene->Frame();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds / kBusyFrames);
        total += seconds / kBusyFrames;
        state.PauseTiming();
        items = scene->drawer->Layout().items.size();
        particles = scene->Particles();
        scene.reset();
        state.ResumeTiming();
    }
    double frameMs = state.iterations() ? total * 1000 / static_cast<double>(state.iterations()) : 0;
    state.counters["frame_ms"] = frameMs;
    state.counters["reference_ms"] = reference;
    state.counters["ratio"] = frameMs / reference;
    state.counters["draw_items"] = static_cast<double>(items);
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_FrameBusyInGame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The fair floor of a frame: as many pictures as the busy scene draws (its particles counted),
// each at its drawn size from a copy made at that size beforehand, and 60 texts from a cache,
// drawn straight with SDL into the same kind of target. Measured once per run.
double ReferenceFrameMs() {
    static double measured = [] {
        BusyScene scene;
        if (!scene.ok) return 1.0;
        for (int f = 0; f < 20; ++f) scene.Frame();
        struct Copy {
            SDL_Texture* texture;
            SDL_Rect rect;
        };
        Target target;
        SpriteTextures sprites(target.renderer, Library().get());
        TextCache texts(target.renderer);
        std::vector<Copy> copies;
        for (const DrawItem& item : scene.drawer->Layout().items) {
            if (item.kind != DrawItem::Kind::Picture || !item.image || item.image->sprite.empty()) continue;
            SDL_Rect r{static_cast<int>(item.rect.x), static_cast<int>(item.rect.y), static_cast<int>(item.rect.w),
                       static_cast<int>(item.rect.h)};
            if (r.w <= 0 || r.h <= 0) continue;
            if (SDL_Texture* t = sprites.GetSized(item.image->sprite, r.w, r.h, 0)) copies.push_back({t, r});
        }
        size_t particles = scene.Particles();
        for (size_t i = 0; i < particles; ++i) {
            SDL_Rect r{static_cast<int>((i * 37) % 700), static_cast<int>((i * 53) % 1260), 24, 24};
            if (SDL_Texture* t = sprites.GetSized("status/Fire", 24, 24, 0)) copies.push_back({t, r});
        }
        auto frame = [&] {
            SDL_SetRenderDrawColor(target.renderer, 18, 15, 26, 255);
            SDL_RenderClear(target.renderer);
            for (const Copy& c : copies) SDL_RenderCopy(target.renderer, c.texture, nullptr, &c.rect);
            for (int i = 0; i < 60; ++i) {
                int w = 0, h = 0;
                SDL_Texture* t = texts.Get(std::to_string(i), 36, SDL_Color{255, 240, 200, 255}, 0, w, h);
                SDL_Rect r{(i * 97) % 680, (i * 41) % 1240, w, h};
                SDL_RenderCopy(target.renderer, t, nullptr, &r);
            }
            SDL_RenderPresent(target.renderer);
        };
        frame();  // makes the texts
        std::vector<double> times;
        for (int round = 0; round < 200; ++round) {
            auto start = std::chrono::steady_clock::now();
            frame();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return Median(times);
    }();
    return measured;
}

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
