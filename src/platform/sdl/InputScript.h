#pragma once
// InputScript: timed input for driving the real window from a file (end-to-end tests, demos).
// One action per line, at a frame number counted from the first frame:
//   30 click 360 640     press and release the pointer at a logical point
//   40 down 100 900      pointer down / up / move
//   41 up 300 900
//   50 key Right         press and release a key (SDL key name)
//   52 press Up          hold a key down until "release Up" (held arrows move once per turn)
//   70 release Up
//   55 tap Canvas/Start  press and release the pointer on the middle of an object on screen
//                        (its path, or the end of it)
//   58 await Canvas/Panel 600
//                        hold the script until that object is active, for at most 600 frames
//                        (the default); frames spent waiting do not count, so the lines after
//                        keep their distance to it. A wait that runs out ends the run, failed.
//   58 await Canvas/End 3000 pressing 100 Right Down Left Up
//                        the same, holding the keys in turn for 100 frames each meanwhile
//                        (wander the board until the stage ends)
//   59 focus Canvas/Ok   press Tab until that control has the keyboard's focus (20 at most;
//                        the run fails if it never gets it), then go on
//   60 screenshot menu   save the window as frame-NNNNNN-menu.png (the name is optional:
//                        letters, digits, "-" and "_"), and beside it in a .txt what is drawn
//                        where (needs a screenshot directory)
//   90 quit
// Objects are named as the World finds them: a name, or a path from a root object.
// Lines starting with "#" and empty lines are ignored.

#include <string>
#include <vector>

namespace gv {

struct ScriptAction {
    int frame = 0;
    int line = 0;  // in the file, for messages
    std::string action;
    std::string key;
    std::string target;  // tap, await and focus: the object; screenshot: its name
    int limit = 600;     // await: frames to wait at most
    std::vector<std::string> pressing;  // await: keys held in turn while waiting
    int period = 0;                     // await: frames each of them is held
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
