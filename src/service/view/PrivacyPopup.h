#pragma once
// PrivacyPopup: decides whether the player must be shown the privacy policy (regions that must
// be asked), shows it with the text fetched from the service (cached by version) and expresses
// the answer through the platform's ads tracking setting. Once it closes it records the answer,
// switches the outside SDKs on and starts the session.

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Component.h"
#include "service/TextTool.h"

namespace gv {
class GameObject;
class RectTransform;
class ScrollView;
class Text;
}  // namespace gv

namespace gv::Orvane::Http {
class TextLoader;
}
namespace gv::Orvane::Tween {
class ColorTween;
class ScaleTween;
}  // namespace gv::Orvane::Tween

namespace gv::Orvane::View {

class TurnOnOffWindow;

class PrivacyPopup : public Component {
  public:
    // The EU list with the rest of the EEA, the United Kingdom and Switzerland.
    static inline const std::array<std::string, 37> EU_CODES = {
        "AT", "BE", "BG",  "HR",  "CY",  "CZ",  "DK", "EE", "FI", "FR", "DE", "GR", "HU",
        "IE", "IT", "LV",  "LT",  "LU",  "MT",  "NL", "PL", "PT", "RO", "SK", "SI", "ES",
        "SE", "AE", "BGN", "HRK", "EUR", "RON", "IS", "LI", "NO", "GB", "CH"};
    static inline const std::string PRIVACY_POLICY_VERSION = "PrivacyPolicyVersion";
    static inline const std::string PRIVACY_POLICY = "privacyPolicy";

    Tween::ColorTween* showBackgroundColorTweener = nullptr;
    Tween::ScaleTween* showFrameScaleTweener = nullptr;
    Tween::ScaleTween* showWaitFrameScaleTweener = nullptr;
    GameObject* waitPopupGO = nullptr;
    TurnOnOffWindow* turnOnOffWindow = nullptr;
    Text* descriptionText = nullptr;
    Http::TextLoader* textLoader = nullptr;
    RectTransform* scrollMe = nullptr;
    GameObject* thirdParties = nullptr;
    std::unique_ptr<TextTool> textTool;
    ScrollView* scrollBar = nullptr;
    int privacyPolicyVersion = 0;

    void Awake() override;
    void Start() override;

    void showWindow();
    void parseData(const nlohmann::json& json);
    void onReceieveText(bool isSuccess);
    void extractDescription(const nlohmann::json& json);
    void replaceDescription(const std::string& text);
    void playShowWindow();
    void hideWindowWithAgreement();
    void getAndroidAdvertisingId();
    void showWaitWindow();
    void showFrameWindow();
    void checkTrackability();
    void invokeHide();
    void hideSelf();
    // Backslash escapes (\n, \t, \", \\, \uXXXX) become their characters.
    static std::string Unescape(const std::string& text);

  private:
    void Prepare();
    Sequence AskAdvertisingId();
    Sequence DeactivateLater();
    void DetachHideSelf();
    uint64_t hideSelfListener = 0;
    uint64_t scrollTopListener = 0;
    bool prepared = false;
};

}  // namespace gv::Orvane::View
