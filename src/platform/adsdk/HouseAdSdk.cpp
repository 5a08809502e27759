#include "platform/adsdk/HouseAdSdk.h"

#include <cstdlib>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gv {

using K = AdNotice::Kind;

HouseAdSdk::HouseAdSdk(World& w) : world(w) {
    const char* fail = std::getenv("GLOOMVAULT_HOUSE_ADS_FAIL");
    failLoads = fail && *fail && std::string(fail) != "0";
}

void HouseAdSdk::Initialize(const AdSdkConfiguration&) {
    Post({K::SdkInitialized, "", "", "", 0, 0});
}

bool HouseAdSdk::ShouldShowConsentDialog() {
    IPrefs* prefs = world.Prefs();
    return prefs && !prefs->HasKey(PREF_CONSENT);
}

void HouseAdSdk::LoadConsentDialog() {
    Post({K::ConsentDialogLoaded, "", "", "", 0, 0});
}

void HouseAdSdk::ShowConsentDialog() {
    GameObject& screen = world.CreateObject("@AdConsent");
    world.DontDestroyOnLoad(&screen);
    screen.AddComponent<Canvas>().sortingOrder = 1000;
    screen.AddComponent<RawImage>().color = {0, 0, 0, 0.85f};
    GameObject& panel = world.CreateObject("Panel", &screen);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.sizeDelta = {600, 520};
    panel.AddComponent<Image>().sprite = "ui/Panel";
    GameObject& text = world.CreateObject("Message", &panel);
    auto& textRect = text.AddComponent<RectTransform>();
    textRect.anchoredPosition = {0, 60};
    textRect.sizeDelta = {520, 300};
    auto& message = text.AddComponent<Text>();
    message.text = "Ads in this game are our own house cards on this computer. No data leaves it for ads.";
    message.fontSize = 30;
    GameObject& ok = world.CreateObject("OK", &panel);
    auto& okRect = ok.AddComponent<RectTransform>();
    okRect.anchoredPosition = {0, -170};
    okRect.sizeDelta = {256, 80};
    ok.AddComponent<Image>().sprite = "ui/ButtonGreen";
    GameObject& label = world.CreateObject("Label", &ok);
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.sizeDelta = {256, 80};
    auto& okText = label.AddComponent<Text>();
    okText.text = "OK";
    okText.fontSize = 34;
    uint64_t id = screen.Id();
    World* w = &world;
    ok.AddComponent<Button>().onClick.AddListener([w, id] {
        if (IPrefs* prefs = w->Prefs()) {
            prefs->SetInt(PREF_CONSENT, 1);
            prefs->Save();
        }
        if (GameObject* s = w->FindById(id)) w->Destroy(s);
    });
}

void HouseAdSdk::RequestInterstitialAd(const std::string& unit, const std::string&,
                                       const std::string&) {
    ++requests;
    if (failLoads) {
        Post({K::InterstitialFailed, unit, "no house card available", "", 0, 0});
        return;
    }
    interstitialLoaded.insert(unit);
    Post({K::InterstitialLoaded, unit, "", "", 0, 0});
}

void HouseAdSdk::RequestRewardedVideo(const std::string& unit, const std::string&,
                                      const std::string&, double, double, const std::string&) {
    ++requests;
    if (failLoads) {
        Post({K::RewardedVideoFailed, unit, "no house video available", "", 0, 0});
        return;
    }
    rewardedLoaded.insert(unit);
    Post({K::RewardedVideoLoaded, unit, "", "", 0, 0});
}

GameObject* HouseAdSdk::Card() const {
    return cardId ? world.FindById(cardId) : nullptr;
}

void HouseAdSdk::ShowInterstitialAd(const std::string& unit) {
    if (!interstitialLoaded.erase(unit) || Card()) return;
    GameObject& card = world.CreateObject("@HouseInterstitial");
    world.DontDestroyOnLoad(&card);
    card.AddComponent<Canvas>().sortingOrder = 1000;
    card.AddComponent<RawImage>().color = {0.08f, 0.06f, 0.12f, 1};
    GameObject& title = world.CreateObject("Title", &card);
    title.AddComponent<Text>().text = "Gloomvault";
    GameObject& close = world.CreateObject("Close", &card);
    close.AddComponent<RawImage>();
    close.AddComponent<RectTransform>().anchoredPosition = {480, 900};
    cardId = card.Id();
    World* w = &world;
    close.AddComponent<Button>().onClick.AddListener([this, w, unit] {
        if (GameObject* c = Card()) w->Destroy(c);
        cardId = 0;
        Post({K::InterstitialDismissed, unit, "", "", 0, 0});
    });
    Post({K::InterstitialShown, unit, "", "", 0, 0});
}

void HouseAdSdk::ShowRewardedVideo(const std::string& unit, const std::string&) {
    if (!rewardedLoaded.erase(unit)) return;
    Post({K::RewardedVideoShown, unit, "", "", 0, 0});
    Post({K::RewardedVideoReceivedReward, unit, "", "reward", 1, 0});
    Post({K::RewardedVideoClosed, unit, "", "", 0, 0});
}

void HouseAdSdk::CreateBanner(const std::string& unit) {
    Post({K::BannerLoaded, unit, "", "", 0, 50});
}

std::vector<AdNotice> HouseAdSdk::TakeNotices() {
    std::vector<AdNotice> out;
    out.swap(notices);
    return out;
}

}  // namespace gv
