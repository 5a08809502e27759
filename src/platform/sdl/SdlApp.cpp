#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/layout/KeyboardFocus.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/SdlAudioPort.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/SurfacePng.h"
#include "screens/GameSettings.h"

namespace gv {
namespace {

constexpr int kLogicalWidth = SdlRenderer::kLogicalWidth;
constexpr int kLogicalHeight = SdlRenderer::kLogicalHeight;

Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Unknown;
    }
}

// "/frame-NNNNNN" or, for a named scripted screenshot, "/frame-NNNNNN-name".
std::string ShotName(uint64_t frame, const std::string& label) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06llu", static_cast<unsigned long long>(frame));
    return label.empty() ? name : name + ("-" + label);
}

// Beside a scripted screenshot: one line per drawn picture or text, in draw order, so a test
// (or a person) can tell what is where without knowing the layout:
// path <tab> kind <tab> x y w h <tab> catches the pointer (1/0) <tab> sprite or text
void SaveLayout(const ScreenLayout& layout, const std::string& path) {
    std::ofstream out(path);
    for (const DrawItem& item : layout.items) {
        if (!item.object) continue;
        std::string content;
        const char* kind = "picture";
        if (item.kind == DrawItem::Kind::Label) {
            kind = "text";
            if (item.text) content = item.text->text;
        } else if (item.kind == DrawItem::Kind::Texture) {
            kind = "texture";
        } else if (item.image) {
            content = item.image->sprite;
        }
        for (char& c : content)
            if (c == '\n' || c == '\t') c = ' ';
        out << item.object->Path() << '\t' << kind << '\t' << item.rect.x << ' ' << item.rect.y
            << ' ' << item.rect.w << ' ' << item.rect.h << '\t' << (item.raycast ? 1 : 0) << '\t'
            << content << '\n';
    }
    if (!out) Log::Error("Could not save the layout beside a screenshot as " + path);
}

// The drawing a scripted tap aims at: an object on screen whose path ends with the given names
// (a name alone will do), preferring one that catches the pointer at its middle, since a card
// being replaced can share its name with the one coming in.
const DrawItem* TapTarget(const ScreenLayout& layout, const std::string& target) {
    const DrawItem* fallback = nullptr;
    for (const DrawItem& item : layout.items) {
        if (!item.object || item.rect.w <= 0 || item.rect.h <= 0) continue;
        std::string path = item.object->Path();
        if (path != target && !(path.size() > target.size() &&
                                path.compare(path.size() - target.size(), target.size(), target) == 0 &&
                                path[path.size() - target.size() - 1] == '/'))
            continue;
        Vector2 middle{item.rect.x + item.rect.w / 2, item.rect.y + item.rect.h / 2};
        if (layout.HitTest(middle) == item.object) return &item;
        if (!fallback) fallback = &item;
    }
    return fallback;
}

// The whole window as the player sees it, bars included. A read covers only the viewport, and
// with a logical size that is the letterboxed picture alone, which would land in the corner of
// a window-sized image with the rest left transparent: read with the viewport over the whole
// window, then put the logical size back.
void SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    SDL_RenderSetViewport(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0) {
        if (std::string why; !SaveSurfacePng(surface, path, why))
            Log::Error("Could not save a screenshot as " + path + ": " + why);
    }
    SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
    SDL_FreeSurface(surface);
}

// Turns a logical point into window coordinates, where real mouse events arrive.
void ToWindow(SDL_Renderer* renderer, float x, float y, int& wx, int& wy) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    wx = static_cast<int>(std::lround((x + static_cast<float>(viewport.x)) * sx));
    wy = static_cast<int>(std::lround((y + static_cast<float>(viewport.y)) * sy));
}

void PushMouse(SDL_Window* window, SDL_Renderer* renderer, Uint32 type, float x, float y) {
    SDL_Event e{};
    int wx = 0, wy = 0;
    ToWindow(renderer, x, y, wx, wy);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = wx;
        e.motion.y = wy;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
    }
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

