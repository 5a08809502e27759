#include "engine/ui/BackKeyButton.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/BackKeyHold.h"
#include "engine/ui/Button.h"

namespace gv {

GV_REGISTER_COMPONENT(BackKeyButton);

namespace {

// Only a close button the player could press counts: shown (not shrunk to nothing, as a
// promotion waiting for its pictures is) and interactable.
bool Usable(const BackKeyButton* b) {
    auto* button = b->GetComponent<Button>();
    Vector3 scale = b->Owner().WorldScale();
    return button && button->interactable && scale.x != 0 && scale.y != 0;
}

std::vector<BackKeyButton*> Open(World& world) {
    std::vector<BackKeyButton*> open = world.FindObjectsOfType<BackKeyButton>();
    std::erase_if(open, [](BackKeyButton* b) { return !Usable(b); });
    return open;
}

bool BackKeyWentDown(World& world) {
    Input& input = world.GetInput();
    return input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back) ||
           input.GetKeyDown(Key::Backspace);
}

}  // namespace

void BackKeyButton::Update() {
    World& world = GetWorld();
    if (!BackKeyWentDown(world)) return;
    // A question that must be answered lies over every screen: its key, not this button's.
    if (BackKeyHold::HoldsBackKey(world)) return;
    std::vector<BackKeyButton*> open = Open(world);
    if (open.empty() || open.back() != this) return;
    world.Service<Taken>().frame = world.GetTime().frameCount;
    if (auto* button = GetComponent<Button>()) button->Click();
}

bool BackKeyButton::OwnsBackKey(World& world) {
    if (world.Service<Taken>().frame == world.GetTime().frameCount) return true;
    return BackKeyHold::HoldsBackKey(world) || !Open(world).empty();
}

}  // namespace gv
