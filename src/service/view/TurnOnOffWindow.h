#pragma once
// TurnOnOffWindow: the guide that asks the player to switch the system's ads tracking setting on
// (to agree) or off (to decline) and watches the setting until it matches. Also the privacy
// button, the settings shortcut and the scroll-to-top helper of the popup.

#include <array>
#include <string>

#include "engine/Component.h"

namespace gv {
class ScrollView;
class Text;
class Toggle;
}  // namespace gv
namespace gv::Orvane::Tween {
class RotateTween;
class ScaleTween;
}  // namespace gv::Orvane::Tween

namespace gv::Orvane::View {

class PrivacyPopup;

class TurnOnOffWindow : public Component {
  public:
    Text* title = nullptr;
    Text* description = nullptr;
    Text* instruction = nullptr;
    Tween::RotateTween* loading = nullptr;
    PrivacyPopup* privatyPopup = nullptr;
    Tween::ScaleTween* butWaitScaleTweener = nullptr;
    Tween::ScaleTween* scaleTweener = nullptr;
    int index = 0;
    std::array<std::string, 2> titleTexts = {"TURN ON", "TURN OFF"};
    std::array<std::string, 2> descriptionTexts = {
        "You can agree or disagree on our privacy policy. You can change the status anytime if "
        "you need to change it.",
        "You can agree or disagree on our privacy policy. You can change the status anytime if "
        "you need to change it."};
    std::array<std::string, 2> instructionTexts = {
        "Google Setting > Ads > Disable opt out of interest based ads",
        "Google Setting > Ads > Enable opt out of interest based ads"};

    void Awake() override;
    void showTurnOnWindow() { showWindow(true); }
    void showTurnOffWindow() { showWindow(false); }
    void showWindow(bool isOn);
    bool hideOnMatch();
    void checkAdvertisingId();
    void hideWindow(bool hasFinished);
    void backToPreviousWindow();
};

// PrivacyButton: reopens the privacy popup; shown only where players are asked. Its own button,
// when it has one, presses it.
class PrivacyButton : public Component {
  public:
    void Awake() override;
    void Start() override;
    void showPrivacy();
};

class RedirectToSettings : public Component {
  public:
    void openSettingsPage();
};

class ScrollToTop : public Component {
  public:
    ScrollView* scrollBar = nullptr;
    float handleSize = 1;
    void repositionScrollbar();
};

}  // namespace gv::Orvane::View

namespace gv::Orvane::View {

// AdsPrivacySettings: the game's own "ads privacy" screen where the platform has none (desktop):
// one switch for personalised ads (a toggle among its children), written through the platform
// bridge.
class AdsPrivacySettings : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void close() { Owner().SetActive(false); }

  private:
    Toggle* toggle = nullptr;
};

}  // namespace gv::Orvane::View
