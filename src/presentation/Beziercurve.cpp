/*
 * Flies an object along a quadratic curve. MoveStart picks the via point and the duration, then
 * starts a sequence that moves and shrinks the owner once per frame. StartPos and EndPos must be
 * set before that call.
 */
#include "presentation/Beziercurve.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(Beziercurve);

void Beziercurve::MoveStart(float Scale) {
    Random& random = GetWorld().CosmeticRandom();
    Rand_x_min = std::min(StartPos.x, EndPos.x);
    Rand_x_max = std::max(StartPos.x, EndPos.x);
    Rand_y_min = std::min(StartPos.y, EndPos.y);
    Rand_y_max = std::max(StartPos.y, EndPos.y);
    // The via point lies inside the rectangle spanned by start and end, so the curve never leaves
    // it.
    ViaPos_1.x = random.Range(Rand_x_min, Rand_x_max);
    ViaPos_1.y = random.Range(Rand_y_min, Rand_y_max);
    MoveTime = random.Range(0.5f, 0.8f);
    StartSequence(EnumMove(Scale));
}

Sequence Beziercurve::EnumMove(float Scale) {
    float t = 0;
    for (;;) {
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
        // Capped at 1 so the last step lands exactly on EndPos. At u = 0.5 the three points weigh
        // 0.25, 0.5 and 0.25.
        float u = std::min(t / MoveTime, 1.0f);
        Vector3 p =
            StartPos * ((1 - u) * (1 - u)) + ViaPos_1 * (2 * (1 - u) * u) + EndPos * (u * u);
        Owner().SetWorldPosition(p);
        // Shrinks to half of Scale by mid-flight and stays there.
        float s = std::max(1 - u, 0.5f) * Scale;
        GetTransform().localScale = {s, s, 1};
        if (u >= 1) break;
    }
    Arrived = true;
    if (DestroyOnArrive) GetWorld().Destroy(&Owner());
}

}  // namespace gv
