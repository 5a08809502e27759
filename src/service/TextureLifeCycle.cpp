/*
 * Turns many picture reports into one answer for the promotion. load sets restJob to the number of
 * pictures, onEachTextureLoad counts it down, and onAllTextureLoad gets true at zero or false on
 * the first failure. A new load call resets the count and the failure mark.
 */
#include "service/TextureLifeCycle.h"

#include "service/CrossPromotion.h"
#include "service/Logger.h"
#include "service/PromotionData.h"

namespace gv::Orvane {

void TextureLifeCycle::Awake() {
    if (CrossPromotion* cp = CrossPromotion::Instance())
        onAllTextureLoad = [cp](bool ok) { cp->onTextureLoad(ok); };
}

void TextureLifeCycle::SetState(State next) {
    state = next;
    onStateChange.Invoke(next);
}

void TextureLifeCycle::load() {
    restJob = static_cast<int>(PromotionData::crossPromotionData().resourceUrl.size());
    invokeFailAction = false;
    if (restJob == 0) {
        // Nothing would ever report in; a promotion without pictures is a failed load.
        Logger::error("The promotion has no pictures.");
        // Marks the round as failed so that stray reports are ignored.
        invokeFailAction = true;
        if (onAllTextureLoad) onAllTextureLoad(false);
        return;
    }
    SetState(State::LOAD);
}

void TextureLifeCycle::onEachTextureLoad(bool ok) {
    if (!ok) {
        // With three pictures reporting good, bad, good, restJob drops to 2, false is passed on,
        // and the last report is ignored.
        if (invokeFailAction) return;
        invokeFailAction = true;
        if (onAllTextureLoad) onAllTextureLoad(false);
        return;
    }
    // Also drops successes that come before load or after the count has reached zero.
    if (invokeFailAction || restJob <= 0) return;
    if (--restJob == 0) {
        SetState(State::LOAD_ALL);
        if (onAllTextureLoad) onAllTextureLoad(true);
    }
}

}  // namespace gv::Orvane
