#pragma once
// StageInfo: the strip that shows the player's way through a cluster: up to five slots (a
// background, a frame-animated picture and a text each), the boss in the last stage's slot and
// the player walking from the stage just cleared to the current one. Endless clusters show three
// open slots with the player in the middle.
//
// Children: "Slot1" .. "Slot5" (an Image, with children "Content" (Image + SpriteAnimation) and
// "Text" (Text)) and "Player" (Image + SpriteAnimation).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class GameObject;
struct StageClusterDefinition;

class StageInfo : public Component {
  public:
    // The stage screens supply the cluster themselves and show it from its first stage.
    bool GetStageDataManual = false;
    const StageClusterDefinition* StageCluster = nullptr;
    bool MoveAnimation = false;
    std::vector<std::string> ImageBoss;
    std::vector<std::string> ImagePlayer;
    std::string BackgroundLeftOpen, BackgroundRightOpen, BackgroundBothOpen;

    void Load(const Fields& f) override;
    void Start() override { Draw(); }
    // Lays the strip out for the current cluster and stage.
    void Draw();

    static constexpr int kSlots = 5;

  private:
    GameObject* Slot(int index) const;  // 1-based
    void ShowContent(int slot, const std::vector<std::string>& pictures);
    void PlacePlayer(int slot);
    void CentreSlots(int used);
    std::vector<float> authoredX;  // the slots' places as laid out, when on a canvas
    Sequence EnumMovePlayer(int from, int to);
    SequenceHandle moving;
};

}  // namespace gv
