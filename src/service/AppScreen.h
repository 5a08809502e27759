#pragma once
// AppScreen: the screen size and the frame rate the application asks of the front end, per
// World. The front end fills in the size and reads the target rate.

namespace gv {

struct AppScreen {
    int width = 1080;
    int height = 1920;
    // -1: the platform's default pacing.
    int targetFrameRate = -1;
    static AppScreen& Current();
};

}  // namespace gv
