#pragma once
// The slide promotion: the generators that make one slide and one navigation dot per picture,
// the slides and dots themselves, and the scroll helpers (container width, centre detection,
// snapping, scroll to first, alpha by distance from the centre) and the canvas scaler.

#include <functional>
#include <vector>

#include "service/view/View.h"

namespace gv {
class ScrollView;
}

namespace gv::Orvane::View {

class CenterOnChild;

// Slides and dots number themselves in creation order, per World.
int& SlideInstanceNum();
int& NavigationInstanceNum();

class SlideViewGenerator : public View {
  public:
    // Builds one slide (its components included) under the parent; a default one when unset.
    std::function<GameObject&(World&, GameObject*)> slideTemplate;
    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status) override {}

  protected:
    void onTextureStateChange(TextureLifeCycle::State state) override;
};

class SlideView : public View {
  public:
    static constexpr int TERM = 1200;
    static constexpr Vector2 VIEW_SIZE{1000, 1500};
    int index = 0;
    Tween::ScaleTween* showScaleTweener = nullptr;
    Tween::ColorTween* showColorTweener = nullptr;

    void Awake() override;
    void Start() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;
};

class NavigationGenerator : public View {
  public:
    std::function<GameObject&(World&, GameObject*)> dotTemplate;
    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status) override {}

  protected:
    void onTextureStateChange(TextureLifeCycle::State state) override;
};

class NavigationView : public View {
  public:
    static constexpr int TERM = 82;
    int index = 0;
    Tween::ScaleTween* showScaleTweener = nullptr;
    Tween::ColorTween* showColorTweener = nullptr;
    Tween::ColorTween* slideTweener = nullptr;

    void Awake() override;
    void Start() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;
    void onChangeCenterContent(int indexOfCenter, int indexOfLastCenter);
};

class ContentWidth : public View {
  public:
    void onViewStateChange(ViewLifeCycle::Status state) override;
};

class CenterOnChild : public View {
  public:
    static constexpr int CENTER_FIX = 540;
    int lastIndex = -1;
    gv::Event<int, int> onChangeCenterContent;
    std::vector<GameObject*> slides;

    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;
    void OnBeginDrag() { dragging = true; }
    // A drag step in screen units; remembers its direction.
    void OnDrag(Vector2 delta);
    void OnEndDrag() { dragging = false; }
    bool IsDragging() const { return dragging; }
    // Called whenever the content moved.
    void OnScrollChanged();

  private:
    Vector2 direction;
    bool dragging = false;
};

class ScrollSnapper : public View {
  public:
    static constexpr float SNAP_SPEED = 15;
    static constexpr float LAST_SNAP = 20;
    std::vector<Vector2> snapPositions;
    int target = 0;
    bool snapping = false;

    void Awake() override;
    void Update() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;

  private:
    CenterOnChild* center = nullptr;
    bool wasDragging = false;
};

class SlideToFirst : public View {
  public:
    void onViewStateChange(ViewLifeCycle::Status state) override;
};

class OverlayCenterXAlphaMax : public Component {
  public:
    float alphaMaxDistance = 300;
    float alphaZeroDistance = 600;
    int fixedCenterX = 0;
    std::vector<RawImage*> target;
    int centre = 0;

    void Start() override;
    void startAnimation();
    // The alpha at a distance from the centre.
    float AlphaAt(float distance) const;

  private:
    Sequence Animate();
    SequenceHandle running;
};

// CanvasScaler: the library's screens are laid out for 1242 x 2208 (portrait) and scaled to fit.
class CanvasScaler : public Component {
  public:
    Vector2 referenceResolution{1242, 2208};
    void Awake() override;
};

}  // namespace gv::Orvane::View
