/*
 * Scales an object up and back down over several frames with a sequence. ObjectSizer runs the pop
 * on request, and TextSizer requests one when its Text differs from the last one it saw, or loops
 * without end when AutoPlay is set. OnPopEnd is the link between them, called after the scale is
 * restored.
 */
#include "screens/PopEffect.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(ObjectSizer);
GV_REGISTER_COMPONENT(TextSizer);

void ObjectSizer::Load(const Fields& f) {
    f.Read("ChangeTimeUp", ChangeTimeUp);
    f.Read("ChangeTimeDown", ChangeTimeDown);
    f.Read("Scaler", Scaler);
    f.Read("BaseScale", BaseScale);
}

void ObjectSizer::ChangeScaleUp() {
    // Two running pops would both write the same scale, so the old one is stopped first.
    StopSequence(pop);
    pop = StartSequence(EnumChangeScaleUp());
}

Sequence ObjectSizer::EnumChangeScaleUp() {
    Vector3& scale = GetTransform().localScale;
    float t = 0;
    while (t <= ChangeTimeUp) {
        t += GetWorld().GetTime().deltaTime;
        // With the default values the scale climbs from 1 to about 1.1 in 0.1 s, then falls back
        // over 0.3 s. Time is added before use, so the last step can go slightly past the peak.
        float s = BaseScale + t * Scaler;
        scale = {s, s, s};
        co_await NextFrame();
    }
    t = 0;
    while (t <= ChangeTimeDown) {
        t += GetWorld().GetTime().deltaTime;
        float s = BaseScale + Scaler * (ChangeTimeUp - t * ChangeTimeUp / ChangeTimeDown);
        scale = {s, s, s};
        co_await NextFrame();
    }
    // The end scale is 1 whatever BaseScale is.
    scale = {1, 1, 1};
    OnPopEnd();
}

void TextSizer::Load(const Fields& f) {
    ObjectSizer::Load(f);
    f.Read("IsStart", IsStart);
    f.Read("IsStart3", IsStart3);
    f.Read("AutoPlay", AutoPlay);
    f.Read("IsParasite", IsParasite);
    f.Read("ParasiteText", ParasiteText);
    f.Read("showlog", showlog);
}

void TextSizer::Awake() { text = GetComponent<Text>(); }

void TextSizer::Start() {
    if (AutoPlay) ObjectSizer::ChangeScaleUp();
}

void TextSizer::Update() {
    if (!text) return;
    if (IsParasite) {
        if (GameObject* source = GetWorld().Find(ParasiteText))
            if (auto* other = source->GetComponent<Text>()) text->text = other->text;
    }
    // The first Update only remembers the text, so the initial value does not count as a change.
    if (IsStart) {
        IsStart = false;
        prevText = text->text;
        return;
    }
    if (text->text != prevText) {
        if (showlog) Log::Debug("Text changed: " + prevText + " -> " + text->text);
        ChangeScaleUp();
    }
    prevText = text->text;
}

void TextSizer::ChangeScaleUp() {
    // IsStart3 swallows one pop request, then clears itself.
    if (IsStart3) {
        IsStart3 = false;
        if (text) prevText = text->text;
        return;
    }
    ObjectSizer::ChangeScaleUp();
}

void TextSizer::OnPopEnd() {
    if (!AutoPlay) return;
    IsStart = false;
    IsStart3 = false;
    // The base method is called directly, so the loop cannot be held back by IsStart3.
    ObjectSizer::ChangeScaleUp();
}

}  // namespace gv
