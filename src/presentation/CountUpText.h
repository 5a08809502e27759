#pragma once
// CountUpText: a number on a text that runs up to its value over a short moment after a pause,
// so a reward is seen arriving instead of simply standing there. It counts in game time (the
// animation speed shortens it) and always ends on the exact value.

#include "engine/Component.h"

namespace gv {

class Text;

class CountUpText : public Component {
public:
    static constexpr float kSeconds = 0.8f;

    // Shows 0 on the text, then counts to value once delay seconds have passed. A count already
    // running on the text starts over.
    static void Run(Text& text, int value, float delay);
    // Shows the value at once, ending a count that runs on the text.
    static void Finish(Text& text);

    void Update() override;
    bool Counting() const { return counting; }

private:
    void Show(int shown);

    Text* text = nullptr;
    int value = 0;
    float delay = 0;
    float elapsed = 0;
    bool counting = false;
};

}  // namespace gv
