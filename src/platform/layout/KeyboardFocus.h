#pragma once
// KeyboardFocus: which control the keyboard works on. Tab walks the buttons and toggles the
// player can reach on screen in reading order (top to bottom, left to right); controls under a
// popup's cover or switched off are skipped, so a popup keeps the focus to itself. Enter and
// Space then press the focused control through the same pointer path as a tap.

#include <cstdint>
#include <vector>

#include "platform/layout/ScreenLayout.h"

namespace gv {

class KeyboardFocus {
public:
    // A button or toggle that takes a press now (shown, switched on, interactable).
    static bool IsUsable(const GameObject& object);
    // The controls Tab visits, in order.
    static std::vector<const DrawItem*> Controls(const ScreenLayout& layout);
    // Moves to the next (or previous) control; the first (or last) when nothing usable had it.
    void Move(const ScreenLayout& layout, bool backwards);
    // The focused control's drawing, or nullptr when it has gone (scene change, popup closed).
    const DrawItem* Focused(const ScreenLayout& layout) const;
    uint64_t FocusedId() const { return focused; }

private:
    uint64_t focused = 0;
};

}  // namespace gv
