#pragma once
// Time: the frame clock of one World. Advanced only by World::Step, so tests control it exactly.

#include <cstdint>

namespace gv {

struct Time {
    float deltaTime = 0;          // scaled seconds of the current frame
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;                  // scaled seconds since the World began
    double unscaledTime = 0;          // real seconds since the World began
    double realtimeSinceStartup = 0;  // real seconds, also counting frames stepped with scale 0
    uint64_t frameCount = 0;
};

// Screen: the display the World is shown on, in pixels. The front end keeps it current; headless
// runs keep a phone-shaped default.
struct Screen {
    int width = 1080;
    int height = 1920;
    int targetFrameRate = -1;  // -1: the platform's default
    bool vSync = true;
};

}  // namespace gv
