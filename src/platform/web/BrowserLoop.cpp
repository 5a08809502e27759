#include "platform/web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/web/BrowserStorage.h"

// In web/library.js: the page shows that the game has ended.
extern "C" void gv_tell_page_ended(int code);

namespace gv {
namespace {

// Destroyed in reverse: the loop, the World, then the window (which ends SDL).
struct BrowserGame {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<World> world;
    std::unique_ptr<WindowLoop> loop;
    bool paused = false;
};

BrowserGame* game = nullptr;

void End(int code) {
    emscripten_cancel_main_loop();
    int finished = game->loop->Finish();
    delete game;
    game = nullptr;
    SaveBrowserStorage(true);
    gv_tell_page_ended(code ? code : finished);
}

void RunFrame(void*) {
    if (!game) return;
    bool more = false;
    try {
        more = game->loop->Frame();
    } catch (const DataError& error) {
        Log::Error(std::string("broken game data: ") + error.what());
        SaveBrowserStorage();
        End(2);
        return;
    }
    SaveBrowserStorage();
    if (!more) End(0);
}

// Hidden pages get no frames, so the pause is told at once rather than queued for a frame.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!game || game->paused == static_cast<bool>(event->hidden)) return EM_FALSE;
    game->paused = event->hidden;
    Log::Info(game->paused ? "Paused: the page is hidden" : "Resumed: the page is shown");
    game->world->NotifyApplicationPause(game->paused);
    if (game->paused) {
        if (IFiles* files = game->world->Files()) files->Flush();
        SaveBrowserStorage(true);
    }
    return EM_FALSE;
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

int RunInBrowser(std::unique_ptr<World> world, const WindowOptions& options, std::unique_ptr<SdlWindow> window) {
    auto started = std::make_unique<BrowserGame>();
    started->window = std::move(window);
    started->world = std::move(world);
    started->loop = std::make_unique<WindowLoop>(*started->world, options, *started->window);
    if (!started->loop->Start()) return started->loop->Finish();
    game = started.release();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // 0 frames per second: the browser's display refresh paces the frames.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_FALSE);
    return 0;
}

}  // namespace gv

// What the last frame drew where, written to path in the page's file system (the browser test
// reads it to find what to touch). 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int gv_save_layout(const char* path) {
    return gv::game && gv::game->loop->WriteLayout(path) ? 1 : 0;
}

// Called by the page when the browser's (or phone's) back button is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void gv_back_button() {
    gv::PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    // Let go a little later, so the press is seen on a frame of its own.
    emscripten_async_call([](void*) { gv::PushKey(SDL_KEYUP, SDLK_AC_BACK); }, nullptr, 50);
}
