/*
 * Converts between world points, logical screen pixels and canvas positions, scaling by
 * PixelsPerUnit around the camera's position. Screen y grows downward and world y upward, hence
 * the opposite signs on y.
 */
#include "engine/Camera.h"

#include "engine/ComponentFactory.h"

namespace gv {

GV_REGISTER_COMPONENT(Camera);

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<Camera>() : nullptr;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    Vector3 eye = Owner().WorldPosition();
    float ppu = PixelsPerUnit(screen);
    // At size 6.4 a 720 by 1280 screen has 100 pixels per unit; with the eye at the origin, (1, 2)
    // lands on (460, 440).
    return {screen.x / 2 + (world.x - eye.x) * ppu, screen.y / 2 - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 point, Vector2 screen) const {
    Vector3 eye = Owner().WorldPosition();
    float ppu = PixelsPerUnit(screen);
    return {eye.x + (point.x - screen.x / 2) / ppu, eye.y - (point.y - screen.y / 2) / ppu, 0};
}

Vector3 Camera::PointerToWorld(Vector2 pointer) {
    Camera* camera = Main();
    if (!camera) return {pointer.x, pointer.y, 0};
    return camera->ScreenToWorldPoint(pointer, {kViewWidth, kViewHeight});
}

Vector3 Camera::WorldToCanvas(Vector3 world) {
    Camera* camera = Main();
    if (!camera) return world;
    Vector2 screen = camera->WorldToScreenPoint(world, {kViewWidth, kViewHeight});
    // Screen point (460, 440) becomes (100, 200) from the centre; z passes through.
    return {screen.x - kViewWidth / 2, kViewHeight / 2 - screen.y, world.z};
}

}  // namespace gv
