/*
 * Lowers the z angle in proportion to frame time, so speed is independent of frame rate: 200 over
 * 0.05 s turns 10 degrees.
 */
#include "presentation/LoadingCircle.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(LoadingCircle);

void LoadingCircle::Load(const Fields& f) {
    f.Read("rotateSpeed", rotateSpeed);
}

void LoadingCircle::Update() {
    GetTransform().localEulerAngles.z -= rotateSpeed * GetWorld().GetTime().deltaTime;
}

}  // namespace gv
