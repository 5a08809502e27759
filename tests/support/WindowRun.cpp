/*
 * Runs the game binary on a script and reads back the screenshots it leaves. RunGameWindow
 * prepares a folder, starts the program through the shell, waits for it to end and returns its
 * exit code and log. Shot::Load then finds one screenshot in that folder by name and joins its
 * pixels with the layout text file beside it. Callers look items up by path or sprite and read
 * colours at 720 x 1280 layout positions, whatever the size of the window.
 */
#include "support/WindowRun.h"

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>


namespace gv::test {

namespace fs = std::filesystem;

std::string Rgb::Text() const {
    return "rgb(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

// Each failure returns nullopt with the reason in why. A directory that can't be read gives an
// empty iteration, so it is reported as a missing screenshot.
std::optional<Shot> Shot::Load(const std::string& dir, const std::string& name, std::string& why) {
    std::string png;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string file = entry.path().filename().string();
        std::string suffix = "-" + name + ".png";
        // The name map matches 03-map.png. The last match in directory order wins, and that order
        // is unspecified, so a name should fit a single file.
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            png = entry.path().string();
    }
    if (png.empty()) {
        why = "no screenshot named \"" + name + "\" in " + dir;
        return std::nullopt;
    }
    Shot shot;
    shot.file = png;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        why = png + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any machine, which At relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = png + ": " + SDL_GetError();
        return std::nullopt;
    }
    // The surface is freed when the last copy of the Shot lets go of it.
    shot.pixels.reset(rgba, SDL_FreeSurface);
    // The screen is letterboxed in the middle of the window, bars beside or above it.
    shot.scale = std::min(static_cast<float>(rgba->w) / 720.0f, static_cast<float>(rgba->h) / 1280.0f);
    // An 800 x 640 image has scale 0.5, so the screen is 360 wide, left is 220 and top is 0.
    shot.left = (static_cast<float>(rgba->w) - 720.0f * shot.scale) / 2;
    shot.top = (static_cast<float>(rgba->h) - 1280.0f * shot.scale) / 2;

    std::string layout = png.substr(0, png.size() - 4) + ".txt";
    std::ifstream in(layout);
    if (!in) {
        why = layout + ": missing";
        return std::nullopt;
    }
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // A line needs path, kind, rectangle and pointer flag; content and notes are optional, and
        // getline yields no field after a trailing tab.
        if (fields.size() < 4) continue;
        Item item;
        item.path = fields[0];
        item.kind = fields[1];
        std::istringstream(fields[2]) >> item.x >> item.y >> item.w >> item.h;
        if (fields.size() > 3) item.catchesPointer = fields[3] == "1";
        if (fields.size() > 4) item.content = fields[4];
        if (fields.size() > 5) {
            std::istringstream notes(fields[5]);
            for (std::string note; notes >> note;) {
                size_t eq = note.find('=');
                if (eq == std::string::npos) continue;
                std::string key = note.substr(0, eq);
                std::string value = note.substr(eq + 1);
                // Commas become spaces so that the stream can split the numbers: ink=10,4,30,8
                // fills inkX with 10, inkY with 4, inkW with 30 and inkH with 8.
                std::replace(value.begin(), value.end(), ',', ' ');
                std::istringstream v(value);
                if (key == "alpha") v >> item.alpha;
                else if (key == "set") v >> item.setSize;
                else if (key == "ink") v >> item.inkX >> item.inkY >> item.inkW >> item.inkH;
                else if (key == "control") v >> item.control;
            }
        }
        shot.items.push_back(item);
    }
    return shot;
}

// When several items share a path, the last one listed is returned; nullptr means there is none.
const Shot::Item* Shot::Find(const std::string& path) const {
    const Item* found = nullptr;
    for (const Item& item : items)
        if (item.path == path) found = &item;
    return found;
}

