/*
 * Opens and closes a panel through methods registered by name, either at once or by way of the
 * animator's "Increase" flag. Opening activates the panel before raising the flag; the animated
 * close only lowers the flag and leaves the panel active until DisableCanvas is called.
 */
#include "screens/CanvasPopup.h"

#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "screens/ScreenHooks.h"

namespace gv {

GV_REGISTER_COMPONENT(CanvasPopup);

void CanvasPopup::Load(const Fields& fields) { fields.Read("TargetPanel", targetPanelPath); }

void CanvasPopup::Awake() {
    animator = GetComponent<Animator>();
    // A panel assigned before Awake wins over the path. The methods below test the pointer, so a
    // popup left without a panel does nothing.
    if (!TargetPanel) TargetPanel = targetPanelPath.empty() ? &Owner() : Owner().Find(targetPanelPath);
    // The panel's animations end by hiding it.
    RegisterMethod("EnableCanvas", [this] { EnableCanvas(); });
    RegisterMethod("DisableCanvas", [this] { DisableCanvas(); });
    RegisterMethod("PlayEnableAnimation", [this] { PlayEnableAnimation(); });
    RegisterMethod("PlayDisableAnimation", [this] { PlayDisableAnimation(); });
}

void CanvasPopup::EnableCanvas() {
    if (TargetPanel) TargetPanel->SetActive(true);
}

void CanvasPopup::DisableCanvas() {
    if (TargetPanel) TargetPanel->SetActive(false);
}

bool CanvasPopup::AnyOpen(const World& world) {
    for (const CanvasPopup* popup : world.FindObjectsOfType<CanvasPopup>(true))
        if (popup->TargetPanel && popup->TargetPanel->ActiveInHierarchy()) return true;
    return false;
}

void CanvasPopup::PlayEnableAnimation() {
    EnableCanvas();
    if (animator) animator->SetBool("Increase", true);
}

void CanvasPopup::PlayDisableAnimation() {
    // During the tutorial the weapon popup reports step 4 as its closing begins, before the flag
    // is lowered, not when the panel has gone.
    if (!SaveDataManager::Data().IsClearTutorial && Owner().Name() == "CanvasWeaponGain")
        ScreenHooks::Get(GetWorld()).tutorialNextStep(4);
    if (animator) animator->SetBool("Increase", false);
}

}  // namespace gv
