#pragma once
// CrossPromotionUIEventHandler: the promotion's buttons: open the promoted game's store page and
// report the click, or close the promotion.

#include "engine/Component.h"

namespace gv::Orvane {

class CrossPromotion;
namespace Event {
class ClickTracker;
}

class CrossPromotionUIEventHandler : public Component {
  public:
    CrossPromotion* crossPromotion = nullptr;
    Event::ClickTracker* clickTracker = nullptr;

    void Awake() override;
    void onImageTypeClick();
    void onSlideTypeClick();
    void onHide();
};

}  // namespace gv::Orvane
