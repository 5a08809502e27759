/*
 * Folds one platform event into the polled state: key events change the held table and the frame's
 * down and up lists, pointer events the position and the held flag.
 */
#include "engine/Input.h"

namespace gv {

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a key still held is not a new press.
            if (!held[static_cast<int>(event.key)]) down.push_back(event.key);
            held[static_cast<int>(event.key)] = true;
            break;
        case InputEvent::Kind::KeyUp:
            up.push_back(event.key);
            held[static_cast<int>(event.key)] = false;
            break;
        case InputEvent::Kind::PointerDown:
            pointerHeld = true;
            pointer = event.position;
            break;
        case InputEvent::Kind::PointerUp:
            pointerHeld = false;
            pointer = event.position;
            break;
        case InputEvent::Kind::PointerClick:
        case InputEvent::Kind::PointerMove:
            pointer = event.position;
            break;
    }
}

}  // namespace gv
