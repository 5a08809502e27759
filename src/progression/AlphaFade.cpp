/*
 * Moves a colour's alpha linearly from its starting value to the target, frame by frame; a
 * duration of zero sets it without waiting.
 */
#include "progression/AlphaFade.h"

#include "engine/World.h"

namespace gv {

Sequence AlphaFade(Color* color, float to, float seconds) {
    float from = color->a;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += World::Current().GetTime().deltaTime;
        float k = seconds <= 0 || elapsed >= seconds ? 1 : elapsed / seconds;
        color->a = from + (to - from) * k;
    }
    color->a = to;
}

}  // namespace gv
