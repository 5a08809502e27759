#pragma once
// CrossPromotion: the entry of the in-house library. It owns the life of the full-screen
// promotion of another game (load, show once, hide), lets the game queue actions that run once
// the promotion data has loaded, and answers the interstitial pacing question.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "service/PromotionData.h"

namespace gv::Orvane {

class ForceUpdate;
class Interstitial;
class SceneChecker;
class TextureLifeCycle;
namespace View {
class PrivacyPopup;
}

class CrossPromotion : public Component {
  public:
    enum class Status {
        INIT = 0,
        LOAD_SUCCESS = 1,
        LOAD_FAIL = 2,
        SHOW = 3,
        HIDE = 4,
        DESTROY = 5
    };

    static inline const std::string PREF_AGREEMENT = "GDPRAgreement";

    Company company = Company::Orvane;
    View::PrivacyPopup* privacyPopup = nullptr;
    Orvane::ForceUpdate* forceUpdatePopup = nullptr;
    gv::Event<> onShow;
    gv::Event<> onClose;
    gv::Event<> onDestroy;
    gv::Event<bool> onLoadData;
    Status state = Status::INIT;
    gv::Event<Status> onStateChange;
    TextureLifeCycle* textureLifeCycle = nullptr;
    SceneChecker* sceneChecker = nullptr;
    Interstitial* interstitial = nullptr;

    static CrossPromotion* Instance();

    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void addShowAdsToQueue();
    static void showAds(bool placeHolder);
    static void addCheckForceUpdateToQueue();
    static void showPrivacyWindow(bool isFirstScreen);
    static bool isInterstitialShowable();
    static void reportShowInterstitial();
    static bool IsEURegion();
    static Company getCompany();
    static const std::optional<nlohmann::json>& ExtraData();
    static const std::optional<nlohmann::json>& ForceUpdate();

    void show();
    void hide();
    void onPromotionDataLoad(bool isSuccess);
    void onTextureLoad(bool isSuccess);
    bool IsInitialized() const { return initialized; }
    // Whether the queue has been told (it is told once per run).
    bool HasToldLoadData() const { return toldLoadData; }

  private:
    void SetState(Status next);
    void TellLoadData(bool isSuccess);
    bool initialized = false;
    bool toldLoadData = false;
};

}  // namespace gv::Orvane
