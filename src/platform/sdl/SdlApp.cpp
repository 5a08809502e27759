#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/layout/KeyboardFocus.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/OpenGlProbe.h"
#include "platform/sdl/SdlAudioPort.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/SurfacePng.h"
#include "platform/sdl/TextCache.h"
#include "presentation/synth/SoundBank.h"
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
// path <tab> kind <tab> x y w h <tab> catches the pointer (1/0) <tab> sprite or text <tab> notes
// where the notes are "alpha=A", for a text the size it was set at and where its letters went
// ("set=S ink=X,Y,W,H"), and for a button or toggle that takes a press "control=N", N being its
// place in the Tab order or -1 when Tab does not reach it.
void SaveLayout(const ScreenLayout& layout, const std::string& path) {
    std::ofstream out(path);
    std::vector<const DrawItem*> tabOrder = KeyboardFocus::Controls(layout);
    for (const DrawItem& item : layout.items) {
        if (!item.object) continue;
        std::string content;
        const char* kind = "picture";
        float alpha = item.alpha;
        if (item.kind == DrawItem::Kind::Label) {
            kind = "text";
            if (item.text) content = item.text->text;
            if (item.text) alpha *= item.text->color.a;
        } else if (item.kind == DrawItem::Kind::Texture) {
            kind = "texture";
            if (item.rawImage) alpha *= item.rawImage->color.a;
        } else if (item.image) {
            content = item.image->sprite;
            alpha *= item.image->color.a;
        }
        for (char& c : content)
            if (c == '\n' || c == '\t') c = ' ';
        out << item.object->Path() << '\t' << kind << '\t' << item.rect.x << ' ' << item.rect.y
            << ' ' << item.rect.w << ' ' << item.rect.h << '\t' << (item.raycast ? 1 : 0) << '\t'
            << content << '\t' << "alpha=" << alpha;
        if (item.kind == DrawItem::Kind::Label && item.setSize > 0)
            out << " set=" << item.setSize << " ink=" << item.ink.x << ',' << item.ink.y << ','
                << item.ink.w << ',' << item.ink.h;
        if (item.raycast && KeyboardFocus::IsUsable(*item.object)) {
            auto at = std::find_if(tabOrder.begin(), tabOrder.end(),
                                   [&](const DrawItem* c) { return c->object == item.object; });
            out << " control=" << (at == tabOrder.end() ? -1 : at - tabOrder.begin());
        }
        out << '\n';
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

// Turns a logical point into window coordinates, where real mouse events arrive. On a
// high-density screen (a phone's browser) the window has fewer points than the drawing has pixels.
void ToWindow(SDL_Window* window, SDL_Renderer* renderer, float x, float y, int& wx, int& wy) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_GetWindowSize(window, &winW, &winH);
    float px = outW > 0 && winW > 0 ? static_cast<float>(winW) / static_cast<float>(outW) : 1.0f;
    float py = outH > 0 && winH > 0 ? static_cast<float>(winH) / static_cast<float>(outH) : 1.0f;
    wx = static_cast<int>(std::lround((x + static_cast<float>(viewport.x)) * sx * px));
    wy = static_cast<int>(std::lround((y + static_cast<float>(viewport.y)) * sy * py));
}

void PushMouse(SDL_Window* window, SDL_Renderer* renderer, Uint32 type, float x, float y) {
    SDL_Event e{};
    int wx = 0, wy = 0;
    ToWindow(window, renderer, x, y, wx, wy);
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

// Opens the sound beside the game: reading the sounds (some fifty files), starting the audio
// drivers and opening the device take longer than many frames. The thread is made before the
// first frame, while nothing else loads a library: made on the first frame it waited milliseconds
// for the system's loader, held by the network library loading beside the game. It reads the
// sounds at once, from a listing of the data folder of its own (the game's library is read from
// the game's thread alone), and opens the device once the first frame has shown (Open). On a
// thread of SDL's, which frees SDL's own per-thread data when it ends; where there are no threads
// (the browser build), all of it at Open, the sounds read from the game's library.
class SoundOpener {
  public:
    explicit SoundOpener(const ResourceLibrary& library)
        : library(library), folder(library.Root()), go(SDL_CreateSemaphore(0)) {
        if (go && !folder.empty()) thread = SDL_CreateThread(&SoundOpener::Run, "sound", this);
    }
    ~SoundOpener() {
        if (!thread) {
            if (go) SDL_DestroySemaphore(go);
            return;
        }
        if (!asked) {
            cancelled = true;
            SDL_SemPost(go);
        }
        SDL_WaitThread(thread, nullptr);
        SDL_DestroySemaphore(go);
    }
    SoundOpener(const SoundOpener&) = delete;
    SoundOpener& operator=(const SoundOpener&) = delete;

    // The first frame has shown: the device may open.
    void Open() {
        if (asked) return;
        asked = true;
        if (thread) {
            SDL_SemPost(go);
            return;
        }
        try {
            sounds = SoundBank::Read(library);
        } catch (const DataError& error) {
            SoundsUnread(error.what());
        }
        OpenDevice();
    }
    bool Ready() const { return done.load(); }
    // Silent (never fatal) when no device is there, or a sound is malformed.
    std::unique_ptr<SdlAudio> Take() {
        if (thread) SDL_WaitThread(thread, nullptr);
        thread = nullptr;
        return std::move(audio);
    }

  private:
    static int Run(void* self) {
        auto* opener = static_cast<SoundOpener*>(self);
        try {
            opener->sounds = SoundBank::Read(*ResourceLibrary::LoadDirectory(opener->folder));
        } catch (const std::exception& error) {
            opener->SoundsUnread(error.what());
        }
        SDL_SemWait(opener->go);
        if (!opener->cancelled) opener->OpenDevice();
        return 0;
    }
    void SoundsUnread(const std::string& why) {
        unread = true;
        Log::Error("Sound is off: " + why);
    }
    void OpenDevice() {
        audio = std::make_unique<SdlAudio>();
        if (!unread) audio->Open(std::move(sounds));
        done = true;
    }
    const ResourceLibrary& library;  // the game's thread's alone
    const std::string folder;        // the thread's listing is made of it
    SDL_sem* go;
    SdlAudio::Definitions sounds;
    bool unread = false;  // the sounds did not read: no device is opened
    std::unique_ptr<SdlAudio> audio;
    bool asked = false;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    SDL_Thread* thread = nullptr;
};

// The process's own high-water mark of resident memory, in kB; 0 where the system has no such
// count.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kb) return kb;
        status.ignore(1 << 10, '\n');
    }
    return 0;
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
    // OpenGL run by the processor is slower at every frame, and far slower to start, than the
    // software renderer drawing straight into the window. A renderer named by the player
    // (SDL_RENDER_DRIVER) is taken as it is.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = false;
    if ((!named || !*named) && OpenGlWorthProbing()) {
        OpenGlAnswer answer = ProbeOpenGl();
        software = answer.software;
        if (software)
            Log::Info("OpenGL here runs in software (" + answer.renderer +
                      "): drawing with the software renderer");
    }
    if (!software)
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

struct WindowLoop::State {
    explicit State(SDL_Renderer* renderer, World& world) : drawer(renderer, world.GetResources().Library()) {}
    SdlRenderer drawer;
    InputScript script;
    size_t nextAction = 0;
    std::vector<SDL_Keycode> keysToRelease;
    SdlAudioPort* sound = nullptr;
    std::unique_ptr<SoundOpener> opening;  // the sound, until it reaches the port
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 now = 0;
    uint64_t pressedTarget = 0;
    KeyboardFocus focus;
    // The script's own clock: it stands still while an "await" holds it.
    int scriptFrame = 0;
    int waited = 0;
};

WindowLoop::WindowLoop(World& world, const WindowOptions& options, SdlWindow& sdl)
    : world(world), options(options), sdl(sdl) {}

WindowLoop::~WindowLoop() {
    if (state) Finish();
}

bool WindowLoop::Start() {
    if (!options.screenshotDir.empty()) std::filesystem::create_directories(options.screenshotDir);
    InputScript script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!InputScript::Load(options.scriptPath, script, error)) {
            Log::Error(error);
            code = 2;
            running = false;
            return false;
        }
    }
    // Sound opens after the first frame shows (SoundOpener); until then the port keeps what is asked.
    auto port = std::make_unique<SdlAudioPort>();
    SdlAudioPort* sound = port.get();
    world.SetPort<IAudio>(std::move(port));
    GameSettings::Current().Apply(world);  // the player's volumes reach the new audio port

    state = std::make_unique<State>(sdl.renderer, world);
    state->script = std::move(script);
    state->sound = sound;
    if (const ResourceLibrary* library = world.GetResources().Library())
        state->opening = std::make_unique<SoundOpener>(*library);
    world.SetRenderer(&state->drawer);
    return true;
}

