/*
 * Runs the cover's fades as sequences over the image's alpha. Start fades to 0, and a close
 * request fades to 1 while a second sequence waits and then runs the action.
 */
#include "screens/CanvasFader.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace gv {

GV_REGISTER_COMPONENT(CanvasFader);

void CanvasFader::Load(const Fields& fields) { fields.Read("fadeTime", fadeTime); }

void CanvasFader::Awake() {
    fader = GetComponent<Image>();
    if (!fader) fader = Owner().GetComponentInChildren<Image>(true);
}

void CanvasFader::Start() { FadeTo(0, fadeTime); }

CanvasFader* CanvasFader::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<CanvasFader>() : nullptr;
}

void CanvasFader::FadeTo(float alpha, float seconds) {
    if (!fader) return;
    // Stopping the old fade keeps two sequences from writing the alpha at once. The new one starts
    // at the present alpha, so a fade cut at 0.4 goes on from 0.4.
    StopSequence(fade);
    fade = StartSequence(EnumFade(fader->color.a, alpha, seconds));
}

Sequence CanvasFader::EnumFade(float from, float to, float seconds) {
    // The cover catches pointer presses while it is visible, so nothing is clicked mid-change.
    fader->raycastTarget = true;
    float t = 0;
    while (t < seconds) {
        fader->color.a = from + (to - from) * (t / seconds);
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
    }
    // The last step seldom lands exactly on seconds, so the end value is set here; with seconds at
    // 0 this is the whole fade.
    fader->color.a = to;
    fader->raycastTarget = to > 0;
}

void CanvasFader::CloseScene(std::function<void()> action) {
    FadeTo(1, fadeTime);
    StartSequence(EnumClose(fadeTime, std::move(action)));
}

Sequence CanvasFader::EnumClose(float before, std::function<void()> action) {
    co_await Seconds(before);
    if (action) action();
}

void CanvasFader::CloseScene2(std::function<void()> action) {
    // The action is passed as a parameter so that the coroutine keeps its own copy across the
    // waits.
    struct Long {
        static Sequence Run(CanvasFader* self, std::function<void()> action) {
            co_await Seconds(2 * self->fadeTime);
            self->FadeTo(1, self->fadeTime);
            co_await Seconds(self->fadeTime);
            if (action) action();
        }
    };
    StartSequence(Long::Run(this, std::move(action)));
}

}  // namespace gv
