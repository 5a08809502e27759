#pragma once
// ChooseMagicManager: the level-up magic choice. A magic box opens it; while it is up the turn
// waits (the board's PickingMagic). Each card offers one weapon: with three special weapons
// collected, one more level of each; otherwise distinct random weapons (catalogue weapons 1-3
// during the tutorial). A tap closes the panel, then applies the pick; PickingMagic is released
// only when the closing has finished. One per in-game scene.

#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class ChooseMagicCard;
class GameObject;
class Image;
class Text;
struct Weapon;

class ChooseMagicManager : public Component {
  public:
    static ChooseMagicManager* Instance();

    int IncreaseWeaponTempValue = 1;
    GameObject* CanvasChooseMagic = nullptr;
    GameObject* MagicListPanel = nullptr;
    std::vector<GameObject*> Cards;
    std::vector<ChooseMagicCard*> ChooseMagicCards;
    Image* Background = nullptr;
    Text* Text_ = nullptr;
    Image* TextLine = nullptr;
    std::vector<Weapon*> RandomMagic;
    // Draws allowed per card before an offer gives way (there may be too few distinct weapons).
    static constexpr int kDrawsPerCard = 32;

    void Awake() override;
    void ShowCanvas(int value);
    void OffCanvas();
    void Init();
    // Closes the panel (for scene controls).
    void SelectMagic() { OffCanvas(); }
    bool IsOpen() const;
    bool IsClosing() const { return closing; }

  private:
    Sequence EnumShow();
    Sequence EnumOff();
    Sequence EnumFade(float to, float seconds);
    void Close();
    bool closing = false;
};

}  // namespace gv
