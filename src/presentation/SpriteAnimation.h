#pragma once
// SpriteAnimation: a looping frame animation of the picture on its own object. The frames run
// back and forth (with 4 pictures: 1, 2, 3, 2, 1, 0, 1, ...); one picture or none never changes.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

class Image;

class SpriteAnimation : public Component {
  public:
    std::vector<std::string> sprites;
    float timeToNextAnimate = 0.1f;
    float animateTime = 0;
    int animateIndex = 0;
    int animationDirection = 1;
    Image* image = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;
    void EnableSprite();
    void DisableSprite();

    // Shows frames on image and loops them, adding the animation to the image's object when it
    // has none; the first frame stays up when there is only one.
    static void Run(Image& image, const std::vector<std::string>& frames);
};

}  // namespace gv
