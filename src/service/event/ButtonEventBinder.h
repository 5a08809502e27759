#pragma once
// Binders that connect the promotion's buttons to the promotion's UI handler on the object named
// "CrossPromotion": the picture buttons (by promotion type) and the close button.

#include <functional>

#include "engine/Component.h"
#include "service/PromotionData.h"

namespace gv::Orvane::Event {

class ButtonEventBinder : public Component {
  public:
    // Adds the found action to this object's button.
    void Start() override;
    virtual std::function<void()> onFindMethod() = 0;
};

class CheckButtonEventBinder : public ButtonEventBinder {
  public:
    PromotionType type = PromotionType::IMAGE;
    void Load(const Fields& f) override;
    std::function<void()> onFindMethod() override;
};

class XButtonEventBinder : public ButtonEventBinder {
  public:
    std::function<void()> onFindMethod() override;
};

}  // namespace gv::Orvane::Event
