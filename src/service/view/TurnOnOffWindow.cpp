/*
 * Guides the player through changing the ads tracking setting and closes once it matches. Showing
 * the window stores the wanted state in index and starts a half-second poll; a poll asks the
 * platform bridge, keeps the finished answer in UUIDLoader and compares it with index. A match
 * stops the poll, plays the closing tween and saves the agreement preference, while going back
 * closes without saving. The smaller components open the privacy popup or the settings, tie a
 * toggle to the bridge and reset a scroll position.
 */
#include "service/view/TurnOnOffWindow.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "service/CrossPromotion.h"
#include "service/Logger.h"
#include "service/PlatformBridge.h"
#include "service/http/UUIDLoader.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/PrivacyPopup.h"

namespace gv::Orvane::View {

using Http::UUIDLoader;

void TurnOnOffWindow::Awake() {
    RegisterMethod("checkAdvertisingId", [this] { checkAdvertisingId(); });
    if (!scaleTweener) scaleTweener = GetComponent<Tween::ScaleTween>();
}

void TurnOnOffWindow::showWindow(bool isOn) {
    index = isOn ? 0 : 1;
    if (title) title->text = titleTexts[index];
    if (description) description->text = descriptionTexts[index];
    if (instruction) instruction->text = instructionTexts[index];
    if (loading) loading->enableRotation(true);
    // Polling starts before the first comparison because a match calls hideWindow, whose
    // CancelInvoke must find the repeat already scheduled; in the other order it would keep
    // running behind a closed window.
    InvokeRepeating("checkAdvertisingId", 0, 0.5f);
    if (!hideOnMatch() && scaleTweener) scaleTweener->play();
}

// Compares the value last stored in UUIDLoader, without asking the platform. With index 1 (turn
// off) and tracking still enabled neither branch fits, so it returns false and the window stays.
bool TurnOnOffWindow::hideOnMatch() {
    bool enabled = UUIDLoader::isTrackingEnabled();
    if (enabled && index == 0) {
        Logger::debug("is on, good to go");
    } else if (!enabled && index == 1) {
        Logger::debug("is off, good to go");
    } else {
        return false;
    }
    hideWindow(true);
    return true;
}

void TurnOnOffWindow::checkAdvertisingId() {
    if (hideOnMatch()) return;
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    if (!bridge) {
        Logger::error("error: no platform bridge for the advertising id");
        return;
    }
    AdvertisingIdAnswer answer = bridge->QueryAdvertisingId();
    // An unfinished answer leaves the stored values alone; the next repeat asks again.
    if (!answer.hasFinished) return;
    UUIDLoader::advertisingId() = answer.strAdid;
    UUIDLoader::isTrackingEnabled() = answer.isTrackingEnabled;
    Logger::debug(std::string("android uuid enabled? ") +
                  (answer.isTrackingEnabled ? "True" : "False"));
    // Compared again at once, so a change just read closes the window without waiting for the next
    // tick.
    hideOnMatch();
}

void TurnOnOffWindow::hideWindow(bool hasFinished) {
    CancelInvoke();
    if (loading) loading->enableRotation(false);
    if (scaleTweener) {
        scaleTweener->startDelay = 0;
        scaleTweener->playReverse();
    }
    if (!hasFinished) return;
    if (IPrefs* prefs = GetWorld().Prefs()) {
        // The same 1 is saved for on and off, so this preference does not tell which was chosen.
        prefs->SetInt(CrossPromotion::PREF_AGREEMENT, 1);
        prefs->Save();
    }
    if (privatyPopup) privatyPopup->invokeHide();
}

void TurnOnOffWindow::backToPreviousWindow() {
    hideWindow(false);
    if (index == 1) {
        if (butWaitScaleTweener) butWaitScaleTweener->play();
    } else if (privatyPopup) {
        privatyPopup->showFrameWindow();
    }
}

void PrivacyButton::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { showPrivacy(); });
}

void PrivacyButton::Start() {
    Owner().SetActive(CrossPromotion::IsEURegion());
}

void PrivacyButton::showPrivacy() {
    CrossPromotion::showPrivacyWindow(false);
}

void RedirectToSettings::openSettingsPage() {
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    if (bridge && bridge->OpenAdsPrivacySettings()) return;
    // No system page: the game's own screen, when the scene has one.
    for (AdsPrivacySettings* screen : GetWorld().FindObjectsOfType<AdsPrivacySettings>(true)) {
        screen->Owner().SetActive(true);
        return;
    }
    Logger::error("Could not open the ads privacy settings.");
}

void AdsPrivacySettings::Awake() {
    toggle = Owner().GetComponentInChildren<Toggle>(true);
    if (!toggle) toggle = &Owner().AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([this](bool on) {
        if (IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>())
            bridge->SetTrackingEnabled(on);
    });
}

void AdsPrivacySettings::OnEnable() {
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    // Set silently: a notified change would run the listener from Awake and write the value just
    // read back to the bridge.
    if (toggle && bridge) toggle->SetIsOnWithoutNotify(bridge->QueryAdvertisingId().isTrackingEnabled);
}

void AdsPrivacySettings::Update() {
    if (!toggle) return;
    // Refreshed per frame because the silent set in OnEnable raises no event that could swap the
    // sprite.
    if (auto* image = toggle->GetComponent<Image>())
        image->sprite = toggle->IsOn() ? "ui/ToggleOn" : "ui/ToggleOff";
}

void ScrollToTop::repositionScrollbar() {
    handleSize = 0.08560523f;
    if (scrollBar) scrollBar->SetNormalizedPosition({scrollBar->NormalizedPosition().x, 1});
}

GV_REGISTER_COMPONENT(TurnOnOffWindow);
GV_REGISTER_COMPONENT(PrivacyButton);
GV_REGISTER_COMPONENT(RedirectToSettings);
GV_REGISTER_COMPONENT(ScrollToTop);
GV_REGISTER_COMPONENT(AdsPrivacySettings);

}  // namespace gv::Orvane::View
