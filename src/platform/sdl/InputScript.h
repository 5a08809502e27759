#pragma once
// InputScript: timed input for driving the real window from a file (end-to-end tests, demos).
// One action per line, at a frame number counted from the first frame:
//   30 click 360 640     press and release the pointer at a logical point
//   40 down 100 900      pointer down / up / move
//   41 up 300 900
//   50 key Right         press and release a key (SDL key name)
//   60 screenshot        save the window (needs a screenshot directory)
//   90 quit
// Lines starting with "#" and empty lines are ignored.

#include <string>
#include <vector>

namespace gv {

struct ScriptAction {
    int frame = 0;
    std::string action;
    std::string key;
    float x = 0, y = 0;
};

struct InputScript {
    std::vector<ScriptAction> actions;  // in frame order

    // Reads a script; on a bad line returns false with "file:line: problem" in error.
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& name, InputScript& out,
                      std::string& error);
};

}  // namespace gv
