/*
 * Finds a button by exact object name; duplicates resolve to the first in search order, and no
 * match gives nullptr.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace gv {

Button* FindButton(const GameObject& root, const std::string& name, bool onlyInteractable) {
    for (Button* b : root.GetComponentsInChildren<Button>(false))
        if (b->Owner().Name() == name && (b->interactable || !onlyInteractable)) return b;
    return nullptr;
}

}  // namespace gv