bool WindowLoop::Frame() {
    if (!state || !running || (options.frames >= 0 && frame >= options.frames)) return false;
    SDL_Window* window = sdl.window;
    SDL_Renderer* renderer = sdl.renderer;
    const double frameSeconds = 1.0 / 60.0;
    SdlRenderer& drawer = state->drawer;
    InputScript& script = state->script;
    size_t& nextAction = state->nextAction;
    std::vector<SDL_Keycode>& keysToRelease = state->keysToRelease;
    Uint64& last = state->last;
    const Uint64 frequency = state->frequency;
    uint64_t& pressedTarget = state->pressedTarget;
    KeyboardFocus& focus = state->focus;
    int& scriptFrame = state->scriptFrame;
    int& waited = state->waited;
    SdlAudioPort* sound = state->sound;
    auto scriptFailed = [&](const ScriptAction& a, const std::string& problem) {
        Log::Error("Input script line " + std::to_string(a.line) + ": " + problem);
        code = 3;
        running = false;
    };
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
    // Kept on the state: the frame log times each frame from here to the picture shown.
    Uint64& now = state->now;
    now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    // A stall (window dragged, debugger) must not leap the game forward.
    drawer.SetTextScale(GameSettings::Current().textScale);
    drawer.SetFocus(focus.Focused(drawer.Layout()) ? focus.FocusedId() : 0);
    drawer.SetFrameStart(now);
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
        if (state->opening) state->opening->Open();
    }
    if (state->opening && state->opening->Ready()) {
        sound->Attach(state->opening->Take());
        state->opening.reset();
    }
    if (world.QuitRequested()) running = false;
