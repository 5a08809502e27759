/*
 * Reports promotion events and ad watches to the service as GET requests whose address carries the
 * data. For promotion events, trigger gets an address from getUrl, passes it through addParamater
 * and sends it. Ad watches go from OrvaneTracker through the static TrackingEventBridge call to
 * WatchAdsTrackingEventHandler, which builds and sends its own address. Both routes need a stored
 * UUID, and an empty address means that nothing is sent.
 */
#include "service/event/InHouseTracker.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "service/Config.h"
#include "service/Logger.h"
#include "service/http/OrvaneHttpConfig.h"
#include "service/http/Parameter.h"
#include "service/http/UUIDLoader.h"

namespace gv::Orvane::Event {

using Http::OrvaneHttpConfig;
using Http::UUIDLoader;

// A value without a case ends at the empty string after the switch.
std::string InHouseTracker::getResourceOf(PromotionType type) {
    switch (type) {
        case PromotionType::IMAGE:
            return OrvaneHttpConfig::REQ_RESOURCE_PROMOTION_TYPE_IMAGE;
        case PromotionType::SLIDE:
            return OrvaneHttpConfig::REQ_RESOURCE_PROMOTION_TYPE_SLIDE;
        case PromotionType::VIDEO:
            return OrvaneHttpConfig::REQ_RESOURCE_PROMOTION_TYPE_VIDEO;
        case PromotionType::PLAYABLE:
            return OrvaneHttpConfig::REQ_RESOURCE_PROMOTION_TYPE_PLAYABLE;
        case PromotionType::BADGE:
            return OrvaneHttpConfig::REQ_RESOURCE_PROMOTION_TYPE_BADGE;
    }
    return {};
}

// The base address is empty, so trigger sends nothing unless a subclass overrides this.
std::string InHouseTracker::getUrl(PromotionType, int) {
    return {};
}
std::string InHouseTracker::addParamater(const std::string& url) {
    return url;
}

// Badge events skip addParamater, so their address stays as getUrl made it. The empty check comes
// after both steps and so catches a refusal from either. url must be set before the send, which is
// given no address of its own.
void InHouseTracker::trigger(PromotionType type, int gameId) {
    std::string address = getUrl(type, gameId);
    if (type != PromotionType::BADGE) address = addParamater(address);
    if (address.empty()) return;
    url = address;
    sendGETRequestAsync(false);
}

// The parts are positional, so their order must not change: log address, this game's id, UUID,
// event segment, promotion type, promoted game's id. The two ids are easy to swap: the first comes
// from Config, the last from the caller. Without a UUID the text in missing is logged and the
// address is empty.
std::string InHouseTracker::EventUrl(const std::string& segment, PromotionType type, int gameId,
                                     const char* missing) {
    if (!UUIDLoader::hasUUID()) {
        Logger::error(missing);
        return {};
    }
    std::string address = resolve(OrvaneHttpConfig::GET_REQ_LOG);
    addResource(address, Config::GAME_ID());
    addResource(address, UUIDLoader::tryGetUUID());
    addResource(address, segment);
    addResource(address, getResourceOf(type));
    addResource(address, gameId);
    return address;
}

std::string InHouseTracker::WithResourceId(const std::string& url) {
    // Keeps a refused address empty; with a parameter attached it would pass the empty check in
    // trigger and be sent.
    if (url.empty()) return {};
    return Http::Parameter(url)
        .addParamater(OrvaneHttpConfig::REQ_RESOURCE_ID, PromotionData::crossPromotionData().rId)
        .getUrl();
}

// Differs from ExposeTracker in the event segment and the logged message; the layout comes from
// EventUrl.
std::string ClickTracker::getUrl(PromotionType type, int gameId) {
    return EventUrl(OrvaneHttpConfig::REQ_RESOURCE_CLICK, type, gameId,
                    "Can NOT send click event. UUID is NOT exist.");
}

std::string ExposeTracker::getUrl(PromotionType type, int gameId) {
    return EventUrl(OrvaneHttpConfig::REQ_RESOURCE_EXPOSE, type, gameId,
                    "Can NOT send expose event. UUID is NOT exist.");
}

void OrvaneTracker::triggerSeeAdsInterstitial() {
    // Set before trigger, because the bridge reads the type from the tracker it is handed.
    type = TrackerEventType::SEE_ADS_INTERSTITIAL;
    trigger();
}

void OrvaneTracker::triggerSeeAdsReward() {
    type = TrackerEventType::SEE_ADS_REWARD;
    trigger();
}

void OrvaneTracker::trigger() {
    if (UUIDLoader::hasUUID())
        TrackingEventBridge::triggerTrackingEvent(this);
    else
        Logger::warning("Can NOT trigger Event. UUID is NOT exist");
}

// Shorter than EventUrl's layout: after the UUID come the ad segment and the ad type, with no
// promotion type or promoted game.
std::string WatchAdsTrackingEventHandler::WatchAdsUrl(const std::string& adType) {
    if (!UUIDLoader::hasUUID()) {
        Logger::error("Can NOT send watchAds event. UUID is NOT exist.");
        return {};
    }
    std::string address = resolve(OrvaneHttpConfig::GET_REQ_LOG);
    addResource(address, Config::GAME_ID());
    addResource(address, UUIDLoader::tryGetUUID());
    addResource(address, OrvaneHttpConfig::REQ_RESOURCE_AD);
    addResource(address, adType);
    return address;
}

void WatchAdsTrackingEventHandler::onTriggerTrackingEvent(const std::string& arg) {
    adType = arg;
    std::string address = WatchAdsUrl(adType);
    // The UUID is checked again in WatchAdsUrl, so a direct call that bypasses OrvaneTracker also
    // stops here without one.
    if (address.empty()) return;
    url = address;
    sendGETRequestAsync(false);
}

void TrackingEventBridge::Awake() {
    ClaimSingleInstance(this, false);
    watchAds = GetComponent<WatchAdsTrackingEventHandler>();
    // Found or added before it goes into handlers, so the list holds no null entry.
    if (!watchAds) watchAds = &Owner().AddComponent<WatchAdsTrackingEventHandler>();
    handlers = {watchAds};
}

TrackingEventBridge* TrackingEventBridge::Instance() {
    return InstanceOf<TrackingEventBridge>();
}

// Static, so a tracker needs no reference to the bridge; if there is none, the event is dropped
// with a warning and not kept for later.
void TrackingEventBridge::triggerTrackingEvent(OrvaneTracker* tracker) {
    TrackingEventBridge* bridge = Instance();
    if (!bridge || !tracker || !bridge->watchAds) {
        Logger::warning("No tracking event bridge; the ad watch is not reported.");
        return;
    }
    // The tracker's type becomes the last address part: "i" for an interstitial, "r" for a reward.
    // Other types send nothing.
    if (tracker->type == TrackerEventType::SEE_ADS_INTERSTITIAL)
        bridge->watchAds->onTriggerTrackingEvent("i");
    else if (tracker->type == TrackerEventType::SEE_ADS_REWARD)
        bridge->watchAds->onTriggerTrackingEvent("r");
}

GV_REGISTER_COMPONENT(ClickTracker);
GV_REGISTER_COMPONENT(ExposeTracker);
GV_REGISTER_COMPONENT(OrvaneTracker);
GV_REGISTER_COMPONENT(WatchAdsTrackingEventHandler);
GV_REGISTER_COMPONENT(TrackingEventBridge);

}  // namespace gv::Orvane::Event
