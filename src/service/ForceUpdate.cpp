/*
 * Decides from the loaded promotion data whether the update popup stays up. A failed load or a
 * notice that does not ask for an update switches the object off; otherwise the background and
 * frame animations play.
 */
#include "service/ForceUpdate.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "service/Logger.h"
#include "service/PromotionData.h"
#include "service/Util.h"
#include "service/tween/OrvaneTween.h"

namespace gv::Orvane {

void ForceUpdate::Load(const Fields& f) {
    f.Read("androidBundleIdentifier", androidBundleIdentifier);
    f.Read("appleStoreAppId", appleStoreAppId);
}

void ForceUpdate::CheckForceUpdate(bool isSuccess) {
    Logger::debug(std::string("CheckForceUpdate ") + (isSuccess ? "True" : "False"));
    if (!isSuccess) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    const auto& notice = PromotionData::forceUpdate();
    // A missing notice, a missing key or a value that is not a boolean all count as no update: the
    // text "true" would not force one.
    isForceUpdate = notice && notice->contains("isUpdate") && (*notice)["isUpdate"].is_boolean() &&
                    (*notice)["isUpdate"].get<bool>();
    if (!isForceUpdate) {
        Owner().SetActive(false);
        return;
    }
    // The background starts taking touches only once an update is certain.
    if (GameObject* background = Owner().Find("Background"))
        if (auto* cover = background->GetComponent<RawImage>()) cover->raycastTarget = true;
    if (showBackgroundColorTweener) showBackgroundColorTweener->play();
    if (showFrameScaleTweener) showFrameScaleTweener->play();
}

void ForceUpdate::OpenUpdateURL() {
    Util::goMarket("market://details?id=" + androidBundleIdentifier);
}

GV_REGISTER_COMPONENT(ForceUpdate);

}  // namespace gv::Orvane
