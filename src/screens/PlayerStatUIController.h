#pragma once
// PlayerStatUIController: the stat screen. One row per permanent stat (health, spell damage,
// death resistance) shows its level, the value now and after the next level, the prices and an
// upgrade button that is usable only when the currencies suffice; the card preview shows the
// health and spell damage with the robe. Redrawn every frame from the current state.
//
// A free level: the screen's video button (usable at most once per rewarded-video cooldown,
// the same cooldown as the free jewels) sets watchRV when the video's reward arrives; while it
// is set the health and spell-damage rows offer one level for nothing, and taking it clears the
// flag. Leaving the screen forfeits it.

#include <string>

#include "engine/Component.h"

namespace gv {

class Button;
class GameObject;
class Text;

class PlayerStatUIController : public Component {
  public:
    struct Row {
        GameObject* root = nullptr;
        Text* TextLevel = nullptr;
        Text* TextCurrent = nullptr;
        Text* TextAfter = nullptr;
        Text* TextGoldPrice = nullptr;
        Text* TextEnchantPrice = nullptr;
        Button* ButtonUpgrade = nullptr;
        GameObject* ImageNotUpgradable = nullptr;
        GameObject* ImageFreeUpgrade = nullptr;
    };

    Row Health, SpellDmg, Death;
    Text* TextPreviewHealth = nullptr;
    Text* TextPreviewSpellDmg = nullptr;
    Button* ButtonWatchRV = nullptr;
    bool watchRV = false;

    // Finds the rows ("RowHealth", "RowSpellDmg", "RowDeath") and their widgets by name.
    void Awake() override;
    void Start() override;
    void Update() override;

    void UpgradeHealth();
    void UpgradeSpellDmg();
    void UpgradeDeath();
    void FreeUpgradeHealth();
    void FreeUpgradeSpellDmg();
    // The video for a free level: nothing while the cooldown runs.
    void WatchRVForFreeUpgrade();

  private:
    void DrawHealth();
    void DrawSpellDmg();
    void DrawDeath();
    void Pulse(Button* button, Text* preview);
};

}  // namespace gv
