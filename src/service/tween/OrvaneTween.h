#pragma once
// The tween family: components that animate one value of their object from a start to an end
// over a duration, along a curve. play() runs forward (nothing while running), playReverse()
// runs backward once and the next play() runs forward again.

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace gv::Orvane::Tween {

class OrvaneTween : public Component {
  public:
    // Maps progress 0..1 to the blend 0..1; linear unless set.
    std::function<float(float)> animCurve = [](float t) { return t; };
    float duration = 0.3f;
    float startDelay = 0;
    bool ignoreTimeScale = true;
    gv::Event<> onStart;
    gv::Event<> onEnd;
    bool isCoroutineStart = false;
    float originalStartDelay = 0;
    float timeSinceStartTween = 0;

    void Load(const Fields& f) override;
    void Awake() override;

    void play();
    virtual void playReverse();
    void stop();
    bool IsReversed() const { return reversed; }

    virtual void resetToBegining() = 0;
    virtual void toEndFrame() = 0;
    virtual void onTweenStart() = 0;
    virtual void onTween() = 0;
    virtual void onTweenEnd() = 0;

  protected:
    // Swaps the two ends of the animated value.
    virtual void SwapEnds() = 0;
    // Whether the value already sits at the end of this run; such a run holds it there instead
    // of jumping to the start first (a guide that never opened must not flash while closing).
    virtual bool AtEnd() { return false; }
    float Blend() const;

  private:
    Sequence tween();
    SequenceHandle running;
    bool reversed = false;
};

class ScaleTween : public OrvaneTween {
  public:
    Vector3 fromScale{0, 0, 0};
    Vector3 toScale{1, 1, 1};
    GameObject* targetTrans = nullptr;
    bool playOnStart = false;
    bool repositionAtStart = false;
    Vector3 startPosition;

    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;
    void resetToBegining() override;
    void toEndFrame() override;
    void onTweenStart() override;
    void onTween() override;
    void onTweenEnd() override;

  protected:
    void SwapEnds() override { std::swap(fromScale, toScale); }
    bool AtEnd() override { return Target().GetTransform().localScale == toScale; }

  private:
    GameObject& Target() { return targetTrans ? *targetTrans : Owner(); }
    bool repositioned = false;
};

// Colours a raw picture or a picture (and their children with cascadeColor).
class ColorTween : public OrvaneTween {
  public:
    Color fromColor = Color::Clear();
    Color toColor = Color::White();
    bool cascadeColor = false;
    bool hideOnCompletion = false;

    void Load(const Fields& f) override;
    void resetToBegining() override { Apply(fromColor); }
    void toEndFrame() override { Apply(toColor); }
    void onTweenStart() override { Apply(fromColor); }
    void onTween() override { Apply(Color::Lerp(fromColor, toColor, Blend())); }
    void onTweenEnd() override;

  protected:
    void SwapEnds() override { std::swap(fromColor, toColor); }
    bool AtEnd() override;

  private:
    void Apply(Color c);
};

class TextColorTween : public OrvaneTween {
  public:
    Color fromColor = Color::Clear();
    Color toColor = Color::White();
    void Load(const Fields& f) override;
    void resetToBegining() override { Apply(fromColor); }
    void toEndFrame() override { Apply(toColor); }
    void onTweenStart() override { Apply(fromColor); }
    void onTween() override { Apply(Color::Lerp(fromColor, toColor, Blend())); }
    void onTweenEnd() override { Apply(toColor); }

  protected:
    void SwapEnds() override { std::swap(fromColor, toColor); }

  private:
    void Apply(Color c);
};

// Moves the local x (MoveXTween) or y (MoveYTween) from where it is at the start to the target.
class MoveTween : public OrvaneTween {
  public:
    void resetToBegining() override { Set(from); }
    void toEndFrame() override { Set(target()); }
    void onTweenStart() override;
    void onTween() override { Set(from + (target() - from) * Blend()); }
    void onTweenEnd() override { Set(target()); }

  protected:
    virtual float& Axis() = 0;
    virtual float& target() = 0;
    void SwapEnds() override;
    void Set(float v) { Axis() = v; }
    float from = 0;
    bool started = false;
};

class MoveXTween : public MoveTween {
  public:
    float targetLocalX = 0;
    void Load(const Fields& f) override;

  protected:
    float& Axis() override { return GetTransform().localPosition.x; }
    float& target() override { return targetLocalX; }
};

class MoveYTween : public MoveTween {
  public:
    float targetLocalY = 0;
    void Load(const Fields& f) override;

  protected:
    float& Axis() override { return GetTransform().localPosition.y; }
    float& target() override { return targetLocalY; }
};

// A picture's fill amount.
class ProgressTween : public OrvaneTween {
  public:
    float fromAmount = 0;
    float toAmount = 1;
    void Load(const Fields& f) override;
    void resetToBegining() override { Apply(fromAmount); }
    void toEndFrame() override { Apply(toAmount); }
    void onTweenStart() override { Apply(fromAmount); }
    void onTween() override { Apply(fromAmount + (toAmount - fromAmount) * Blend()); }
    void onTweenEnd() override { Apply(toAmount); }

  protected:
    void SwapEnds() override { std::swap(fromAmount, toAmount); }

  private:
    void Apply(float amount);
};

// Turns continuously (degrees per second about z) while rotation is enabled.
class RotateTween : public OrvaneTween {
  public:
    float rotationSpeed = -360;
    void Load(const Fields& f) override;
    void enableRotation(bool enabled) { rotating = enabled; }
    bool IsRotating() const { return rotating; }
    void Update() override;
    void resetToBegining() override { GetTransform().localEulerAngles.z = 0; }
    void toEndFrame() override {}
    void onTweenStart() override {}
    void onTween() override {}
    void onTweenEnd() override {}

  protected:
    void SwapEnds() override {}

  private:
    bool rotating = false;
};

}  // namespace gv::Orvane::Tween
