/*
 * Fills and opens the popups for gained and described staffs. Awake finds both popups and connects
 * them to the rules, the weapon manager and the stage journal. The gain, level-up and description
 * methods then share one path: clear old effects from both popups, stop on a null weapon, Fill the
 * common widgets, write the level texts, Open. OnDestroy takes back the two hooks that capture
 * this object.
 */
#include "screens/WeaponGainUIController.h"

#include "board/RulesHooks.h"
#include "board/StageJournalRecorder.h"
#include "engine/ComponentFactory.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SpriteAnimation.h"
#include "progression/ChooseMagicManager.h"
#include "progression/Weapon.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasPopup.h"
#include "screens/MenuArt.h"
#include "screens/PopEffect.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponGainUIController);

namespace {

// Collects the widgets of one popup by name. A missing root gives a Popup of null pointers, which
// Fill and Open pass over, so a scene may leave a popup out. ImageCircle is looked up twice
// because the same object carries both the picture and its animation.
WeaponGainUIController::Popup FindPopup(GameObject& self, const char* name) {
    WeaponGainUIController::Popup popup;
    GameObject* root = FindNamed(self, name);
    if (!root) return popup;
    popup.canvas = root->GetComponent<CanvasPopup>();
    popup.TextName = FindNamedWidget<Text>(*root, "TextName");
    popup.ImageCircle = FindNamedWidget<Image>(*root, "ImageCircle");
    popup.CircleAnimation = FindNamedWidget<SpriteAnimation>(*root, "ImageCircle");
    popup.EffectParent = FindNamed(*root, "EffectParent");
    popup.TextLevel = FindNamedWidget<Text>(*root, "TextLevel");
    popup.TextLevelBefore = FindNamedWidget<Text>(*root, "TextLevelBefore");
    popup.TextLevelAfter = FindNamedWidget<Text>(*root, "TextLevelAfter");
    popup.TextDescription = FindNamedWidget<Text>(*root, "TextDescription");
    popup.Banner = FindNamedWidget<ObjectSizer>(*root, "ImageBanner");
    return popup;
}

std::string Level(int level) {
    return "LV." + std::to_string(level);
}

// The object must be active before the animation is started on it. The banner is set on every
// opening, because the gain popup is shared: a description has to hide the ribbon that an earlier
// gain left visible.
void Open(WeaponGainUIController::Popup& popup, bool banner = false) {
    if (!popup.canvas) return;
    // A popup that has never been shown wakes when its object first becomes active.
    popup.canvas->Owner().SetActive(true);
    popup.canvas->PlayEnableAnimation();
    if (popup.Banner) {
        popup.Banner->Owner().SetActive(banner);
        if (banner) popup.Banner->ChangeScaleUp();
    }
}

}  // namespace

WeaponGainUIController* WeaponGainUIController::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<WeaponGainUIController>(true) : nullptr;
}

void WeaponGainUIController::Awake() {
    CanvasWeaponGain = FindPopup(Owner(), "CanvasWeaponGain");
    CanvasWeaponReGain = FindPopup(Owner(), "CanvasWeaponReGain");
    // Closing a staff's popup is the player's: it goes into the stage's journal, so a stage
    // rebuilt from it (or watched again) closes the popup where the player did, and the guided
    // stage moves on past it instead of showing it again.
    for (const char* name : {"CanvasWeaponGain", "CanvasWeaponReGain"})
        if (GameObject* root = FindNamed(Owner(), name))
            if (Button* close = FindNamedWidget<Button>(*root, "ButtonClose"))
                close->onClick.AddListener([name] {
                    // The captured name points to a string literal, so it stays valid long after
                    // the loop has ended.
                    StageJournalRecorder::Input({{"closed", name}});
                });
    RulesHooks& rules = GetWorld().Service<RulesHooks>();
    rules.offCanvasWeapon = [this] { OffCanvasWeapon(); };
    if (WeaponManager* weapons = WeaponManager::Instance())
        descListener = weapons->WeaponDescRequested.AddListener(
            [this](Weapon* w) { ShowCanvasWeaponDesc(w); });
}

void WeaponGainUIController::OnDestroy() {
    // Neither hook may outlive the popups it points into.
    RulesHooks& rules = GetWorld().Service<RulesHooks>();
    rules.offCanvasWeapon = nullptr;
    if (WeaponManager* weapons = WeaponManager::Instance())
        weapons->WeaponDescRequested.RemoveListener(descListener);
}

