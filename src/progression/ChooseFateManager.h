#pragma once
// ChooseFateManager: the fate choice offered the first time a stage is lost. It deals a row of
// face-down cards (fewer as death resistance grows); the card the player taps rolls one chance
// in (8 - DeathLevel). A good fate saves the player with ten more turns; a bad one removes the
// player card and hands over to the revive offer. Offered at most once per stage scene.

#include <vector>

#include "engine/Component.h"

namespace gv {

class ChooseCard;
class GameObject;
class Image;
class Text;

class ChooseFateManager : public Component {
  public:
    static ChooseFateManager* Instance();

    bool IsShowedCanvas = false;
    // Found by name below this object: "CanvasChooseFate", its "Cards" slots in order,
    // "Background", "Text_" and "TextLine".
    GameObject* CanvasChooseFate = nullptr;
    std::vector<GameObject*> Cards;
    std::vector<ChooseCard*> ChooseCards;
    int TotalCardNumber = 9;
    Image* Background = nullptr;
    Text* Text_ = nullptr;
    Image* TextLine = nullptr;

    void Awake() override;

    void ShowCanvas();
    // Deals 9 - DeathLevel cards.
    void Init();
    // True with probability 1 / TotalCardNumber.
    bool GetFate();
    void ChooseFate(bool fate);
    void OffCanvas();
    // A card was tapped: no other card may be tapped in this choice.
    void LockCards();
    bool IsOpen() const;

  private:
    Sequence EnumShowCanvas();
    Sequence EnumOffCanvas();
    void FadeTexts(float alpha, float seconds);
};

}  // namespace gv
