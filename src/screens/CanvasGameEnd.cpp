/*
 * Collects the panel's texts, buttons and pictures by name in Awake and keeps null for those it
 * does not find. The later methods therefore test each pointer, which lets panels with different
 * parts share this class.
 */
#include "screens/CanvasGameEnd.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "screens/CanvasPopup.h"

namespace gv {

GV_REGISTER_COMPONENT(CanvasGameEnd);
GV_REGISTER_COMPONENT(CanvasNoRV);

namespace {

// Depth-first search that does not test root itself. A match deep inside the first child wins over
// the second child, so names should be unique below a panel.
GameObject* FindBelow(GameObject& root, const std::string& name) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Gives null both when no object has the name and when the first one found lacks a T; it does not
// go on to a later namesake.
template <class T>
T* Named(GameObject& root, const char* name) {
    GameObject* o = FindBelow(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

bool CanvasGameEnd::Shown(const CanvasGameEnd* panel) {
    if (!panel) return false;
    // The popup can hide its panel while this object stays active, so the popup's panel decides
    // when there is one. A popup without a panel counts as not shown.
    auto* popup = panel->GetComponent<CanvasPopup>();
    const GameObject* shown = popup ? popup->TargetPanel : &panel->Owner();
    return shown && shown->ActiveInHierarchy();
}

void CanvasGameEnd::Load(const Fields& f) {
    f.Read("IsPlaySoundStamp", IsPlaySoundStamp);
    f.Read("IsPlaySoundPenWrite", IsPlaySoundPenWrite);
    f.Read("IsPlaySoundResultElementCarve", IsPlaySoundResultElementCarve);
}

void CanvasGameEnd::Awake() {
    GameObject& root = Owner();
    TextTurnCount = Named<Text>(root, "TextTurnCount");
    TextKill = Named<Text>(root, "TextKill");
    TextReward = Named<Text>(root, "TextReward");
    TextReward2 = Named<Text>(root, "TextReward2");
    TextReward3 = Named<Text>(root, "TextReward3");
    TextRVRewardEffect = Named<Text>(root, "TextRVRewardEffect");
    TextButton = Named<Text>(root, "TextButton");
    LabelGetFree = Named<Text>(root, "LabelGetFree");
    ButtonWatchRV = Named<Button>(root, "ButtonWatchRV");
    ButtonNext = Named<Button>(root, "ButtonNext");
    ImageHome = Named<Image>(root, "ImageHome");
    video = Named<Image>(root, "video");
    coin = Named<Image>(root, "coin");
    // Registered by name because the panel's animation calls them that way; the strings must match
    // the names used there.
    RegisterMethod("PlaySoundStamp", [this] { PlaySoundStamp(); });
    RegisterMethod("PlaySoundPenWrite", [this] { PlaySoundPenWrite(); });
    RegisterMethod("PlaySoundResultElementCarve", [this] { PlaySoundResultElementCarve(); });
}

void CanvasGameEnd::PlaySoundStamp() {
    // The flag is false by default, so a panel makes this sound only when its data turns it on.
    if (IsPlaySoundStamp && SoundManager::Instance()) SoundManager::Instance()->PlaySoundStamp();
}

void CanvasGameEnd::PlaySoundPenWrite() {
    if (IsPlaySoundPenWrite && SoundManager::Instance()) SoundManager::Instance()->PlaySoundPenWrite();
}

void CanvasGameEnd::PlaySoundResultElementCarve() {
    if (IsPlaySoundResultElementCarve && SoundManager::Instance())
        SoundManager::Instance()->PlaySoundResultElementCarve();
}

// Home picture and button text exclude each other; DisableExitImage is the exact reverse.
void CanvasGameEnd::EnableExitImage() {
    if (ImageHome) ImageHome->Owner().SetActive(true);
    if (TextButton) TextButton->Owner().SetActive(false);
}

void CanvasGameEnd::DisableExitImage() {
    if (ImageHome) ImageHome->Owner().SetActive(false);
    if (TextButton) TextButton->Owner().SetActive(true);
}

void CanvasGameEnd::SetWatchRVButtoonDisabled() {
    for (Text* text : {TextRVRewardEffect, LabelGetFree, TextReward2})
        if (text) text->color = kDisabledContent;
    for (Image* image : {video, coin})
        if (image) image->color = kDisabledContent;
    if (ButtonWatchRV) {
        if (auto* picture = ButtonWatchRV->GetComponent<Image>()) picture->color = kDisabledButton;
        // The grey colours only change the look; this is what makes the button stop taking clicks.
        // Nothing here turns it back on.
        ButtonWatchRV->interactable = false;
    }
}

void CanvasNoRV::Awake() { GetWorld().DontDestroyOnLoad(&Owner()); }

void CanvasNoRV::EnableCanvas() {
    // Switches the Canvas component and not the object, which stays active while the notice is
    // hidden.
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(true);
}

void CanvasNoRV::DisableCanvas() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
}

}  // namespace gv
