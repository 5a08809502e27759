#pragma once
// WeaponCollection: one entry of the in-game book strip, showing a collected special weapon:
// its effect strength, its effect icon and its animated magic circle. Tapping it plays the
// paper sound and asks for the weapon's description popup.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

class Button;
class Image;
class Text;

class WeaponCollection : public Component {
public:
    std::string WeaponName;
    Text* TextLevel = nullptr;
    Image* ImageIcon = nullptr;
    Image* SpriteAnimation_ = nullptr;
    Button* Button_ = nullptr;
    GameObject* Particle = nullptr;

    // Finds (or adds) the children "TextLevel", "ImageIcon", "SpriteAnimation" and the button.
    void Awake() override;
    // Steps the magic circle through its frames.
    void Update() override;
    void SetCircleFrames(std::vector<std::string> frames);

    static constexpr float kCircleFramesPerSecond = 12;

private:
    std::vector<std::string> circleFrames;
    float circleTime = 0;
};

}  // namespace gv
