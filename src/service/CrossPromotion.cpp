/*
 * Carries one promotion through its states: first the promotion data is reported, then the
 * textures, and only when both succeeded can the promotion be shown and later hidden. A failure at
 * either step goes through LOAD_FAIL, tells the queued listeners false and ends in HIDE. Actions
 * queued on onLoadData run once, at the first success or failure. The static functions look up the
 * single instance on each call and fall back to a default or do nothing when there is none. Start
 * must have run before a load is reported, since it finds the texture loader that the load passes
 * through.
 */
#include "service/CrossPromotion.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "service/Config.h"
#include "service/ForceUpdate.h"
#include "service/Interstitial.h"
#include "service/Logger.h"
#include "service/SceneChecker.h"
#include "service/TextureLifeCycle.h"
#include "service/Util.h"
#include "service/event/InHouseTracker.h"
#include "service/view/PrivacyPopup.h"

namespace gv::Orvane {

CrossPromotion* CrossPromotion::Instance() {
    return InstanceOf<CrossPromotion>();
}

void CrossPromotion::Load(const Fields& f) {
    int value = 0;
    f.Read("company", value);
    // Only 1 selects QUORREL; every other number falls back to Orvane.
    company = value == 1 ? Company::QUORREL : Company::Orvane;
}

void CrossPromotion::Awake() {
    ClaimSingleInstance(this, false);
}

void CrossPromotion::Start() {
    // Returning here leaves sceneChecker, textureLifeCycle and interstitial unset by Start, which
    // is why later methods test them for null.
    if (!Config::didCrossPromotionIDSet()) {
        Logger::error("Please set cross promotion ID X(");
        return;
    }
    initialized = true;
    SetState(Status::INIT);
    GetWorld().DontDestroyOnLoad(&Owner());
    sceneChecker = &Owner().AddComponent<SceneChecker>();
    if (GameObject* o = GetWorld().Find("TextureLifeCycle"))
        textureLifeCycle = o->GetComponent<TextureLifeCycle>();
    if (GameObject* o = GetWorld().Find("Interstitial"))
        interstitial = o->GetComponent<Interstitial>();
    if (textureLifeCycle)
        textureLifeCycle->onAllTextureLoad = [this](bool ok) { onTextureLoad(ok); };
}

void CrossPromotion::OnDestroy() {
    SetState(Status::DESTROY);
    onDestroy.Invoke();
}

void CrossPromotion::SetState(Status next) {
    // The state is stored before the event fires, so a listener that reads it sees the new value.
    state = next;
    onStateChange.Invoke(next);
}

void CrossPromotion::TellLoadData(bool isSuccess) {
    if (toldLoadData) return;
    // Set before the listeners run, so a listener that ends up here again returns at once, and one
    // that tries to queue itself is refused. Moving the list into a local also keeps the member
    // from changing while it is being invoked.
    toldLoadData = true;
    gv::Event<bool> queue = std::move(onLoadData);
    onLoadData.RemoveAllListeners();
    queue.Invoke(isSuccess);
}

void CrossPromotion::addShowAdsToQueue() {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("CrossPromotion is null. isInterstitialShowable return true.");
        return;
    }
    // Once the queue has been told, this does nothing: a late caller has to use showAds instead.
    // After a failed load the queued call is harmless, because the state is already LOAD_FAIL and
    // show() turns it away.
    if (!cp->toldLoadData) cp->onLoadData.AddListener([](bool ok) { showAds(ok); });
}

void CrossPromotion::showAds(bool) {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("Null Instance. showAds() will NOT be executed.");
        return;
    }
    cp->show();
}

void CrossPromotion::addCheckForceUpdateToQueue() {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("CrossPromotion is null. isInterstitialShowable return true.");
        return;
    }
    Orvane::ForceUpdate* popup = cp->forceUpdatePopup;
    if (!popup) return;
    if (!popup->Owner().ActiveSelf()) popup->Owner().SetActive(true);
    // A listener added after the queue was told would never run.
    if (cp->toldLoadData) return;
    uint64_t objectId = popup->Owner().Id();
    cp->onLoadData.AddListener([objectId](bool ok) {
        // The popup may have gone with its scene since it was queued.
        if (GameObject* o = World::Current().FindById(objectId))
            if (auto* p = o->GetComponent<Orvane::ForceUpdate>()) p->CheckForceUpdate(ok);
    });
}

