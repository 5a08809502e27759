#pragma once
// SdlApp: the desktop front end. Opens a portrait window (logical 720 x 1280, letterboxed when
// resized, F11 for full screen), turns mouse and keyboard events into the World's input events,
// steps the World at 60 frames per second and draws its object tree.

#include <string>

namespace gv {

class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    int frames = -1;             // stop after this many frames; -1 until the window closes
    int screenshotEvery = 0;     // 0: none
    std::string screenshotDir;
    std::string scriptPath;      // timed input to play (see InputScript)
    bool fixedStep = false;      // every frame advances the game by exactly 1/60 s
    bool unpaced = false;        // with fixedStep: no waiting between frames (tests)
};

// Runs until the window is closed or the game quits; returns the process exit code.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace gv
