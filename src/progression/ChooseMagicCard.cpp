/*
 * Fills a card with one weapon offer and carries out the pick when its button is clicked. The
 * panel calls Bind, then SetMagic or SetRandomMagic; both end in Show, which stores the weapon,
 * the level count and the level-up flag that Pick later reads. Pointer events and Update run
 * beside this: a long press shows the description and disables the button, so that the release
 * does not count as a click.
 */
#include "progression/ChooseMagicCard.h"

#include "board/StageJournalRecorder.h"

#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SpriteAnimation.h"
#include "progression/Weapon.h"
#include "progression/WeaponManager.h"
#include "screens/WeaponGainUIController.h"

namespace gv {

GV_REGISTER_COMPONENT(ChooseMagicCard);

void ChooseMagicCard::Bind() {
    // The button is assigned last and is never left null, so it doubles as the mark that binding
    // is done; Awake and the panel can both call this.
    if (button) return;
    auto find = [this](const char* name) { return Owner().Find(name); };
    if (GameObject* o = find("TextTitle")) TextTitle = o->GetComponent<Text>();
    if (GameObject* o = find("TextName")) TextName = o->GetComponent<Text>();
    if (GameObject* o = find("TextEffect")) TextEffect = o->GetComponent<Text>();
    // The row's panel holds the one description text the offers share.
    for (GameObject* up = Owner().Parent(); up && !TextDescription; up = up->Parent())
        if (GameObject* o = up->Find("TextDescription")) TextDescription = o->GetComponent<Text>();
    if (GameObject* o = find("ImageCircle")) ImageCircle = o->GetComponent<Image>();
    WeaponParticlePosition = find("WeaponParticlePosition");
    if (!WeaponParticlePosition) WeaponParticlePosition = &Owner();
    button = GetComponent<Button>();
    if (!button) button = &Owner().AddComponent<Button>();
}

void ChooseMagicCard::SetMagic(Weapon* offered) {
    Show(offered, 1, true);
}

// With value 3, a weapon not yet carried is offered as "LV.3" and Pick adds 3 levels; a carried
// one shows "LV.UP" and gains 1, whatever the value.
void ChooseMagicCard::SetRandomMagic(Weapon* offered, int value) {
    WeaponManager* weapons = WeaponManager::Instance();
    bool carried = weapons && weapons->IsWeaponEquiped(offered);
    Show(offered, carried ? 1 : value, carried);
}

void ChooseMagicCard::Show(Weapon* offered, int levels, bool isLevelUp) {
    weapon = offered;
    levelUp = isLevelUp;
    IncreaseWeaponTempValue = levels;
    if (TextTitle) TextTitle->text = isLevelUp ? "LV.UP" : "LV." + std::to_string(levels);
    if (TextName) TextName->text = offered ? offered->ItemMidName : "";
    if (TextEffect) TextEffect->text = offered ? offered->MagicInfoLong : "";
    if (TextDescription) TextDescription->text.clear();
    // Adds to the listeners instead of replacing them, because the manager's Init has just set its
    // own Close on this button. Filling a card twice without that reset would make one click run
    // Pick twice.
    if (button) button->onClick.AddListener([this] { Pick(); });
    // Removes the effect of the previous offer, so that effects do not pile up when the card is
    // filled again.
    if (WeaponParticlePosition)
        for (GameObject* child : WeaponParticlePosition->Children()) GetWorld().Destroy(child);
    if (offered) {
        std::string book = offered->GetParticleBookCollection();
        Resources& resources = GetWorld().GetResources();
        if (!book.empty() && resources.Has(book))
            if (GameObject* effect = resources.Instantiate(book, WeaponParticlePosition))
                effect->GetTransform().localPosition = {0, 0, 0};
        if (ImageCircle && !offered->SpriteCircle.empty()) {
            SpriteAnimation::Run(*ImageCircle, offered->SpriteCircle);
            ImageCircle->Owner().SetActive(true);
        }
    }
}

void ChooseMagicCard::OnPointerDown(const PointerEvent&) {
    held = true;
    heldFor = 0;
}

void ChooseMagicCard::OnPointerUp(const PointerEvent&) {
    held = false;
}

void ChooseMagicCard::Update() {
    if (held) {
        // Unscaled time keeps the hold at one real second even if the game clock is slowed or
        // stopped. With frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so the third update shows the
        // text; described then keeps it from being written again during the same hold.
        heldFor += GetWorld().GetTime().unscaledDeltaTime;
        if (!described && heldFor >= kHoldSeconds && weapon) {
            described = true;
            if (TextDescription) TextDescription->text = weapon->ItemName + ": " + weapon->ItemEffect;
            // The release that ends this hold must not pick.
            if (button) button->interactable = false;
        }
    } else if (described) {
        // The release (and its click) came in this frame's input, before this update.
        described = false;
        if (button) button->interactable = true;
    }
}

void ChooseMagicCard::Pick() {
    // The offer's place among the choice's buttons, which a replay presses again.
    if (GameObject* panel = GetWorld().Find("CanvasChooseMagic")) {
        // The panel can still be searched here, since Close only starts the closing and the canvas
        // stays active for another half second.
        std::vector<Button*> offers = panel->GetComponentsInChildren<Button>(false);
        for (size_t i = 0; i < offers.size(); ++i)
            if (offers[i] == button) StageJournalRecorder::Input({{"magic", i}});
    }
    kit::Sfx("PaperShown");
    WeaponManager* weapons = WeaponManager::Instance();
    // The popup opens before TempLevel is raised, so the gain is handed to it as a separate
    // argument.
    if (WeaponGainUIController* popups = WeaponGainUIController::Find(); popups && weapon) {
        if (levelUp)
            popups->ShowCanvasWeaponReGain(weapon, IncreaseWeaponTempValue);
        else
            popups->ShowCanvasWeaponGain(weapon, IncreaseWeaponTempValue);
    }
    // Without a weapon manager the level does not rise either, so a weapon never gains levels
    // without being equipped. EquipWeapon is called for level-ups as well as for new weapons.
    if (weapon && weapons) {
        weapon->TempLevel += IncreaseWeaponTempValue;
        weapons->EquipWeapon(weapon);
    }
    if (WeaponParticlePosition)
        for (GameObject* child : WeaponParticlePosition->Children()) GetWorld().Destroy(child);
}

}  // namespace gv
