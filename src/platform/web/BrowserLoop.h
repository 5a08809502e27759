#pragma once
// BrowserLoop: the game in a web page. The browser calls back once per display refresh and each
// call runs exactly one frame of the windowed loop (no blocking loop, so no stack unwinding
// tricks are needed). Hiding the page pauses the game (OnApplicationPause) and saves its files to
// IndexedDB; the browser's or the phone's back button reaches the game as the back key.

#include <memory>

#include "platform/sdl/SdlApp.h"

namespace gv {

class World;

// Takes the game over and returns at once; the page goes on running it. Returns 0, or 1 when it
// could not start.
int RunInBrowser(std::unique_ptr<World> world, const WindowOptions& options, std::unique_ptr<SdlWindow> window);

}  // namespace gv
