#pragma once
// ScreenLayout: turns the World's object tree into the list of pictures and texts a front end
// draws, in draw order, with their rectangles in logical screen pixels (origin top left). The
// same list answers hit tests, so what the player sees is what the pointer touches. Objects
// outside any canvas are placed through the main camera; canvases cover the screen and are
// drawn above the world in order of their sorting order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector.h"

namespace gv {

class GameObject;
class Image;
class Outline;
class RawImage;
class Text;
class World;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct DrawItem {
    enum class Kind { Picture, Texture, Label };
    Kind kind = Kind::Picture;
    const GameObject* object = nullptr;
    const Image* image = nullptr;
    const RawImage* rawImage = nullptr;
    const Text* text = nullptr;
    ScreenRect rect;
    float angle = 0;  // degrees clockwise on screen
    float scale = 1;  // text size factor (screen pixels per text pixel)
    // The same across, where it differs: a panel opening in height alone keeps its texts' boxes
    // as wide as they stand.
    float scaleAcross = 1;
    float squash = 1;  // horizontal squash of texts (a card turning about y), 1 for none
    const Outline* outline = nullptr;  // rim around the text, if any
    float alpha = 1;  // the fade of the groups it lies in, applied over its own colour
    bool raycast = false;
    // Filled in by the renderer when it sets a text: the size it was set at (logical pixels,
    // 0 when not drawn) and where its letters went.
    float setSize = 0;
    ScreenRect ink;
};

struct ScreenLayout {
    Vector2 screen{720, 1280};
    std::vector<DrawItem> items;

    // Lays out every active picture and text of the World; texts on canvases are scaled by
    // uiTextScale (the player's text size), those on cards keep their size.
    static ScreenLayout Build(const World& world, Vector2 screen, float uiTextScale = 1);
    // The topmost object under the point whose picture catches the pointer, or nullptr.
    const GameObject* HitTest(Vector2 point) const;
    // The rectangle of the object's own picture or text, if it is on screen.
    const DrawItem* Find(const GameObject* object) const;
};

}  // namespace gv