// Empties both popups, not just the one about to open, so no effect of an earlier staff stays
// behind in the other.
void WeaponGainUIController::ClearEffects() {
    for (Popup* popup : {&CanvasWeaponGain, &CanvasWeaponReGain}) {
        if (!popup->EffectParent) continue;
        // Works on a copy of the child list, so that destroying children cannot disturb the loop.
        std::vector<GameObject*> old = popup->EffectParent->Children();
        for (GameObject* child : old) {
            // Hiding first takes the effect off the screen at once, whenever the destruction is
            // carried out.
            child->SetActive(false);
            GetWorld().Destroy(child);
        }
    }
}

// Writes what the popups have in common; the level texts differ and are left to the callers.
// Effects are added, not replaced, so ClearEffects has to run before this.
void WeaponGainUIController::Fill(Popup& popup, Weapon& weapon) {
    if (popup.TextName) popup.TextName->text = weapon.MagicInfoShort;
    // WeaponCircles must give at least one picture here, as front() needs a non-empty list.
    if (popup.ImageCircle) popup.ImageCircle->sprite = WeaponCircles(weapon).front();
    if (popup.CircleAnimation) popup.CircleAnimation->sprites = WeaponCircles(weapon);
    if (popup.TextDescription) popup.TextDescription->text = weapon.MagicInfoLong;
    Resources& resources = GetWorld().GetResources();
    // Effects without authored art are skipped quietly.
    if (popup.EffectParent && !weapon.ParticleOnGain.empty() &&
        resources.Has(weapon.ParticleOnGain))
        if (GameObject* effect = resources.Instantiate(weapon.ParticleOnGain, popup.EffectParent)) {
            Transform& t = effect->GetTransform();
            t.localPosition = {0, 0, 0};
            // Makes the scale uniform from its y value: an authored scale of (2, 3, 4) becomes (3,
            // 3, 3).
            t.localScale = {t.localScale.y, t.localScale.y, t.localScale.y};
        }
}

void WeaponGainUIController::ShowCanvasWeaponGain(Weapon* weapon, int IncreaseWeaponTempValue) {
    ClearEffects();
    if (!weapon) return;
    Fill(CanvasWeaponGain, *weapon);
    if (CanvasWeaponGain.TextLevel)
        CanvasWeaponGain.TextLevel->text = Level(IncreaseWeaponTempValue + weapon->TempLevel);
    Open(CanvasWeaponGain, true);
}

void WeaponGainUIController::ShowCanvasWeaponReGain(Weapon* weapon, int IncreaseWeaponTempValue) {
    ClearEffects();
    if (!weapon) return;
    Fill(CanvasWeaponReGain, *weapon);
    if (CanvasWeaponReGain.TextLevelBefore)
        CanvasWeaponReGain.TextLevelBefore->text = Level(weapon->TempLevel);
    if (CanvasWeaponReGain.TextLevelAfter)
        CanvasWeaponReGain.TextLevelAfter->text =
            Level(IncreaseWeaponTempValue + weapon->TempLevel);
    Open(CanvasWeaponReGain);
}

// Borrows the gain popup, so a description replaces the text of a gain announcement still on
// screen.
void WeaponGainUIController::ShowCanvasWeaponDesc(Weapon* weapon) {
    ClearEffects();
    if (!weapon) return;
    Fill(CanvasWeaponGain, *weapon);
    if (CanvasWeaponGain.TextLevel) CanvasWeaponGain.TextLevel->text = Level(weapon->TempLevel);
    Open(CanvasWeaponGain);
}

// Uses neither popup: the choice has its own manager, and without one the call does nothing.
void WeaponGainUIController::ShowCanvasWeaponSelect(int IncreaseWeaponTempValue) {
    if (ChooseMagicManager* choice = ChooseMagicManager::Instance())
        choice->ShowCanvas(IncreaseWeaponTempValue);
}

void WeaponGainUIController::OffCanvasWeapon() {
    // A popup that has not woken yet was never opened, so there is nothing to close.
    for (Popup* popup : {&CanvasWeaponGain, &CanvasWeaponReGain})
        if (popup->canvas && popup->canvas->IsAwake()) popup->canvas->PlayDisableAnimation();
}

}  // namespace gv
