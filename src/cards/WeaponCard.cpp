/*
 * Draws a random weapon as the card awakes, settles then how many levels it is worth, and hands
 * both over when the card is taken. Awake has to come first, because the level label and the
 * pickup read the weapon and count it stored. The pickup then involves two others: the popup
 * controller, which announces the gain, and the weapon manager, which records it.
 */
#include "cards/WeaponCard.h"

#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "presentation/SpriteAnimation.h"
#include "progression/WeaponManager.h"
#include "screens/WeaponGainUIController.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponCard);

// For a weapon not yet equipped, HealthInitial 2, HealthC 0.5 and a balance turn of 3 give 3.5,
// rounded up to 4 levels.
void WeaponCard::Awake() {
    Card::Awake();
    WeaponParticlePosition = Owner().Find("WeaponParticlePosition");
    if (GameObject* circle = Owner().Find("ImageCircle"))
        ImageCircle = circle->GetComponent<Image>();
    WeaponManager* weapons = WeaponManager::Instance();
    weapon = weapons ? weapons->GetRandomWeapon() : nullptr;
    // Without a weapon the level count stays 1, and Interact still makes the move but awards
    // nothing.
    if (!weapon) return;
    value = weapon->Level / 10 + 1;
    std::string book = weapon->GetParticleBookCollection();
    if (!book.empty() && WeaponParticlePosition && GetWorld().GetResources().Has(book))
        if (GameObject* effect =
                GetWorld().GetResources().Instantiate(book, WeaponParticlePosition))
            effect->GetTransform().localPosition = {0, 0, 0};
    // The template's growth constants are already loaded: the level count is fixed here.
    IncreaseWeaponTempValue =
        weapons->IsWeaponEquiped(weapon)
            ? 1
            : kit::CeilInt(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    if (ImageCircle && !weapon->SpriteCircle.empty()) {
        SpriteAnimation::Run(*ImageCircle, weapon->SpriteCircle);
        ImageCircle->Owner().SetActive(true);
    }
}

void WeaponCard::Start() {
    value = 9999999;
    CardMovable = true;
    Behave();
}

void WeaponCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextBotTitle("Lv." + std::to_string(IncreaseWeaponTempValue));
    SetTextTopAttack(Shown(Value()));
}

Action WeaponCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("PaperShown");
        // Weapon and count are copied before MoveInto, so nothing after that call reads the card's
        // own fields.
        Weapon* w = weapon;
        int n = IncreaseWeaponTempValue;
        kit::MoveInto(*this, position);
        WeaponManager* weapons = WeaponManager::Instance();
        if (!w || !weapons) return;
        if (WeaponGainUIController* popups = WeaponGainUIController::Find()) {
            // Asked before EquipWeapon below, which would otherwise make a first gain look like a
            // repeated one.
            if (weapons->IsWeaponEquiped(w))
                popups->ShowCanvasWeaponReGain(w, n);
            else
                popups->ShowCanvasWeaponGain(w, n);
        }
        Log::Debug("Ate:" + std::to_string(n));
        w->TempLevel += n;
        weapons->EquipWeapon(w);
    });
}

}  // namespace gv
