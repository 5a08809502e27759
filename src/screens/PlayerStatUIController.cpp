/*
 * Draws the three stat rows and the card preview from PlayerStatManager on every Update, and
 * passes button presses back to it. Awake finds the widgets once; the draw methods then choose the
 * paid or free look of a row and give its button the matching action. The watchRV flag links the
 * rewarded video to the free look: the video's callback sets it, and the first free upgrade taken
 * clears it for both rows that offer one.
 */
#include "screens/PlayerStatUIController.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "progression/PlayerStatManager.h"
#include "screens/PopEffect.h"
#include "screens/SceneController.h"
#include "screens/ScreenHooks.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(PlayerStatUIController);

namespace {

// When the row object is missing, every pointer of the row stays null. A single missing widget
// likewise leaves only its own pointer null, so code using a row has to test before it
// dereferences.
PlayerStatUIController::Row FindRow(GameObject& self, const char* name) {
    PlayerStatUIController::Row row;
    row.root = self.Find(name);
    if (!row.root) return row;
    row.TextLevel = FindWidget<Text>(*row.root, "TextLevel");
    row.TextCurrent = FindWidget<Text>(*row.root, "TextCurrent");
    row.TextAfter = FindWidget<Text>(*row.root, "TextAfter");
    row.TextGoldPrice = FindWidget<Text>(*row.root, "TextGoldPrice");
    row.TextEnchantPrice = FindWidget<Text>(*row.root, "TextEnchantPrice");
    row.ButtonUpgrade = FindWidget<Button>(*row.root, "ButtonUpgrade");
    row.ImageNotUpgradable = row.root->Find("ImageNotUpgradable");
    row.ImageFreeUpgrade = row.root->Find("ImageFreeUpgrade");
    return row;
}

void Write(Text* text, const std::string& value) {
    if (text) text->text = value;
}

// The price texts and the upgrade button of a row, in the paid or the free presentation.
void DrawPaid(PlayerStatUIController::Row& row, bool upgradable, int gold, int enchant) {
    SetShownOf(row.TextGoldPrice, true);
    // A price of 0 hides the enchant text; the death row relies on this, as it is paid in gold
    // alone.
    SetShownOf(row.TextEnchantPrice, enchant > 0);
    SetShown(row.ImageFreeUpgrade, false);
    Write(row.TextGoldPrice, std::to_string(gold));
    Write(row.TextEnchantPrice, std::to_string(enchant));
    SetShownOf(row.ButtonUpgrade, true);
    // A level that cannot be bought leaves the button visible but without effect, with
    // ImageNotUpgradable shown as the reason.
    if (row.ButtonUpgrade) row.ButtonUpgrade->interactable = upgradable;
    SetShown(row.ImageNotUpgradable, !upgradable);
}

// Sets the same widgets as DrawPaid, so a row can change between the two looks from one frame to
// the next with nothing left over from the other. A widget added to one of them needs its
// counterpart here or there.
void DrawFree(PlayerStatUIController::Row& row) {
    SetShownOf(row.TextGoldPrice, false);
    SetShownOf(row.TextEnchantPrice, false);
    SetShown(row.ImageFreeUpgrade, true);
    SetShownOf(row.ButtonUpgrade, true);
    if (row.ButtonUpgrade) row.ButtonUpgrade->interactable = true;
    SetShown(row.ImageNotUpgradable, false);
}

}  // namespace

void PlayerStatUIController::Awake() {
    GameObject& self = Owner();
    Health = FindRow(self, "RowHealth");
    SpellDmg = FindRow(self, "RowSpellDmg");
    Death = FindRow(self, "RowDeath");
    TextPreviewHealth = FindNamedWidget<Text>(self, "TextPreviewHealth");
    TextPreviewSpellDmg = FindNamedWidget<Text>(self, "TextPreviewSpellDmg");
    ButtonWatchRV = FindNamedWidget<Button>(self, "ButtonWatchRV");
    // This listener is added once, here, while the upgrade buttons get theirs in the draw methods
    // because their action changes with watchRV.
    if (ButtonWatchRV) ButtonWatchRV->onClick.AddListener([this] { WatchRVForFreeUpgrade(); });
}