#ifdef __GLIBC__
    // Once a second the allocator hands back the whole pages on its free lists (texts and
    // pictures the caches let go of, a closed screen's objects), which otherwise stay resident
    // until reused: about 0.7 MB off a played stage's peak, for 0.05-0.25 ms.
    if (frame % 60 == 59) malloc_trim(0);
#endif
    ++frame;
    return running && (options.frames < 0 || frame < options.frames);
}

double WindowLoop::SecondsSpent() const {
    if (!state) return 0;
    return static_cast<double>(SDL_GetPerformanceCounter() - state->now) / static_cast<double>(state->frequency);
}

size_t WindowLoop::DrawnItems() const { return state ? state->drawer.Layout().items.size() : 0; }

bool WindowLoop::WriteLayout(const std::string& path) const {
    if (!state || frame == 0) return false;
    SaveLayout(state->drawer.Layout(), path);
    return std::filesystem::exists(path);
}

int WindowLoop::Finish() {
    if (!state) return code;
    world.SetRenderer(nullptr);
    world.NotifyApplicationQuit();
    state.reset();
    if (IFiles* files = world.Files()) files->Flush();
    // The sound device ends with SDL: later sounds (teardown) go nowhere.
    world.SetPort<IAudio>(std::make_unique<RecordingAudio>());
    return code;
}

int RunWindowed(World& world, const WindowOptions& options, SdlWindow& sdl) {
    WindowLoop loop(world, options, sdl);
    if (!loop.Start()) return loop.Finish();
    const double frameSeconds = 1.0 / 60.0;
    // For measurements: each frame's time (milliseconds, from the step to the picture shown) and
    // the number of things drawn, one line a frame, written at the end of the run, then
    // "peak <kB>", the most memory this process has held (where the system tells it; a parent's
    // count of its children would include the renderer's probe).
    const char* frameLog = std::getenv("GLOOMVAULT_FRAME_LOG");
    std::vector<std::pair<double, size_t>> frameTimes;
    while (loop.Frame()) {
        double spent = loop.SecondsSpent();
        if (frameLog) frameTimes.emplace_back(spent * 1000.0, loop.DrawnItems());
        // No pacing after the last frame of a counted run: nothing follows it (Frame said so).
        if (!options.unpaced && spent < frameSeconds)
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    if (frameLog) {
        std::ofstream out(frameLog);
        for (const auto& [ms, items] : frameTimes) out << ms << ' ' << items << '\n';
        if (long peak = PeakResidentKb(); peak > 0) out << "peak " << peak << '\n';
        if (!out) Log::Error(std::string("Could not write the frame log ") + frameLog);
    }
    return loop.Finish();
}

}  // namespace gv
