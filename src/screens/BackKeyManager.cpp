#include "screens/BackKeyManager.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/BackKeyButton.h"
#include "engine/ui/Button.h"

namespace gv {

GV_REGISTER_COMPONENT(BackKeyManager);
GV_REGISTER_COMPONENT(BackButtonListener);

int BackKeyPressesThisFrame(World& world) {
    Input& input = world.GetInput();
    int presses = 0;
    if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back)) ++presses;
    if (input.GetKeyDown(Key::Backspace)) ++presses;
    return presses;
}

BackKeyManager* BackKeyManager::Instance() { return InstanceOf<BackKeyManager>(); }

void BackKeyManager::Awake() { ClaimSingleInstance(this, true); }

// Checks after every Update of the frame, so that a listener that took the press has already
// interrupted it (the manager outlives scenes and so updates before their objects).
void BackKeyManager::LateUpdate() {
    // Looked at only on a press: finding the open screens walks the whole tree.
    int presses = BackKeyPressesThisFrame(GetWorld());
    if (presses == 0) return;
    // A screen over everything (an advert, a promotion) answers the key itself.
    if (BackKeyButton::OwnsBackKey(GetWorld())) return;
    for (int i = 0; i < presses; ++i) Check();
}

void BackKeyManager::Check() {
    Log::Debug(std::string("Interrupt:") + (isInterrupted ? "True" : "False"));
    if (isInterrupted) {
        isInterrupted = false;
        return;
    }
    BackKeyPressed();
}

void BackKeyManager::Interrupt() {
    Log::Debug("Interrupt");
    isInterrupted = true;
}

void BackKeyManager::BackKeyPressed() {
    GameObject* quit = CanvasQuit ? CanvasQuit : nullptr;
    if (!quit) {
        // The dialog belongs to the scene: look it up there, also when it starts hidden.
        for (GameObject* root : GetWorld().Roots()) {
            if (root->Name() == "CanvasQuit") quit = root;
            else if (GameObject* found = root->Find("CanvasQuit")) quit = found;
            if (quit) break;
        }
    }
    if (quit) quit->SetActive(!quit->ActiveSelf());
}

void BackButtonListener::Load(const Fields& fields) { fields.Read("index", index); }

void BackButtonListener::Update() {
    // Looked at only on a press: finding the listeners walks the whole tree.
    int presses = BackKeyPressesThisFrame(GetWorld());
    if (presses == 0) return;
    // One listener speaks for the scene: the first one in creation order.
    auto listeners = GetWorld().FindObjectsOfType<BackButtonListener>();
    if (listeners.empty() || listeners.front() != this) return;
    if (BackKeyButton::OwnsBackKey(GetWorld())) return;
    for (int i = 0; i < presses; ++i) BackKeyPressed();
}

void BackButtonListener::BackKeyPressed() {
    for (BackButtonListener* listener : GetWorld().FindObjectsOfType<BackButtonListener>()) {
        if (listener->index < 0) continue;
        if (auto* button = listener->GetComponent<Button>()) button->onClick.Invoke();
    }
    if (BackKeyManager* manager = BackKeyManager::Instance()) manager->Interrupt();
}

}  // namespace gv
