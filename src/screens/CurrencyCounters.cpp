/*
 * Writes currency amounts into texts and ties the sound switches to the sound manager. A counter
 * takes its number from the save data or, with IsShowTempValue, from TempValue, which for gold and
 * enchant reads the balance manager's dungeon amounts.
 */
#include "screens/CurrencyCounters.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"

namespace gv {

GV_REGISTER_COMPONENT(UIGold);
GV_REGISTER_COMPONENT(UIJewel);
GV_REGISTER_COMPONENT(UIEnchant);
GV_REGISTER_COMPONENT(OptionController);

void CurrencyCounter::Load(const Fields& fields) {
    fields.Read("IsManualRefresh", IsManualRefresh);
    fields.Read("IsShowTempValue", IsShowTempValue);
}

void CurrencyCounter::Awake() {
    text = GetComponent<Text>();
    // The text may sit on this object or below it; with neither, Refresh does nothing.
    if (!text) text = Owner().GetComponentInChildren<Text>(true);
}

void CurrencyCounter::Update() {
    // A manual counter keeps its old number until someone calls Refresh, for example through
    // RefreshCounters.
    if (!IsManualRefresh) Refresh();
}

void CurrencyCounter::Refresh() {
    if (text) text->text = std::to_string(IsShowTempValue ? TempValue() : SavedValue());
}

int UIGold::SavedValue() const { return SaveDataManager::Data().Gold; }
int UIGold::TempValue() const {
    BalanceManager* balance = BalanceManager::Instance();
    // Shows 0 when no balance manager exists.
    return balance ? balance->DungeonGold : 0;
}
int UIJewel::SavedValue() const { return SaveDataManager::Data().Cash; }
int UIEnchant::SavedValue() const { return SaveDataManager::Data().Enchant; }
int UIEnchant::TempValue() const {
    BalanceManager* balance = BalanceManager::Instance();
    return balance ? balance->DungeonEnchant : 0;
}

void RefreshCounters(World& world) {
    // Ignores IsManualRefresh, so manual counters are brought up to date here as well.
    for (CurrencyCounter* counter : world.FindObjectsOfType<CurrencyCounter>()) counter->Refresh();
}

namespace {

// The toggle of that name anywhere below root (the settings screen keeps each in its row).
Toggle* NamedToggle(GameObject& root, const std::string& name) {
    for (Toggle* toggle : root.GetComponentsInChildren<Toggle>(true))
        if (toggle->Owner().Name() == name) return toggle;
    return nullptr;
}

}  // namespace

void OptionController::Awake() {
    // Toggles assigned beforehand are kept; the search by name only fills the gaps.
    if (!ToggleBGM) ToggleBGM = NamedToggle(Owner(), "ToggleBGM");
    if (!ToggleSE) ToggleSE = NamedToggle(Owner(), "ToggleSE");
    // The switches show what the sound manager holds, which came from the sound file.
    if (SoundManager* sound = SoundManager::Instance()) {
        // Set without notifying, and before the listeners below are added, so that showing the
        // stored state does not count as a change by the player.
        if (ToggleBGM) ToggleBGM->SetIsOnWithoutNotify(sound->IsBGMOn());
        if (ToggleSE) ToggleSE->SetIsOnWithoutNotify(sound->IsSoundOn());
    }
    // The event's bool is ignored and the setter reads IsOn instead, so the toggle must already
    // hold its new state when the event fires.
    if (ToggleBGM) ToggleBGM->onValueChanged.AddListener([this](bool) { SetBGMOption(*ToggleBGM); });
    if (ToggleSE) ToggleSE->onValueChanged.AddListener([this](bool) { SetSE(*ToggleSE); });
}

void OptionController::SetBGMOption(const Toggle& toggle) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetIsBGMOn(toggle.IsOn());
}

void OptionController::SetSE(const Toggle& toggle) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetIsSoundOn(toggle.IsOn());
}

}  // namespace gv
