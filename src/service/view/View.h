#pragma once
// The promotion's views: each follows the view life cycle and either keeps itself (its
// promotion type matches), removes itself, or animates in and out. View is the base,
// ResponsiveView adds the portrait and landscape layouts; ImageView shows a single-picture
// promotion, ButtonView its buttons, BackgroundView the backdrop and Hider a type's root.

#include "engine/Component.h"
#include "engine/Vector.h"
#include "service/PromotionData.h"
#include "service/TextureLifeCycle.h"
#include "service/view/ViewLifeCycle.h"

namespace gv {
class RawImage;
class RectTransform;
}  // namespace gv
namespace gv::Orvane::Http {
class TextureLoader;
}
namespace gv::Orvane::Tween {
class ColorTween;
class ScaleTween;
}  // namespace gv::Orvane::Tween

namespace gv::Orvane::View {

class View : public Component {
  public:
    static constexpr Color NOT_VISIBLE{1, 1, 1, 0};

    RawImage* render = nullptr;
    ViewLifeCycle* viewLifeCycle = nullptr;
    RectTransform* thisTrans = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override {}
    void OnDestroy() override { Unsubscribe(); }
    virtual void onViewStateChange(ViewLifeCycle::Status state) = 0;

  protected:
    // Stops following the life cycles and deactivates the object.
    void Remove();
    void Unsubscribe();
    // Subscribes to the texture life cycle's LOAD (views that download pictures).
    void FollowTextures();
    void UnfollowTextures();
    virtual void onTextureStateChange(TextureLifeCycle::State) {}
    TextureLifeCycle* textures = nullptr;
    bool Matches(PromotionType type) const;

  private:
    uint64_t viewListener = 0;
    uint64_t textureListener = 0;
};

class ResponsiveView : public View {
  public:
    Vector2 verticalInitPos, verticalInitSize{100, 100};
    Vector2 horizontalInitPos, horizontalInitSize{100, 100};
    bool respondOnEnable = false;

    void Load(const Fields& f) override;
    void Start() override;
    void OnEnable() override;
    virtual void respond();
};

class ImageView : public ResponsiveView {
  public:
    Tween::ScaleTween* scaleTween = nullptr;
    Tween::ColorTween* colorTween = nullptr;
    Http::TextureLoader* textureLoader = nullptr;

    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;

  protected:
    void onTextureStateChange(TextureLifeCycle::State state) override;
};

class ButtonView : public ResponsiveView {
  public:
    PromotionType type = PromotionType::IMAGE;
    Tween::ScaleTween* scaleTween = nullptr;
    Tween::ColorTween* colorTween = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;
};

class BackgroundView : public View {
  public:
    PromotionType type = PromotionType::IMAGE;
    Tween::ColorTween* colorTween = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void onViewStateChange(ViewLifeCycle::Status state) override;
};

class Hider : public Component {
  public:
    PromotionType type = PromotionType::IMAGE;

    void Load(const Fields& f) override;
    void Awake() override;
    void hide() { Owner().SetActive(false); }
};

// Reads a promotion type field written as its number or its name ("IMAGE", "SLIDE", ...).
PromotionType ReadPromotionType(const Fields& f, const char* key, PromotionType fallback);

}  // namespace gv::Orvane::View
