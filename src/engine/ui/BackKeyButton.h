#pragma once
// BackKeyButton: the close button of a screen that lies over everything else (an advert, a
// promotion). While such a screen is open it owns the back key (Escape, Backspace, the phone's
// back button): a press clicks its button, and the screens below it and the quit dialog leave
// that press alone. Only a shown, interactable button counts (one shrunk to nothing waits);
// when several are open, the one created last answers.

#include <cstdint>

#include "engine/Component.h"

namespace gv {

class World;

class BackKeyButton : public Component {
public:
    void Update() override;

    // A shown back-key button or held panel (BackKeyHold) exists, or a button took a press this
    // frame (and may have closed).
    static bool OwnsBackKey(World& world);

private:
    struct Taken {
        uint64_t frame = UINT64_MAX;
    };
};

}  // namespace gv
