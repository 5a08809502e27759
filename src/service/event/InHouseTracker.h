#pragma once
// The tracking events reported to the service as bare GET requests: exposure and click of the
// promotion or a badge (InHouseTracker and its two kinds), and ad watches (OrvaneTracker through
// the TrackingEventBridge to the WatchAdsTrackingEventHandler). Without a stored UUID nothing is
// sent.

#include <string>
#include <vector>

#include "service/PromotionData.h"
#include "service/http/HttpsClient.h"

namespace gv::Orvane::Event {

class InHouseTracker : public Http::HttpsClient {
  public:
    InHouseTracker() { concurrentRequests = true; }
    static std::string getResourceOf(PromotionType type);

    virtual std::string getUrl(PromotionType type, int gameId);
    virtual std::string addParamater(const std::string& url);
    virtual void trigger(PromotionType type, int gameId);

  protected:
    // ⟨HOST⟩/v3/l/⟨g⟩/⟨u⟩/⟨segment⟩/⟨t⟩/⟨id⟩, or empty (logging missing) without a UUID.
    static std::string EventUrl(const std::string& segment, PromotionType type, int gameId,
                                const char* missing);
    static std::string WithResourceId(const std::string& url);
};

class ClickTracker : public InHouseTracker {
  public:
    std::string getUrl(PromotionType type, int gameId) override;
    std::string addParamater(const std::string& url) override { return WithResourceId(url); }
};

class ExposeTracker : public InHouseTracker {
  public:
    std::string getUrl(PromotionType type, int gameId) override;
    std::string addParamater(const std::string& url) override { return WithResourceId(url); }
};

enum class TrackerEventType { SEE_ADS_INTERSTITIAL = 1, SEE_ADS_REWARD = 2 };

class OrvaneTracker : public Component {
  public:
    TrackerEventType type = TrackerEventType::SEE_ADS_INTERSTITIAL;
    void triggerSeeAdsInterstitial();
    void triggerSeeAdsReward();
    void trigger();
};

class ITrackingEventListener {
  public:
    virtual ~ITrackingEventListener() = default;
    virtual void onTriggerTrackingEvent(const std::string& arg) = 0;
};

class WatchAdsTrackingEventHandler : public Http::HttpsClient, public ITrackingEventListener {
  public:
    WatchAdsTrackingEventHandler() { concurrentRequests = true; }
    std::string adType;
    void onTriggerTrackingEvent(const std::string& arg) override;
    static std::string WatchAdsUrl(const std::string& adType);
};

class TrackingEventBridge : public Component {
  public:
    std::vector<ITrackingEventListener*> handlers;
    WatchAdsTrackingEventHandler* watchAds = nullptr;

    void Awake() override;
    static TrackingEventBridge* Instance();
    static void triggerTrackingEvent(OrvaneTracker* tracker);
};

}  // namespace gv::Orvane::Event