void PlayerStatUIController::Start() {
    // The flag lives in this component and is not written to the save data, so an unused free
    // level does not carry over to a new visit.
    watchRV = false;
}

void PlayerStatUIController::Update() {
    // The draw methods dereference the manager without a test of their own, so this check has to
    // come before them.
    if (!PlayerStatManager::Instance()) return;
    DrawHealth();
    DrawSpellDmg();
    DrawDeath();
}

// Restarts the pop on the button and the preview; either may be null or lack an ObjectSizer, and
// is then left still.
void PlayerStatUIController::Pulse(Button* button, Text* preview) {
    if (button)
        if (auto* sizer = button->GetComponent<ObjectSizer>()) sizer->ChangeScaleUp();
    if (preview)
        if (auto* sizer = preview->GetComponent<ObjectSizer>()) sizer->ChangeScaleUp();
}

void PlayerStatUIController::DrawHealth() {
    PlayerStatManager& stats = *PlayerStatManager::Instance();
    // Levels are stored from 0 and shown from 1, so a stored level 0 reads "LV.1".
    Write(Health.TextLevel, "LV." + std::to_string(stats.HealthLevel() + 1));
    // The same query serves three texts: (0, 0) for the value now, (1, 0) for the card preview and
    // (0, 1) for the value after the next level.
    Write(Health.TextCurrent, std::to_string(stats.GetHealthValue(0, 0)));
    Write(TextPreviewHealth, std::to_string(stats.GetHealthValue(1, 0)));
    Write(Health.TextAfter, std::to_string(stats.GetHealthValue(0, 1)));
    // The free offer comes before the price check, so the row can be used even when the currencies
    // would not suffice.
    if (watchRV) {
        DrawFree(Health);
        if (Health.ButtonUpgrade)
            Health.ButtonUpgrade->onClick.SetListener([this] { FreeUpgradeHealth(); });
        return;
    }
    bool upgradable = stats.IsHealthUpgradable();
    DrawPaid(Health, upgradable, stats.GetHealthUpgradeCoinPrice(),
             stats.GetHealthUpgradeEnchantPrice());
    // When the level cannot be bought, the earlier listener stays in place, but DrawPaid has
    // already made the button unusable.
    if (upgradable && Health.ButtonUpgrade)
        Health.ButtonUpgrade->onClick.SetListener([this] { UpgradeHealth(); });
}

// Follows the same steps as DrawHealth with the spell damage queries; a change to how the free and
// paid states alternate belongs in both.
void PlayerStatUIController::DrawSpellDmg() {
    PlayerStatManager& stats = *PlayerStatManager::Instance();
    Write(SpellDmg.TextLevel, "LV." + std::to_string(stats.SpellDmgLevel() + 1));
    Write(SpellDmg.TextCurrent, std::to_string(stats.GetSpellDmg(0, 0)));
    Write(TextPreviewSpellDmg, std::to_string(stats.GetSpellDmg(1, 0)));
    Write(SpellDmg.TextAfter, std::to_string(stats.GetSpellDmg(0, 1)));
    if (watchRV) {
        DrawFree(SpellDmg);
        if (SpellDmg.ButtonUpgrade)
            SpellDmg.ButtonUpgrade->onClick.SetListener([this] { FreeUpgradeSpellDmg(); });
        return;
    }
    bool upgradable = stats.IsSpellDmgUpgradable();
    DrawPaid(SpellDmg, upgradable, stats.GetSpellDmgUpgradeCoinPrice(),
             stats.GetSpellDmgUpgradeEnchantPrice());
    if (upgradable && SpellDmg.ButtonUpgrade)
        SpellDmg.ButtonUpgrade->onClick.SetListener([this] { UpgradeSpellDmg(); });
}

