/*
 * Turns clicks on the promotion into a store visit followed by a click report, both taken from the
 * current promotion data, or into a hide.
 */
#include "service/CrossPromotionUIEventHandler.h"

#include "engine/ComponentFactory.h"
#include "service/CrossPromotion.h"
#include "service/Util.h"
#include "service/event/InHouseTracker.h"

namespace gv::Orvane {

void CrossPromotionUIEventHandler::Awake() {
    if (!crossPromotion) crossPromotion = GetComponent<CrossPromotion>();
    if (!clickTracker) clickTracker = GetComponent<Event::ClickTracker>();
    // Adding a tracker when none is assigned or present lets the click methods use it without a
    // null test, provided Awake ran first.
    if (!clickTracker) clickTracker = &Owner().AddComponent<Event::ClickTracker>();
}

void CrossPromotionUIEventHandler::onImageTypeClick() {
    const CrossPromotionData& data = PromotionData::crossPromotionData();
    Util::goMarket(data.storeUrl);
    clickTracker->trigger(PromotionType::IMAGE, data.gameId);
}

void CrossPromotionUIEventHandler::onSlideTypeClick() {
    const CrossPromotionData& data = PromotionData::crossPromotionData();
    Util::goMarket(data.storeUrl);
    clickTracker->trigger(PromotionType::SLIDE, data.gameId);
}

void CrossPromotionUIEventHandler::onHide() {
    // Falls back to the single instance when neither the field nor this object supplied one.
    CrossPromotion* cp = crossPromotion ? crossPromotion : CrossPromotion::Instance();
    if (cp) cp->hide();
}

GV_REGISTER_COMPONENT(CrossPromotionUIEventHandler);

}  // namespace gv::Orvane