// Silent (never fatal) when no device or no mixer is there, or a sound is malformed.
std::unique_ptr<SdlAudio> OpenSound(World& world) {
    auto audio = std::make_unique<SdlAudio>();
    try {
        audio->Open(*world.GetResources().Library());
    } catch (const DataError& error) {
        Log::Error(std::string("Sound is off: ") + error.what());
    }
    return audio;
}

}  // namespace

bool SdlWindow::StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) return true;
    Log::Error(std::string("Could not open a window: ") + SDL_GetError() +
               " (run with --headless where there is no display)");
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    if (!StartVideo()) return nullptr;
    std::unique_ptr<SdlWindow> opened(new SdlWindow);
    opened->window = SDL_CreateWindow("Gloomvault", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!opened->window) {
        Log::Error(std::string("Could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    opened->renderer = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_ACCELERATED);
    if (!opened->renderer) {
        // No GPU: the software renderer, without the costly upload through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        opened->renderer = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!opened->renderer) {
        Log::Error(std::string("Could not draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(opened->renderer, kLogicalWidth, kLogicalHeight);
    return opened;
}

SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

int RunWindowed(World& world, const WindowOptions& options) {
    std::unique_ptr<SdlWindow> opened = SdlWindow::Open(options);
    return opened ? RunWindowed(world, options, *opened) : 1;
}

int RunWindowed(World& world, const WindowOptions& options, SdlWindow& sdl) {
    SDL_Window* window = sdl.window;
    SDL_Renderer* renderer = sdl.renderer;
    if (!options.screenshotDir.empty()) std::filesystem::create_directories(options.screenshotDir);

    InputScript script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!InputScript::Load(options.scriptPath, script, error)) {
            Log::Error(error);
            return 2;
        }
    }
    size_t nextAction = 0;
    std::vector<SDL_Keycode> keysToRelease;

    // Sound opens after the first frame shows (OpenSound); until then the port keeps what is asked.
    auto port = std::make_unique<SdlAudioPort>();
    SdlAudioPort* sound = port.get();
    world.SetPort<IAudio>(std::move(port));
    GameSettings::Current().Apply(world);  // the player's volumes reach the new audio port

    int code = 0;
    {
        SdlRenderer drawer(renderer, world.GetResources().Library());
        world.SetRenderer(&drawer);
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const double frameSeconds = 1.0 / 60.0;
        Uint64 last = SDL_GetPerformanceCounter();
        uint64_t pressedTarget = 0;
        KeyboardFocus focus;
        bool running = true;
        // The script's own clock: it stands still while an "await" holds it.
        int scriptFrame = 0;
        int waited = 0;
        auto scriptFailed = [&](const ScriptAction& a, const std::string& problem) {
            Log::Error("Input script line " + std::to_string(a.line) + ": " + problem);
            code = 3;
            running = false;
        };
        for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
            bool screenshotNow = false;
            std::string shotLabel;
            bool holding = false;
            for (SDL_Keycode code : keysToRelease) PushKey(SDL_KEYUP, code);
            keysToRelease.clear();
            for (; running && nextAction < script.actions.size() &&
                   script.actions[nextAction].frame <= scriptFrame;
                 ++nextAction) {
                const ScriptAction& a = script.actions[nextAction];
                if (a.action == "await") {
                    if (world.Find(a.target)) {
                        for (const std::string& name : a.pressing)
                            PushKey(SDL_KEYUP, SDL_GetKeyFromName(name.c_str()));
                        waited = 0;
                        continue;
                    }
                    if (++waited > a.limit)
                        scriptFailed(a, "\"" + a.target + "\" was still not shown after " +
                                            std::to_string(a.limit) + " frames");
                    if (!a.pressing.empty()) {
                        // Each key is let go a little before the next, so one is held at a time.
                        int turn = (waited - 1) / a.period, phase = (waited - 1) % a.period;
                        const std::string& name = a.pressing[static_cast<size_t>(turn) % a.pressing.size()];
                        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
                        if (key == SDLK_UNKNOWN) scriptFailed(a, "no key named \"" + name + "\"");
                        if (phase == 0) PushKey(SDL_KEYDOWN, key);
                        if (phase == a.period - std::max(1, a.period / 8)) PushKey(SDL_KEYUP, key);
                    }
                    holding = true;
                    break;
                }
                if (a.action == "focus") {
                    const GameObject* target = world.Find(a.target);
                    if (target && focus.FocusedId() == target->Id()) {
                        waited = 0;
                        continue;
                    }
                    if (++waited > 20) {
                        scriptFailed(a, "Tab never brought the focus to \"" + a.target + "\"");
                        break;
                    }
                    PushKey(SDL_KEYDOWN, SDLK_TAB);
                    keysToRelease.push_back(SDLK_TAB);
                    holding = true;
                    break;
                }
                if (a.action == "tap") {
                    const DrawItem* item = TapTarget(drawer.Layout(), a.target);
                    if (!item) {
                        scriptFailed(a, "\"" + a.target + "\" is not on screen to tap");
                        break;
                    }
                    float x = item->rect.x + item->rect.w / 2, y = item->rect.y + item->rect.h / 2;
                    PushMouse(window, renderer, SDL_MOUSEBUTTONDOWN, x, y);
                    PushMouse(window, renderer, SDL_MOUSEBUTTONUP, x, y);
                } else if (a.action == "press" || a.action == "release") {
                    SDL_Keycode key = SDL_GetKeyFromName(a.key.c_str());
                    if (key == SDLK_UNKNOWN) {
                        scriptFailed(a, "no key named \"" + a.key + "\"");
                        break;
                    }
                    PushKey(a.action == "press" ? SDL_KEYDOWN : SDL_KEYUP, key);
                } else if (a.action == "click") {
                    PushMouse(window, renderer, SDL_MOUSEBUTTONDOWN, a.x, a.y);
                    PushMouse(window, renderer, SDL_MOUSEBUTTONUP, a.x, a.y);
                } else if (a.action == "down") {
                    PushMouse(window, renderer, SDL_MOUSEBUTTONDOWN, a.x, a.y);
                } else if (a.action == "up") {
                    PushMouse(window, renderer, SDL_MOUSEBUTTONUP, a.x, a.y);
                } else if (a.action == "move") {
                    PushMouse(window, renderer, SDL_MOUSEMOTION, a.x, a.y);
                } else if (a.action == "key") {
                    SDL_Keycode key = SDL_GetKeyFromName(a.key.c_str());
                    if (key == SDLK_UNKNOWN) {
                        Log::Error("Input script: no key named \"" + a.key + "\"");
                    } else {
                        PushKey(SDL_KEYDOWN, key);
                        keysToRelease.push_back(key);
                    }
                } else if (a.action == "screenshot") {
                    screenshotNow = true;
                    shotLabel = a.target;
                } else if (a.action == "quit") {
                    running = false;
                }
            }
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_APP_WILLENTERBACKGROUND: world.NotifyApplicationPause(true); break;
                    case SDL_APP_DIDENTERFOREGROUND: world.NotifyApplicationPause(false); break;
                    case SDL_WINDOWEVENT:
                        // A minimised window counts as the game going to the background.
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.NotifyApplicationPause(true);
                        if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.NotifyApplicationPause(false);
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_F11) {
                            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        } else if (!e.key.repeat) {
                            SDL_Keycode sym = e.key.keysym.sym;
                            if (sym == SDLK_TAB) {
                                focus.Move(drawer.Layout(), (e.key.keysym.mod & KMOD_SHIFT) != 0);
                            } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE) {
                                // The focused control is pressed as if tapped.
                                if (const DrawItem* item = focus.Focused(drawer.Layout())) {
                                    uint64_t id = item->object->Id();
                                    Vector2 c{item->rect.x + item->rect.w / 2, item->rect.y + item->rect.h / 2};
                                    world.PushInput({InputEvent::Kind::PointerDown, Key::Unknown, id, c});
                                    world.PushInput({InputEvent::Kind::PointerUp, Key::Unknown, id, c});
                                    world.PushInput({InputEvent::Kind::PointerClick, Key::Unknown, id, c});
                                }
                            }
                            world.PushInput({InputEvent::Kind::KeyDown, MapKey(sym), 0, {}});
                        }
                        break;
                    case SDL_KEYUP:
                        world.PushInput({InputEvent::Kind::KeyUp, MapKey(e.key.keysym.sym), 0, {}});
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP: {
                        if (e.button.button != SDL_BUTTON_LEFT) break;
                        Vector2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                        const GameObject* hit = drawer.Layout().HitTest(p);
                        uint64_t id = hit ? hit->Id() : 0;
                        if (e.type == SDL_MOUSEBUTTONDOWN) {
                            pressedTarget = id;
                            world.PushInput({InputEvent::Kind::PointerDown, Key::Unknown, id, p});
                        } else {
                            world.PushInput({InputEvent::Kind::PointerUp, Key::Unknown, pressedTarget, p});
                            if (id != 0 && id == pressedTarget)
                                world.PushInput({InputEvent::Kind::PointerClick, Key::Unknown, id, p});
                            pressedTarget = 0;
                        }
                        break;
                    }
                    case SDL_MOUSEMOTION:
                        world.PushInput({InputEvent::Kind::PointerMove, Key::Unknown, 0,
                                         {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
                        break;
                    default: break;
                }
            }
            SDL_GetRendererOutputSize(renderer, &world.GetScreen().width, &world.GetScreen().height);
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
            // A stall (window dragged, debugger) must not leap the game forward.
            drawer.SetTextScale(GameSettings::Current().textScale);
            drawer.SetFocus(focus.Focused(drawer.Layout()) ? focus.FocusedId() : 0);
            // Scripted runs step fixed frames, so frame N shows the same moment on any machine.
            world.Step(options.fixedStep ? static_cast<float>(frameSeconds)
                                         : static_cast<float>(std::clamp(dt, 0.0, 0.1)));
            bool every = options.screenshotEvery > 0 &&
                         world.GetTime().frameCount % static_cast<uint64_t>(options.screenshotEvery) == 0;
            if ((every || screenshotNow) && !options.screenshotDir.empty()) {
                std::string name = options.screenshotDir +
                                   ShotName(world.GetTime().frameCount, screenshotNow ? shotLabel : "");
                SaveScreenshot(renderer, name + ".png");
                if (screenshotNow) SaveLayout(drawer.Layout(), name + ".txt");
            }
            if (!holding) ++scriptFrame;
            SDL_RenderPresent(renderer);
            if (frame == 0) {
                SDL_RendererInfo info{};
                SDL_GetRendererInfo(renderer, &info);
                Log::Info(std::string("First frame shown (") + (info.name ? info.name : "unknown") + " renderer)");
                sound->Attach(OpenSound(world));
            }
            if (world.QuitRequested()) running = false;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            // No pacing after the last frame of a counted run: nothing follows it.
            bool last = options.frames >= 0 && frame + 1 >= options.frames;
            if (!options.unpaced && spent < frameSeconds && !last)
                SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
        world.SetRenderer(nullptr);
        world.NotifyApplicationQuit();
    }
    if (IFiles* files = world.Files()) files->Flush();
    // The mixer ends with SDL: later sounds (teardown) go nowhere.
    world.SetPort<IAudio>(std::make_unique<RecordingAudio>());
    return code;
}

}  // namespace gv
