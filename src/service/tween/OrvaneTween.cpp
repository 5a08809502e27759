/*
 * Animates one value of a game object, such as scale, colour, position or fill amount, from a
 * start to an end. The base class owns the run: play() starts the tween() sequence, which waits
 * out the delay, adds up frame time and calls the subclass hooks, and these turn Blend() into a
 * concrete value. A backward run is a forward run with the two ends swapped, so each way out of it
 * has to swap them back. RotateTween stands apart: its hooks are nearly all empty and it turns
 * from Update().
 */
#include "service/tween/OrvaneTween.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv::Orvane::Tween {

void OrvaneTween::Load(const Fields& f) {
    f.Read("duration", duration);
    f.Read("startDelay", startDelay);
    f.Read("ignoreTimeScale", ignoreTimeScale);
}

void OrvaneTween::Awake() {
    originalStartDelay = startDelay;
}

// With the default linear curve, 0.15 s into a duration of 0.3 s gives 0.5. A duration of zero or
// less counts as finished, which also avoids the division.
float OrvaneTween::Blend() const {
    float progress = duration > 0 ? std::clamp(timeSinceStartTween / duration, 0.0f, 1.0f) : 1.0f;
    return animCurve ? animCurve(progress) : progress;
}

void OrvaneTween::play() {
    if (isCoroutineStart && IsRunning(running)) return;
    if (!Owner().ActiveInHierarchy()) return;
    running = StartSequence(tween());
}

// Does nothing during a backward run, since swapping twice would turn it forward again. The
// swapped flag stays set until tween() or stop() puts the ends back.
void OrvaneTween::playReverse() {
    if (reversed) return;
    // A reverse request during a forward run turns it around from the start of the way back.
    if (IsRunning(running)) stop();
    SwapEnds();
    reversed = true;
    play();
    if (!IsRunning(running)) {
        // Inactive: nothing will run, so the ends go back and the value jumps to the end.
        toEndFrame();
        SwapEnds();
        reversed = false;
    }
}

// Ends the run where it stands: the value keeps its current state and onEnd is not raised.
void OrvaneTween::stop() {
    StopSequence(running);
    isCoroutineStart = false;
    if (reversed) {
        SwapEnds();
        reversed = false;
    }
    startDelay = originalStartDelay;
}

Sequence OrvaneTween::tween() {
    isCoroutineStart = true;
    timeSinceStartTween = 0;
    if (startDelay > 0) {
        if (ignoreTimeScale)
            co_await RealSeconds(startDelay);
        else
            co_await Seconds(startDelay);
    }
    // Checked after the delay and once per run, so a value that reaches the end while waiting is
    // still held. Such a run keeps its full length and raises both events.
    bool hold = AtEnd();
    if (!hold) onTweenStart();
    onStart.Invoke();
    const Time& time = GetWorld().GetTime();
    for (;;) {
        co_await NextFrame();
        timeSinceStartTween += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        if (duration <= 0 || timeSinceStartTween > duration) break;
        if (!hold) onTween();
    }
    onTweenEnd();
    // Flag, ends and delay are restored before onEnd is raised, so a listener sees an idle forward
    // tween and its play() is not turned away by the running check. A startDelay changed from
    // outside therefore lasts for one run.
    isCoroutineStart = false;
    if (reversed) {
        SwapEnds();
        reversed = false;
    }
    startDelay = originalStartDelay;
    onEnd.Invoke();
}

void ScaleTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("fromScale", fromScale);
    f.Read("toScale", toScale);
    f.Read("playOnStart", playOnStart);
    f.Read("repositionAtStart", repositionAtStart);
    f.Read("startPosition", startPosition);
}

void ScaleTween::Awake() {
    OrvaneTween::Awake();
    if (playOnStart) play();
}

void ScaleTween::Start() {}

void ScaleTween::resetToBegining() {
    Target().GetTransform().localScale = fromScale;
}
void ScaleTween::toEndFrame() {
    Target().GetTransform().localScale = toScale;
}
void ScaleTween::onTweenStart() {
    // The object is moved to startPosition once in its life; later runs leave it where it is.
    if (repositionAtStart && !repositioned) {
        Target().GetTransform().localPosition = startPosition;
        repositioned = true;
    }
    Target().GetTransform().localScale = fromScale;
}
void ScaleTween::onTween() {
    Target().GetTransform().localScale = fromScale + (toScale - fromScale) * Blend();
}
void ScaleTween::onTweenEnd() {
    Target().GetTransform().localScale = toScale;
}

void ColorTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("fromColor", fromColor);
    f.Read("toColor", toColor);
    f.Read("cascadeColor", cascadeColor);
    f.Read("hideOnCompletion", hideOnCompletion);
}

void ColorTween::Apply(Color c) {
    auto paint = [c](GameObject& object) {
        if (auto* raw = object.GetComponent<RawImage>()) raw->color = c;
        if (auto* image = object.GetComponent<Image>()) image->color = c;
    };
    paint(Owner());
    if (!cascadeColor) return;
    for (RawImage* raw : Owner().GetComponentsInChildren<RawImage>(true)) raw->color = c;
    for (Image* image : Owner().GetComponentsInChildren<Image>(true)) image->color = c;
}

bool ColorTween::AtEnd() {
    // A raw picture takes precedence over a picture, and the children are not consulted even with
    // cascadeColor.
    if (auto* raw = Owner().GetComponent<RawImage>()) return raw->color == toColor;
    if (auto* image = Owner().GetComponent<Image>()) return image->color == toColor;
    return false;
}

void ColorTween::onTweenEnd() {
    Apply(toColor);
    // Looks at the end colour of the current run, so a fade from visible to clear played backward
    // does not hide the object.
    if (hideOnCompletion && toColor.a <= 0) Owner().SetActive(false);
}

void TextColorTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("fromColor", fromColor);
    f.Read("toColor", toColor);
}

void TextColorTween::Apply(Color c) {
    if (auto* text = Owner().GetComponent<Text>()) text->color = c;
}

void MoveTween::onTweenStart() {
    if (!started) from = Axis();
    started = true;
    Set(from);
}

// The start is captured here when no run has done so yet. With x at 100 and a target of 300, a
// first reverse run gives from = 300 and target = 100, and onTweenStart then keeps that 300
// instead of reading the axis again.
void MoveTween::SwapEnds() {
    if (!started) {
        from = Axis();
        started = true;
    }
    std::swap(from, target());
}

void MoveXTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("targetLocalX", targetLocalX);
}

void MoveYTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("targetLocalY", targetLocalY);
}

void ProgressTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("fromAmount", fromAmount);
    f.Read("toAmount", toAmount);
}

void ProgressTween::Apply(float amount) {
    if (auto* image = Owner().GetComponent<Image>()) image->fillAmount = amount;
}

void RotateTween::Load(const Fields& f) {
    OrvaneTween::Load(f);
    f.Read("rotationSpeed", rotationSpeed);
}

void RotateTween::Update() {
    if (rotating)
        GetTransform().localEulerAngles.z += rotationSpeed * GetWorld().GetTime().unscaledDeltaTime;
}

// The base class and MoveTween are absent because their pure virtual methods keep them from being
// created.
GV_REGISTER_COMPONENT(ScaleTween);
GV_REGISTER_COMPONENT(ColorTween);
GV_REGISTER_COMPONENT(TextColorTween);
GV_REGISTER_COMPONENT(MoveXTween);
GV_REGISTER_COMPONENT(MoveYTween);
GV_REGISTER_COMPONENT(ProgressTween);
GV_REGISTER_COMPONENT(RotateTween);

}  // namespace gv::Orvane::Tween
