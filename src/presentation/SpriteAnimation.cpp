/*
 * Steps an Image through a list of sprites on a timer. Update adds up frame time and, at each full
 * interval, moves a signed index whose absolute value picks the sprite. Run sets this up on an
 * image's object, reusing an animation already there, and starts the cycle over only when the
 * frames differ.
 */
#include "presentation/SpriteAnimation.h"

#include <cstdlib>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace gv {

GV_REGISTER_COMPONENT(SpriteAnimation);

void SpriteAnimation::Load(const Fields& f) {
    f.Read("sprites", sprites);
    f.Read("timeToNextAnimate", timeToNextAnimate);
}

void SpriteAnimation::Awake() {
    if (!image) image = GetComponent<Image>();
}

void SpriteAnimation::Update() {
    if (sprites.size() < 2) return;
    animateTime += GetWorld().GetTime().deltaTime;
    if (animateTime < timeToNextAnimate) return;
    animateTime = 0;
    // The index swings between -(n-1) and n-1, turning at both ends. With 3 sprites it goes 0, 1,
    // 2, 1, 0, -1, -2, -1, which shows 0, 1, 2, 1, 0, 1, 2, 1.
    if (std::abs(animateIndex) >= static_cast<int>(sprites.size()) - 1)
        animationDirection = -animationDirection;
    animateIndex += animationDirection;
    if (image) image->sprite = sprites[static_cast<size_t>(std::abs(animateIndex))];
}

void SpriteAnimation::Run(Image& image, const std::vector<std::string>& frames) {
    if (!frames.empty()) image.sprite = frames.front();
    SpriteAnimation* animation = image.Owner().GetComponent<SpriteAnimation>();
    if (!animation) animation = &image.Owner().AddComponent<SpriteAnimation>();
    animation->image = &image;
    // The same frames again keep the running index and timer.
    if (animation->sprites == frames) return;
    animation->sprites = frames;
    animation->animateIndex = 0;
    animation->animationDirection = 1;
    animation->animateTime = 0;
}

void SpriteAnimation::EnableSprite() {
    if (image) image->SetEnabled(true);
}

void SpriteAnimation::DisableSprite() {
    if (image) image->SetEnabled(false);
}

}  // namespace gv
