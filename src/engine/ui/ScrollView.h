/*
 * Holds the state of two widgets, a scroll position and an edited line of text, and reports
 * changes through events. Both setters first bring the value within its limits, then compare it
 * with the stored one, and fire only on a difference, after storing it, so a handler reads the new
 * value. Load writes the fields directly, so it neither limits nor notifies.
 */
#pragma once
// ScrollView: a window over a larger content rectangle; the normalized position runs 0..1 on
// each axis (0,0 shows the bottom left of the content).

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Numbers.h"
#include "engine/Vector.h"

namespace gv {

class ScrollView : public Component {
public:
    Vector2 contentSize{100, 100};
    Vector2 viewportSize{100, 100};
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    void Load(const Fields& f) override {
        f.Read("contentSize", contentSize);
        f.Read("viewportSize", viewportSize);
        f.Read("horizontal", horizontal);
        f.Read("vertical", vertical);
        f.Read("normalizedPosition", normalizedPosition);
    }
    Vector2 NormalizedPosition() const { return normalizedPosition; }
    void SetNormalizedPosition(Vector2 value) {
        // Clamping before the comparison means that pushing past an edge, say y from 1 to 1.2,
        // fires no event.
        value = {Num::Clamp01(value.x), Num::Clamp01(value.y)};
        if (value == normalizedPosition) return;
        normalizedPosition = value;
        onValueChanged.Invoke(normalizedPosition);
    }

private:
    // Starts at the top left of the content.
    Vector2 normalizedPosition{0, 1};
};

// InputField: a line of text the player edits.
class InputField : public Component {
public:
    bool interactable = true;
    int characterLimit = 0;  // 0: no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void Load(const Fields& f) override {
        f.Read("text", text);
        f.Read("interactable", interactable);
        f.Read("characterLimit", characterLimit);
    }
    const std::string& Text() const { return text; }
    void SetText(std::string value) {
        // With a limit of 5, "abcdefg" becomes "abcde"; if that is already the text, no event
        // fires.
        if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit)
            value.resize(static_cast<size_t>(characterLimit));
        if (value == text) return;
        text = std::move(value);
        onValueChanged.Invoke(text);
    }
    void EndEdit() { onEndEdit.Invoke(text); }

private:
    std::string text;
};

}  // namespace gv
