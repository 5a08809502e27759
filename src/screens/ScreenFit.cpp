/*
 * Chooses between two layouts from the screen's height-to-width ratio. The camera and mover
 * components read their two alternatives in Load and apply one in Start, both through
 * IsLongScreen, so they agree on what counts as tall. SetGameSize separately keeps a width and
 * height parsed from typed text.
 */
#include "screens/ScreenFit.h"

#include <charconv>

#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/ScrollView.h"

namespace gv {

GV_REGISTER_COMPONENT(CameraSizeResizer);
GV_REGISTER_COMPONENT(ObjectResoultionMover);
GV_REGISTER_COMPONENT(SetGameSize);
GV_REGISTER_COMPONENT(TextWdith);
GV_REGISTER_COMPONENT(TextHeight);

// For example, 1080 x 2400 gives 2.22 and is tall, while 1080 x 1920 gives 1.78 and is not. A
// width of zero or less counts as not tall, which also avoids the division.
bool IsLongScreen(int width, int height) {
    if (width <= 0) return false;
    return static_cast<double>(height) / static_cast<double>(width) >= 2.0;
}

void CameraSizeResizer::Load(const Fields& fields) {
    fields.Read("BigSize", BigSize);
    fields.Read("SmallSize", SmallSize);
}

void CameraSizeResizer::Start() {
    const Screen& screen = GetWorld().GetScreen();
    if (auto* camera = GetComponent<Camera>())
        camera->orthographicSize = IsLongScreen(screen.width, screen.height) ? BigSize : SmallSize;
}

void ObjectResoultionMover::Load(const Fields& fields) {
    fields.Read("NormalPosition", NormalPosition);
    fields.Read("LongPosition", LongPosition);
}

void ObjectResoultionMover::Start() {
    const Screen& screen = GetWorld().GetScreen();
    GetTransform().localPosition = IsLongScreen(screen.width, screen.height) ? LongPosition : NormalPosition;
}

SetGameSize* SetGameSize::Instance() { return InstanceOf<SetGameSize>(); }

void SetGameSize::Awake() { ClaimSingleInstance(this, true); }

namespace {

// A decimal text as a number; anything else leaves the value as it was.
void ParseInto(const std::string& text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must succeed and use up the whole text: "720" is taken, while "720px", an empty
    // field or a number too large for int keeps the old value.
    if (ec == std::errc() && end == text.data() + text.size()) out = value;
}

}  // namespace

void SetGameSize::SetWidth(const std::string& text) { ParseInto(text, Width); }
void SetGameSize::SetHeight(const std::string& text) { ParseInto(text, Height); }

void SetGameSize::ParseSizeValue() {
    if (auto* w = GetWorld().FindObjectOfType<TextWdith>())
        if (auto* field = w->GetComponent<InputField>()) SetWidth(field->Text());
    if (auto* h = GetWorld().FindObjectOfType<TextHeight>())
        if (auto* field = h->GetComponent<InputField>()) SetHeight(field->Text());
}

}  // namespace gv
