#pragma once
// Camera: the view onto the world. With an orthographic size s the screen shows 2s world units
// from bottom to top; the front end turns world points into screen points through it.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class Camera : public Component {
public:
    // The logical screen the game is laid out on: canvases fill it and pointer positions arrive
    // in its pixels (origin top left), whatever the window's size.
    static constexpr float kViewWidth = 720;
    static constexpr float kViewHeight = 1280;

    float orthographicSize = 6.4f;
    Color backgroundColor{0.07f, 0.06f, 0.1f, 1};

    void Load(const Fields& f) override {
        f.Read("orthographicSize", orthographicSize);
        f.Read("backgroundColor", backgroundColor);
    }
    // The first active camera of the current World, or nullptr.
    static Camera* Main();
    // Screen point (pixels, origin top left) of a world point, for a screen of the given size.
    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // World point (z = 0) of a screen point (pixels, origin top left).
    Vector3 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(Vector2 screenSize) const { return screenSize.y / (2 * orthographicSize); }

    // World point (z = 0) of a pointer position on the logical screen, seen through the main
    // camera; without a camera the pointer position itself.
    static Vector3 PointerToWorld(Vector2 pointer);
    // Where a world point shows on a full-screen canvas (logical pixels from the screen's
    // centre, y up), seen through the main camera; without a camera the point itself.
    static Vector3 WorldToCanvas(Vector3 world);
};

}  // namespace gv
