/*
 * Animates an integer on a Text. Run finds or adds the counter on the text's own object and resets
 * it, Update turns elapsed time into a number, and Finish jumps to the end.
 */
#include "presentation/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(CountUpText);

void CountUpText::Run(Text& text, int value, float delay) {
    CountUpText* count = text.Owner().GetComponent<CountUpText>();
    if (!count) count = &text.Owner().AddComponent<CountUpText>();
    count->text = &text;
    count->value = value;
    count->delay = delay;
    count->elapsed = 0;
    // Zero and negative values are shown at once, without counting.
    count->counting = value > 0;
    count->Show(count->counting ? 0 : value);
}

void CountUpText::Finish(Text& text) {
    if (CountUpText* count = text.Owner().GetComponent<CountUpText>(); count && count->counting) {
        count->counting = false;
        count->Show(count->value);
    }
}

void CountUpText::Update() {
    if (!counting) return;
    elapsed += GetWorld().GetTime().deltaTime;
    // Eased out: the digits race first and settle on the value.
    float t = std::clamp((elapsed - delay) / kSeconds, 0.0f, 1.0f);
    // Halfway, t 0.5 gives 0.75, so a value of 100 shows 75. During the delay t is clamped to 0;
    // at t 1 the result is exact.
    float eased = 1 - (1 - t) * (1 - t);
    Show(static_cast<int>(std::lround(eased * static_cast<float>(value))));
    if (t >= 1) counting = false;
}

void CountUpText::Show(int shown) {
    if (text) text->text = std::to_string(shown);
}

}  // namespace gv
