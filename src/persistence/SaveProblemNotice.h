#pragma once
// SaveProblemNotice: the short line a player sees at the top of the screen when progress cannot
// be written (a full or read-only storage). Shown once each time writing starts to fail, for a
// few seconds and over every scene, without catching a touch; the game keeps trying quietly and
// says nothing more until writing has worked again and failed anew.

namespace gv {

class World;

class SaveProblemNotice {
  public:
    static constexpr const char* kName = "@SaveProblem";
    static constexpr const char* kText =
        "Progress cannot be saved right now. The game keeps trying.";
    static constexpr float kSeconds = 6;

    static void Show(World& world);
};

}  // namespace gv
