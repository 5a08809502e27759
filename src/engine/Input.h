#pragma once
// Input: events fed by the platform between frames and the per-frame key state that components
// poll. Pointer events name their target object; the front end does the hit test.

#include <cstdint>
#include <vector>

#include "engine/Vector.h"

namespace gv {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Escape, Backspace, Back, Return, Space, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerClick, PointerMove };
    Kind kind = Kind::KeyDown;
    Key key = Key::Unknown;
    uint64_t target = 0;   // object id for pointer events; 0 when nothing was hit
    Vector2 position;      // pointer position in screen units
};

struct PointerEvent {
    Vector2 position;
};

class Input {
public:
    bool GetKeyDown(Key key) const { return Has(down, key); }
    bool GetKeyUp(Key key) const { return Has(up, key); }
    bool GetKey(Key key) const { return held[static_cast<int>(key)]; }
    Vector2 PointerPosition() const { return pointer; }
    bool PointerHeld() const { return pointerHeld; }

    // Called by the World at the start of a frame.
    void BeginFrame() {
        down.clear();
        up.clear();
    }
    void Apply(const InputEvent& event);

private:
    static bool Has(const std::vector<Key>& keys, Key key) {
        for (Key k : keys)
            if (k == key) return true;
        return false;
    }
    std::vector<Key> down, up;
    bool held[static_cast<int>(Key::Count)] = {};
    Vector2 pointer;
    bool pointerHeld = false;
};

}  // namespace gv