void PlayerStatUIController::DrawDeath() {
    PlayerStatManager& stats = *PlayerStatManager::Instance();
    // A stored level of 0 shows "1 / 9" now and "1 / 8" after the upgrade; level 5 shows "1 / 4"
    // and "1 / 3".
    int level = stats.DeathLevel();
    // The number after " / " is how many fate cards are dealt.
    Write(Death.TextCurrent, "1 / " + std::to_string(9 - level));
    // Level 6 is the last one and shows "1 / 3". There is no next level, so the price, the after
    // value and the button are hidden, and the return keeps DrawPaid from showing them again.
    if (level > 5) {
        Write(Death.TextLevel, "LV.MAX");
        SetShownOf(Death.TextGoldPrice, false);
        SetShownOf(Death.TextEnchantPrice, false);
        SetShownOf(Death.TextAfter, false);
        SetShownOf(Death.ButtonUpgrade, false);
        SetShown(Death.ImageNotUpgradable, false);
        return;
    }
    Write(Death.TextLevel, "LV." + std::to_string(level + 1));
    Write(Death.TextAfter, "1 / " + std::to_string(8 - level));
    // The branch for the highest level hides this text and DrawPaid does not touch it, so it must
    // be shown here.
    SetShownOf(Death.TextAfter, true);
    bool upgradable = stats.IsDeathUpgradable();
    // This row has no free form: watchRV is not consulted, and the enchant price is passed as 0.
    DrawPaid(Death, upgradable, stats.GetDeathUpgradePrice(), 0);
    if (upgradable && Death.ButtonUpgrade)
        Death.ButtonUpgrade->onClick.SetListener([this] { UpgradeDeath(); });
}

void PlayerStatUIController::UpgradeHealth() {
    // The pop starts before the level changes; the new numbers appear when the next Update reads
    // the manager.
    Pulse(Health.ButtonUpgrade, TextPreviewHealth);
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->UpgradeHealth();
}

void PlayerStatUIController::UpgradeSpellDmg() {
    Pulse(SpellDmg.ButtonUpgrade, TextPreviewSpellDmg);
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->UpgradeSpellDmg();
}

void PlayerStatUIController::UpgradeDeath() {
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->UpgradeDeath();
}

void PlayerStatUIController::FreeUpgradeHealth() {
    // The free listener can remain on the button after the flag is cleared, until a draw replaces
    // it. This test keeps a second press from giving another free level.
    if (!watchRV) return;
    Pulse(Health.ButtonUpgrade, TextPreviewHealth);
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->FreeUpgradeHealth();
    // One video pays for one level in total, so taking health also ends the offer in the spell
    // damage row.
    watchRV = false;
}

void PlayerStatUIController::FreeUpgradeSpellDmg() {
    if (!watchRV) return;
    Pulse(SpellDmg.ButtonUpgrade, TextPreviewSpellDmg);
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->FreeUpgradeSpellDmg();
    watchRV = false;
}

void PlayerStatUIController::WatchRVForFreeUpgrade() {
    // A free level still waiting to be taken blocks another video, just as the cooldown does.
    if (watchRV || SaveDataManager::Data().RVCoolTime > 0) return;
    World& world = GetWorld();
    // The callback may run after the screen has gone, so it holds the object's id and looks it up
    // again instead of keeping a pointer to this component.
    uint64_t id = Owner().Id();
    ScreenHooks::Get(world).showRewardedVideo(&Owner(), [&world, id] {
        GameObject* self = world.FindById(id);
        // If the screen is gone by then, the free level is dropped and the cooldown is not started
        // either.
        if (!self || self->IsDestroyed()) return;
        if (auto* screen = self->GetComponent<PlayerStatUIController>()) screen->watchRV = true;
        // The cooldown starts when the reward arrives, not when the button is pressed, and is
        // saved at once.
        SaveDataManager::Data().RVCoolTime = SceneController::kRewardCoolTime;
        SaveDataManager::SaveData();
    });
}

}  // namespace gv
