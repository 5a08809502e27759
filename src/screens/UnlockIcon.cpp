/*
 * Turns flags of the save data into a badge and clears them again once the news is seen. Load
 * reads which kinds of news the badge stands for, Update asks ShouldShow each frame, and the reset
 * methods write the flag back and save at once, so the badge goes out on the next Update.
 */
#include "screens/UnlockIcon.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "persistence/SaveDataManager.h"

namespace gv {

GV_REGISTER_COMPONENT(UnlockIcon);

void UnlockIcon::Load(const Fields& fields) {
    fields.Read("IsWeaponUnlockIcon", IsWeaponUnlockIcon);
    fields.Read("IsRobeUnlockIcon", IsRobeUnlockIcon);
    fields.Read("IsInfinityStageUnlockIcon", IsInfinityStageUnlockIcon);
}

void UnlockIcon::Awake() {
    image = GetComponent<Image>();
    // Registered by name, so that a reset can be called without a pointer to this class.
    RegisterMethod("ResetWeaponIcon", [this] { ResetWeaponIcon(); });
    RegisterMethod("ResetRobeIcon", [this] { ResetRobeIcon(); });
    RegisterMethod("ResetInfinityIcon", [this] { ResetInfinityIcon(); });
}

bool UnlockIcon::ShouldShow() const {
    const SaveData& data = SaveDataManager::Data();
    if (IsWeaponUnlockIcon && IsRobeUnlockIcon) return data.HasUnlockWeapon || data.HasUnlockRobe;
    if (IsWeaponUnlockIcon) return data.HasUnlockWeapon;
    if (IsRobeUnlockIcon) return data.HasUnlockRobe;
    // Reached only with the weapon and robe switches off: either of them decides the result first.
    if (IsInfinityStageUnlockIcon) return data.HasInfinityStageUnlock;
    return false;
}

void UnlockIcon::Update() {
    // The picture is hidden rather than the object, so the badge keeps checking every frame.
    if (image) image->SetEnabled(ShouldShow());
}

void UnlockIcon::ResetWeaponIcon() {
    SaveDataManager::Data().HasUnlockWeapon = false;
    SaveDataManager::SaveData();
}

void UnlockIcon::ResetRobeIcon() {
    SaveDataManager::Data().HasUnlockRobe = false;
    SaveDataManager::SaveData();
}

void UnlockIcon::ResetInfinityIcon() {
    SaveDataManager::Data().HasInfinityStageUnlock = false;
    SaveDataManager::SaveData();
}

}  // namespace gv
