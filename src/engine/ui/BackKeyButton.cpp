#include "engine/ui/BackKeyButton.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace gv {

GV_REGISTER_COMPONENT(BackKeyButton);

namespace {

bool BackKeyWentDown(World& world) {
    Input& input = world.GetInput();
    return input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back) ||
           input.GetKeyDown(Key::Backspace);
}

}  // namespace

void BackKeyButton::Update() {
    World& world = GetWorld();
    if (!BackKeyWentDown(world)) return;
    std::vector<BackKeyButton*> open = world.FindObjectsOfType<BackKeyButton>();
    if (open.empty() || open.back() != this) return;
    world.Service<Taken>().frame = world.GetTime().frameCount;
    if (auto* button = GetComponent<Button>()) button->Click();
}

bool BackKeyButton::OwnsBackKey(World& world) {
    if (world.Service<Taken>().frame == world.GetTime().frameCount) return true;
    return !world.FindObjectsOfType<BackKeyButton>().empty();
}

}  // namespace gv