void CrossPromotion::showPrivacyWindow(bool isFirstScreen) {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("Null Instance. showPrivacyWindow() will NOT be executed.");
        return;
    }
    View::PrivacyPopup* popup = cp->privacyPopup;
    if (!popup) {
        Logger::error("Null Instance. showPrivacyWindow() will NOT be executed.");
        return;
    }
    if (!popup->Owner().ActiveSelf()) popup->Owner().SetActive(true);
    IPrefs* prefs = cp->GetWorld().Prefs();
    bool answered = prefs && prefs->HasKey(PREF_AGREEMENT);
    // Only a first screen with a stored answer hides the popup. With isFirstScreen false it opens
    // whether or not an answer exists, so the player can change it; without a preference store the
    // answer counts as missing and it opens too.
    if (!isFirstScreen || !answered)
        popup->showWindow();
    else
        popup->hideSelf();
}

bool CrossPromotion::isInterstitialShowable() {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("CrossPromotion is null. isInterstitialShowable return true.");
        return true;
    }
    // Never initialised (no game id): no pacing, as without the library.
    if (!cp->interstitial) return true;
    return cp->interstitial->isShowable();
}

void CrossPromotion::reportShowInterstitial() {
    if (CrossPromotion* cp = Instance(); cp && cp->interstitial)
        cp->interstitial->stampLastShowTime();
}

bool CrossPromotion::IsEURegion() {
    std::string region = Util::getRegion();
    const auto& codes = View::PrivacyPopup::EU_CODES;
    return std::find(codes.begin(), codes.end(), region) != codes.end();
}

Company CrossPromotion::getCompany() {
    CrossPromotion* cp = Instance();
    if (!cp) {
        Logger::error("Null Instance. showAds() will NOT be executed.");
        return Company::Orvane;
    }
    return cp->company;
}

const std::optional<nlohmann::json>& CrossPromotion::ExtraData() {
    return PromotionData::extraData();
}
const std::optional<nlohmann::json>& CrossPromotion::ForceUpdate() {
    return PromotionData::forceUpdate();
}

void CrossPromotion::onPromotionDataLoad(bool isSuccess) {
    if (!isSuccess) {
        // The state changes before the queue is told, so queued actions that call show() already
        // meet LOAD_FAIL. The hide() at the end then moves on to HIDE without firing onClose, as
        // nothing was on screen.
        SetState(Status::LOAD_FAIL);
        TellLoadData(false);
        Logger::error("Could NOT Load Promotion Data.");
        hide();
        return;
    }
    // Without a texture loader the data alone is not enough, and the load counts as failed.
    if (textureLifeCycle)
        textureLifeCycle->load();
    else
        onTextureLoad(false);
}

void CrossPromotion::onTextureLoad(bool isSuccess) {
    if (!isSuccess) {
        SetState(Status::LOAD_FAIL);
        TellLoadData(false);
        hide();
        return;
    }
    SetState(Status::LOAD_SUCCESS);
    TellLoadData(true);
    // A queued showAds may already have shown the promotion during TellLoadData. This second
    // show() then finds SHOW instead of LOAD_SUCCESS and returns, so the exposure is reported
    // once.
    if (sceneChecker && sceneChecker->IsShowRequestedHere()) show();
}

void CrossPromotion::show() {
    // Recorded even when the state test below rejects the call.
    if (sceneChecker) sceneChecker->levelOfCallShow = sceneChecker->currentLevel;
    // Showing uses up LOAD_SUCCESS: after SHOW or HIDE, further calls do nothing until another
    // successful texture load.
    if (state != Status::LOAD_SUCCESS) return;
    SetState(Status::SHOW);
    const CrossPromotionData& data = PromotionData::crossPromotionData();
    auto& tracker = Owner().AddComponent<Event::ExposeTracker>();
    tracker.trigger(data.type, data.gameId);
    onShow.Invoke();
}

void CrossPromotion::hide() {
    // onClose fires only if the promotion was showing, and its listeners still read SHOW, because
    // HIDE is set afterwards.
    if (state == Status::SHOW) onClose.Invoke();
    SetState(Status::HIDE);
}

GV_REGISTER_COMPONENT(CrossPromotion);

}  // namespace gv::Orvane
