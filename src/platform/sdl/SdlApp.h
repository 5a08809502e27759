#pragma once
// SdlApp: the desktop front end. Opens a portrait window (logical 720 x 1280, letterboxed when
// resized, F11 for full screen), turns mouse and keyboard events into the World's input events,
// steps the World at 60 frames per second and draws its object tree.

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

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

// The window and its renderer; SDL ends when it goes. Opened on its own so that the game's data
// can be read while it opens.
class SdlWindow {
public:
    // Starts SDL's video alone (Open does it when it has not been). It may start helper
    // processes (the desktop's message bus), which is only safe while the program runs one
    // thread, so it comes before any thread of ours. False (the reason logged) without a display.
    static bool StartVideo();
    // Opens the window at the options' size; nullptr (the reason logged) when there is no
    // display or nothing can draw in it.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    SdlWindow() = default;
};

// A windowed run one frame at a time, so that a host which cannot block (the browser, which
// calls back once per display refresh) drives the same loop as the desktop.
class WindowLoop {
public:
    WindowLoop(World& world, const WindowOptions& options, SdlWindow& window);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Loads the input script and sets up sound and drawing; false when the run cannot start.
    bool Start();
    // Input, one step of the World, drawing; false once the run is over.
    bool Frame();
    // Seconds since the last frame began, for pacing.
    double SecondsSpent() const;
    // How many things the last frame drew.
    size_t DrawnItems() const;
    // Ends the run (quit notices, files flushed); returns the process exit code.
    int Finish();
    // Writes what the last frame drew where (as beside a scripted screenshot); false before the
    // first frame or when the file cannot be written.
    bool WriteLayout(const std::string& path) const;

private:
    struct State;
    World& world;
    WindowOptions options;
    SdlWindow& sdl;
    std::unique_ptr<State> state;
    int frame = 0;
    int code = 0;
    bool running = true;
};

// Runs in the window until it is closed or the game quits; returns the process exit code.
int RunWindowed(World& world, const WindowOptions& options, SdlWindow& window);
// The same in a window opened for it.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace gv
