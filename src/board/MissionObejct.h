#pragma once
// MissionObejct: the mission screen that opens a stage. It names the stage and shows its first
// boss (or, in an endless cluster, the stage's intro picture); its animation deals the board and
// starts the stage at one event, lowers and restores the music at two others and removes the
// boss picture at the fourth.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

class GameObject;
class Text;

class MissionObejct : public Component {
  public:
    // Children found by name.
    Text* TextStageName = nullptr;
    Text* TextStageDesc = nullptr;
    // The boss picture (or intro picture) this screen created.
    GameObject* BossCard = nullptr;

    void Awake() override;
    void Start() override { StartMissionObejct(); }
    // While the screen plays, reads the board's card tables and the card templates they name,
    // then compiles the templates the deal may draw, two a frame: the deal read and compiled
    // them all at once, the heaviest frame of a stage's start.
    void Update() override;

    void StartMissionObejct();
    void SetMissionObejctInfo();
    // Deals the board, then starts the stage.
    void StartGame();
    void LowerBGMVolume();
    void DefaultBGMVolume();
    void RemoveBossCard();

  private:
    // What the deal will read, in the order it is read ahead, and the templates it may build.
    std::vector<std::string> readAhead;
    std::vector<std::string> compileAhead;
    // The templates of the entries a deal at the stage's start may draw (those from its first
    // turn, of the board's table and the monster table it sends monsters to).
    std::vector<std::string> DealtFirst() const;
    size_t readAheadDone = 0;
};

}  // namespace gv
