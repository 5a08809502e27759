#pragma once
// HouseAdSdk: the desktop stand-in for the advertising SDK. Its interstitial is a full-screen
// house card with a close button; its rewarded video is a house card that plays for a few
// seconds (GLOOMVAULT_HOUSE_VIDEO_SECONDS, 5 by default) and pays only when watched to its end;
// its consent dialog is a simple screen, and every notice is queued for the main loop. Loads can
// be made to fail (the GLOOMVAULT_HOUSE_ADS_FAIL environment variable, or FailLoads) to exercise
// the retries.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "integration/AdSdk.h"

namespace gv {

class World;
class GameObject;

class HouseAdSdk : public IAdSdk {
  public:
    static inline const std::string PREF_CONSENT = "houseAdsConsentAnswered";

    explicit HouseAdSdk(World& world);

    void Initialize(const AdSdkConfiguration& configuration) override;
    bool ShouldShowConsentDialog() override;
    void LoadConsentDialog() override;
    void ShowConsentDialog() override;
    void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>&) override {}
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>&) override {}
    void RequestInterstitialAd(const std::string& unit, const std::string&,
                               const std::string&) override;
    void RequestRewardedVideo(const std::string& unit, const std::string&, const std::string&,
                              double, double, const std::string&) override;
    void ShowInterstitialAd(const std::string& unit) override;
    bool HasRewardedVideo(const std::string& unit) override {
        return rewardedLoaded.count(unit) > 0;
    }
    void ShowRewardedVideo(const std::string& unit, const std::string& customData) override;
    void CreateBanner(const std::string& unit) override;
    void ShowBanner(const std::string&, bool visible) override { bannerVisible = visible; }
    std::vector<AdNotice> TakeNotices() override;

    void FailLoads(bool fail) { failLoads = fail; }
    bool BannerVisible() const { return bannerVisible; }
    // The house card on screen (interstitial or video), if any.
    GameObject* Card() const;
    float videoSeconds = 5;
    int RequestCount() const { return requests; }

  private:
    void Post(AdNotice notice) { notices.push_back(std::move(notice)); }
    GameObject& MakeCard(const char* name, const std::string& headline, std::function<void()> onClose);
    void CloseCard();
    World& world;
    std::vector<AdNotice> notices;
    std::set<std::string> interstitialLoaded, rewardedLoaded;
    bool failLoads = false;
    bool bannerVisible = false;
    uint64_t cardId = 0;
    int requests = 0;
};

}  // namespace gv
