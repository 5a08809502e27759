/*
 * Replaces the game's frame rate with the library's in Start and restores it through a delayed
 * call once the promotion reports HIDE. The rate is carried in gameTargetFrame, which holds -1
 * until Start has run.
 */
#include "service/TargetFrameControl.h"

#include "engine/ComponentFactory.h"
#include "service/AppScreen.h"
#include "service/Config.h"
#include "service/CrossPromotion.h"

namespace gv::Orvane {

void TargetFrameControl::Awake() {
    // The delayed Invoke below refers to the method by this text, so the two strings must stay the
    // same.
    RegisterMethod("returnFrameRate", [this] { returnFrameRate(); });
    if (!crossPromotion) crossPromotion = GetComponent<CrossPromotion>();
    if (!crossPromotion) crossPromotion = CrossPromotion::Instance();
    if (crossPromotion)
        crossPromotion->onStateChange.AddListener([this](CrossPromotion::Status s) {
            if (s == CrossPromotion::Status::HIDE) Invoke("returnFrameRate", 2);
        });
}

void TargetFrameControl::Start() {
    // Save first, then overwrite; the other way round the library's rate would be kept as the
    // game's.
    gameTargetFrame = AppScreen::Current().targetFrameRate;
    AppScreen::Current().targetFrameRate = Config::VALUE_TARGET_FRAME_RATE;
}

void TargetFrameControl::returnFrameRate() {
    AppScreen::Current().targetFrameRate = gameTargetFrame;
}

GV_REGISTER_COMPONENT(TargetFrameControl);

}  // namespace gv::Orvane
