/*
 * Holds two independent start-up components: TestCaller works through CrossPromotion's static
 * calls, and Deleter acts in Awake on the two flags that Load has read.
 */
#include "service/StartUp.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "service/CrossPromotion.h"
#include "service/ImageTool.h"

namespace gv::Orvane {

void TestCaller::Start() {
    // Both requests are queued before the window opens, so they are already waiting when it is
    // answered.
    CrossPromotion::addShowAdsToQueue();
    CrossPromotion::addCheckForceUpdateToQueue();
    CrossPromotion::showPrivacyWindow(true);
}

void TestCaller::showGDPRWindow() {
    CrossPromotion::showPrivacyWindow(false);
}

void Deleter::Load(const Fields& f) {
    f.Read("playerPref", playerPref);
    f.Read("imageCache", imageCache);
}

void Deleter::Awake() {
    // Without a preference store this step is skipped, and the picture cache is still handled.
    if (playerPref)
        if (IPrefs* prefs = GetWorld().Prefs()) {
            prefs->DeleteAll();
            prefs->Save();
        }
    if (imageCache) ImageTool::deleteAllCache();
}

GV_REGISTER_COMPONENT(TestCaller);
GV_REGISTER_COMPONENT(Deleter);

}  // namespace gv::Orvane
