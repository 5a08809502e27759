#pragma once
// CanvasFader: the black cover of a scene. Every scene fades in from black on its own; leaving a
// scene fades to black first and then runs the caller's action (usually loading the next scene).

#include <functional>

#include "engine/Component.h"

namespace gv {

class Image;

class CanvasFader : public Component {
public:
    float fadeTime = 0.3f;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Start() override;

    // Fades to black over fadeTime and runs action fadeTime after the request.
    void CloseScene(std::function<void()> action);
    // Waits 2 x fadeTime, fades to black over fadeTime, waits fadeTime, then runs action.
    void CloseScene2(std::function<void()> action);
    // The fader of the current scene, or nullptr.
    static CanvasFader* Find();

    Image* Fader() const { return fader; }

private:
    void FadeTo(float alpha, float seconds);
    Sequence EnumFade(float from, float to, float seconds);
    Sequence EnumClose(float before, std::function<void()> action);

    Image* fader = nullptr;
    SequenceHandle fade;
};

}  // namespace gv
