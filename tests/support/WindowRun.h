#pragma once
// WindowRun: plays the game binary in a real window under a virtual X display (SDL's dummy
// video driver when Xvfb is not installed), driven by an input script, and reads back the
// scripted screenshots with what was drawn where, so a test can check pixels at the places the
// layout put its widgets.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace gv::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    std::string Text() const;
};

// One scripted screenshot: the picture and its sidecar list of drawn objects.
class Shot {
public:
    struct Item {
        std::string path, kind, content;
        float x = 0, y = 0, w = 0, h = 0;  // logical pixels (720 x 1280)
        bool catchesPointer = false;
        float alpha = 1;                      // as drawn, its fades included
        float setSize = 0;                    // a text's size as set (0: not drawn)
        float inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // where a text's letters went
        int control = -2;  // a usable button or toggle: its place in the Tab order, -1 unreached
        float CentreX() const { return x + w / 2; }
        float CentreY() const { return y + h / 2; }
    };

    // Loads "<dir>/frame-NNNNNN-<name>.png" and its ".txt"; nullopt with a reason when missing.
    static std::optional<Shot> Load(const std::string& dir, const std::string& name, std::string& why);

    const std::string& File() const { return file; }
    const std::vector<Item>& Items() const { return items; }
    // The last drawn (topmost) item of the object at that path, if it was on the screen list.
    const Item* Find(const std::string& path) const;
    // Every item whose path holds the part and whose picture is the sprite.
    std::vector<const Item*> Pictures(const std::string& part, const std::string& sprite) const;
    // The colour at a logical point.
    Rgb At(float x, float y) const;

private:
    std::string file;
    std::shared_ptr<SDL_Surface> pixels;
    float scale = 1, left = 0, top = 0;  // where the logical screen lies in the picture
    std::vector<Item> items;
};

struct WindowRun {
    int exitCode = -1;
    std::string log;         // what the game printed
    std::string shots;       // the screenshot folder, kept in the build folder
    bool virtualX = false;   // false: SDL's dummy video driver stood in
};

// How a run is set up beyond its script and flags.
struct WindowSetup {
    std::string locale = "C.UTF-8";  // the player's locale (LC_ALL), which decides the region
    // Further environment of the game ("NAME=value" each).
    std::vector<std::string> environment;
    // Files written into the fresh data directory before the start (name, content); a
    // "settings.json" among them replaces the fastest-animation one.
    std::vector<std::pair<std::string, std::string>> dataFiles;
    std::string window = "360x640";  // the window's size
    // The same player starting the game again: the data directory and the screenshots of the
    // last run under this name are kept (its settings too), and this run's script and log sit
    // beside the first ones as "script-again.txt" and "log-again.txt".
    bool again = false;
};

// Runs the game with the script under "<build>/e2e-screenshots/<name>" in a fresh data directory
// whose settings play at the fastest animation speed (or the last run's, with setup.again).
// extraFlags go on the command line.
WindowRun RunGameWindow(const std::string& name, const std::string& script,
                        const std::string& extraFlags = "", const WindowSetup& setup = {});

}  // namespace gv::test