// The sprite must match exactly, while part may occur anywhere in the path. The pointers lead into
// items, so they last only as long as this Shot.
std::vector<const Shot::Item*> Shot::Pictures(const std::string& part, const std::string& sprite) const {
    std::vector<const Item*> found;
    for (const Item& item : items)
        if (item.kind == "picture" && item.content == sprite && item.path.find(part) != std::string::npos)
            found.push_back(&item);
    return found;
}

Rgb Shot::At(float x, float y) const {
    // With scale 0.5 and left 220, x = 100 reads pixel column 270; positions outside the image are
    // clamped to its edge.
    int px = std::clamp(static_cast<int>(left + x * scale), 0, pixels->w - 1);
    int py = std::clamp(static_cast<int>(top + y * scale), 0, pixels->h - 1);
    // Rows are pitch bytes apart, which can be more than the width times four.
    const Uint8* p = static_cast<const Uint8*>(pixels->pixels) + py * pixels->pitch + px * 4;
    return {p[0], p[1], p[2]};
}

WindowRun RunGameWindow(const std::string& name, const std::string& script, const std::string& extraFlags,
                        const WindowSetup& setup) {
    WindowRun run;
    run.shots = std::string(GV_E2E_DIR) + "/" + name;
    // A run marked again keeps the folder, so it starts from the data the earlier run left, and
    // its script and log get names of their own.
    if (!setup.again) fs::remove_all(run.shots);
    fs::create_directories(run.shots);
    // The player's data directory is kept with the screenshots, for a look after a failure.
    std::string data = run.shots + "/data";
    fs::create_directories(data);
    // The fastest animations: the same rules in a third of the frames.
    if (!setup.again) std::ofstream(data + "/settings.json") << "{\"animationSpeed\": 3}\n";
    // Written after the default settings, so a settings.json given in the setup replaces them.
    for (const auto& [file, content] : setup.dataFiles) std::ofstream(data + "/" + file) << content;
    const std::string suffix = setup.again ? "-again.txt" : ".txt";
    std::string scriptFile = run.shots + "/script" + suffix;
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(scriptFile) << script;
    std::string compose = run.shots + "/compose";
    std::ofstream(compose) << "";  // an empty compose table starts X input faster
    std::string logFile = run.shots + "/log" + suffix;

    run.virtualX = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    std::string display;
    if (run.virtualX) {
        // Parallel tests each start their own display; -a moves on if the number is taken.
        display = "xvfb-run -a -n " + std::to_string(100 + getpid() % 400) +
                  " -s '-screen 0 720x1280x24' ";
    } else {
        std::cout << "[ note     ] xvfb-run is missing: the window runs on SDL's dummy video driver\n";
        display = "SDL_VIDEODRIVER=dummy ";
    }
    // A half-size window: the same 720 x 1280 layout, a quarter of the software renderer's work.
    std::string environment = "LC_ALL='" + setup.locale + "' ";
    for (const std::string& variable : setup.environment) {
        // Each entry needs an equals sign and a value without single quotes: A=b c becomes A='b
        // c'.
        size_t eq = variable.find('=');
        environment += variable.substr(0, eq + 1) + "'" + variable.substr(eq + 1) + "' ";
    }
    // The assignments come first so that the shell passes them on, through xvfb-run when it is
    // used, to the game. extraFlags is not quoted, so it may hold several arguments.
    std::string command =
        environment + "LSAN_OPTIONS=suppressions=" GV_TEST_SOURCE_DIR "/lsan.supp "
        "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "
        "XCOMPOSEFILE=" + compose + " " + display + GV_GAME_BINARY +
        " --window " + setup.window + " --seed 5 --fixed-step --unpaced --script " + scriptFile +
        " --screenshot-dir " + run.shots + " --data-dir " + data + " " + extraFlags +
        " > " + logFile + " 2>&1";
    // system blocks until the command ends, so the log can be read right after it.
    int status = std::system(command.c_str());
    // An exit code of -1 stands for a command that did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(logFile);
    run.log.assign(std::istreambuf_iterator<char>(log), {});
    return run;
}

}  // namespace gv::test
