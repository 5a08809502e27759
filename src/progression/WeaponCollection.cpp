/*
 * Binds a strip entry to its label, images and button, creating whichever are absent, then loops
 * the circle image through its frames by elapsed time. With fewer than two frames Update does
 * nothing.
 */
#include "progression/WeaponCollection.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponCollection);

namespace {

template <class T>
T* ChildComponent(GameObject& owner, const char* name) {
    GameObject* child = owner.Find(name);
    if (!child) child = &owner.GetWorld().CreateObject(name, &owner);
    if (T* found = child->GetComponent<T>()) return found;
    return &child->AddComponent<T>();
}

}  // namespace

void WeaponCollection::Awake() {
    GameObject& owner = Owner();
    // References that are already set are kept; only null ones are looked up or created.
    if (!TextLevel) TextLevel = ChildComponent<Text>(owner, "TextLevel");
    if (!ImageIcon) ImageIcon = ChildComponent<Image>(owner, "ImageIcon");
    if (!SpriteAnimation_) SpriteAnimation_ = ChildComponent<Image>(owner, "SpriteAnimation");
    if (!Button_) Button_ = GetComponent<Button>();
    if (!Button_) Button_ = &owner.AddComponent<Button>();
}

void WeaponCollection::SetCircleFrames(std::vector<std::string> frames) {
    circleFrames = std::move(frames);
    // Restarting the clock makes the new sequence begin at its first frame. An empty list leaves
    // the current picture in place.
    circleTime = 0;
    if (SpriteAnimation_ && !circleFrames.empty()) SpriteAnimation_->sprite = circleFrames[0];
}

void WeaponCollection::Update() {
    if (circleFrames.size() < 2 || !SpriteAnimation_) return;
    circleTime += GetWorld().GetTime().deltaTime;
    // At 12 frames per second, 0.5 seconds gives step 6, which is frame 2 of a four-frame circle.
    auto frame = static_cast<size_t>(circleTime * kCircleFramesPerSecond) % circleFrames.size();
    SpriteAnimation_->sprite = circleFrames[frame];
}

}  // namespace gv
