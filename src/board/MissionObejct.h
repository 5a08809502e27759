#pragma once
// MissionObejct: the mission screen that opens a stage. It names the stage and shows its first
// boss (or, in an endless cluster, the stage's intro picture); its animation deals the board and
// starts the stage at one event, lowers and restores the music at two others and removes the
// boss picture at the fourth.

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

    void StartMissionObejct();
    void SetMissionObejctInfo();
    // Deals the board, then starts the stage.
    void StartGame();
    void LowerBGMVolume();
    void DefaultBGMVolume();
    void RemoveBossCard();
};

}  // namespace gv
