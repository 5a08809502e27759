/*
 * Runs the privacy popup from the first question to the recorded answer. Prepare() sets up the
 * texts and starts reading the advertising id; showWindow() asks for the policy, and its result
 * either opens the frame or closes the popup, depending on the region. On agreement the platform
 * is polled again, and the tracking flag decides between invokeHide() and the window that asks for
 * tracking to be turned on. The closing paths meet in hideSelf(), which stores the agreement,
 * starts the session and deactivates the object a little later. The id and flag are shared through
 * UUIDLoader's class-wide values.
 */
#include "service/view/PrivacyPopup.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "service/CrossPromotion.h"
#include "service/Logger.h"
#include "service/PlatformBridge.h"
#include "service/SessionLifeCycle.h"
#include "service/http/TextLoader.h"
#include "service/http/UUIDLoader.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/TurnOnOffWindow.h"

namespace gv::Orvane::View {

using Http::UUIDLoader;

void PrivacyPopup::Awake() {
    // The name must match the string given to InvokeRepeating and CancelInvoke below, which find
    // the method by it.
    RegisterMethod("getAndroidAdvertisingId", [this] { getAndroidAdvertisingId(); });
}

void PrivacyPopup::Start() {
    Prepare();
}

// Runs once, before the first frame or before the first showing, whichever is earlier.
void PrivacyPopup::Prepare() {
    // Both Start() and showWindow() come through here, so the guard keeps a second pass from
    // starting another id query or putting the default text over a fetched one.
    if (prepared) return;
    prepared = true;
    StartSequence(AskAdvertisingId());
    if (IPrefs* prefs = GetWorld().Prefs(); prefs && prefs->HasKey(PRIVACY_POLICY_VERSION))
        privacyPolicyVersion = prefs->GetInt(PRIVACY_POLICY_VERSION);
    textTool = std::make_unique<TextTool>();
    if (textLoader) {
        textLoader->privacyPopup = this;
        replaceDescription(textLoader->readDeafultDescription());
    }
    // Hidden by scale, not deactivated, so the object stays active.
    if (turnOnOffWindow) turnOnOffWindow->Owner().GetTransform().localScale = {0, 0, 0};
    DetachHideSelf();
}

// Polls once per frame until the platform has an answer, then publishes id and flag together.
// Without a bridge it ends at once and leaves both values as they were.
Sequence PrivacyPopup::AskAdvertisingId() {
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    if (!bridge) co_return;
    for (;;) {
        AdvertisingIdAnswer answer = bridge->QueryAdvertisingId();
        if (answer.hasFinished) {
            UUIDLoader::advertisingId() = answer.strAdid;
            UUIDLoader::isTrackingEnabled() = answer.isTrackingEnabled;
            co_return;
        }
        co_await NextFrame();
    }
}

void PrivacyPopup::showWindow() {
    Prepare();
    // No loader is handled like a failed fetch: the popup opens with the text it has in the EU
    // region and closes elsewhere.
    if (!textLoader) {
        onReceieveText(false);
        return;
    }
    textLoader->request([this](bool ok) { onReceieveText(ok); });
}

void PrivacyPopup::parseData(const nlohmann::json& json) {
    if (CrossPromotion::IsEURegion())
        extractDescription(json);
    else
        hideSelf();
}

void PrivacyPopup::onReceieveText(bool isSuccess) {
    // Outside the region a failed fetch closes the popup here, while a successful one needs
    // nothing more because parseData() is what calls hideSelf() in that case.
    if (!CrossPromotion::IsEURegion()) {
        if (!isSuccess) hideSelf();
        return;
    }
    // A player who must be asked is asked, with the default text when the service is away; the
    // answer is recorded only when given. The service being away is said once already.
    if (!isSuccess)
        Logger::debug("Privacy policy could not be fetched; showing the default text.");
    playShowWindow();
}

void PrivacyPopup::extractDescription(const nlohmann::json& json) {
    auto v = json.find("version");
    if (v == json.end() || !v->is_number()) return;
    // A fractional version is cut toward zero, so 3.7 counts as 3. The range test comes before the
    // cast because converting a double that does not fit an int is undefined, and its negated form
    // also turns away NaN.
    double d = std::trunc(v->get<double>());
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return;
    int version = static_cast<int>(d);
    IPrefs* prefs = GetWorld().Prefs();
    // For a version already known the policy in the answer is ignored and the cached text is used.
    // An empty cache leaves the present description in place.
    if (version == privacyPolicyVersion) {
        std::string cached = textTool->loadTextFromCache(PRIVACY_POLICY);
        if (!cached.empty()) replaceDescription(cached);
        return;
    }
    privacyPolicyVersion = version;
    auto text = json.find(PRIVACY_POLICY);
    if (text == json.end() || !text->is_string()) return;
    const std::string& policy = text->get_ref<const std::string&>();
    if (policy.empty()) {
        // An empty policy stores version 0, so after a restart an answer with any other version
        // counts as new and its text is taken.
        if (prefs) prefs->SetInt(PRIVACY_POLICY_VERSION, 0);
    } else {
        replaceDescription(policy);
        textTool->saveText(PRIVACY_POLICY, policy);
        if (prefs) prefs->SetInt(PRIVACY_POLICY_VERSION, version);
    }
    if (prefs) prefs->Save();
}

namespace {

// Returns -1 for anything that is not a hex digit, which Unescape() uses to reject the sequence.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to three bytes, enough because four hex digits reach at most 0xFFFF. For example 0xE9
// becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// Works in a single pass, so an escaped backslash followed by n gives a backslash and an n, not a
// line break.
std::string PrivacyPopup::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash as the very last character has nothing to escape and is copied as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char e = text[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\'':
                out += '\'';
                break;
            case '\\':
                out += '\\';
                break;
            case 'u': {
                unsigned code = 0;
                bool ok = i + 4 < text.size();
                for (size_t j = 1; ok && j <= 4; ++j) {
                    int v = HexValue(text[i + j]);
                    ok = v >= 0;
                    code = code * 16 + static_cast<unsigned>(v < 0 ? 0 : v);
                }
                if (!ok) {
                    out += "\\u";  // not an escape: kept as written
                    break;
                }
                AppendUtf8(out, code);
                // Skips the four digits. In the failed case above i stays put, so whatever follows
                // the 'u' is read again as ordinary text.
                i += 4;
                break;
            }
            default:
                // Unknown escapes keep their backslash, so no character of the text is lost.
                out += '\\';
                out += e;
        }
    }
    return out;
}

void PrivacyPopup::replaceDescription(const std::string& text) {
    std::string shown = Unescape(text);
    if (descriptionText) descriptionText->text = shown;
    if (scrollMe) {
        int lines = 1;
        // Lines are counted after unescaping, when written \n sequences have become real breaks.
        // Ten breaks at font size 32 give 11 lines of 40, so the height is 440 + 500 = 940. Lines
        // that wrap on their own are not counted.
        for (char c : shown) lines += c == '\n';
        float lineHeight = (descriptionText ? descriptionText->fontSize : 32) * 1.25f;
        scrollMe->sizeDelta.y = lines * lineHeight + 500;
    }
}

void PrivacyPopup::playShowWindow() {
    // Without a name this cancels the popup's pending repeats, including an id poll left from an
    // earlier agreement.
    CancelInvoke();
    GameObject* frame = showFrameScaleTweener ? &showFrameScaleTweener->Owner() : nullptr;
    if (frame)
        if (GameObject* bar = frame->Find("InnerTextBox/Scrollbar"))
            scrollBar = bar->GetComponent<ScrollView>();
    if (showFrameScaleTweener) {
        // The listener of the previous showing is removed first, or each reopening would add one
        // more.
        if (scrollTopListener) showFrameScaleTweener->onEnd.RemoveListener(scrollTopListener);
        ScrollView* bar = scrollBar;
        scrollTopListener = showFrameScaleTweener->onEnd.AddListener([bar] {
            ScrollToTop top;
            top.scrollBar = bar;
            top.repositionScrollbar();
        });
    }
    if (showBackgroundColorTweener) showBackgroundColorTweener->play();
    if (showFrameScaleTweener) showFrameScaleTweener->play();
}

void PrivacyPopup::hideWindowWithAgreement() {
    // The platform is asked again, so the decision rests on the tracking setting at this moment
    // and not on what Prepare() started reading earlier.
    InvokeRepeating("getAndroidAdvertisingId", 0, 0.1f);
}

void PrivacyPopup::getAndroidAdvertisingId() {
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    if (!bridge) {
        Logger::error("error: no platform bridge for the advertising id");
        return;
    }
    AdvertisingIdAnswer answer = bridge->QueryAdvertisingId();
    // Not ready yet: the next repeat tries again.
    if (!answer.hasFinished) return;
    UUIDLoader::advertisingId() = answer.strAdid;
    UUIDLoader::isTrackingEnabled() = answer.isTrackingEnabled;
    Logger::debug(std::string("android uuid enabled? ") +
                  (answer.isTrackingEnabled ? "True" : "False"));
    // Polling stops before the decision is taken, so one agreement leads to one decision.
    CancelInvoke("getAndroidAdvertisingId");
    checkTrackability();
}

void PrivacyPopup::showWaitWindow() {
    if (waitPopupGO) waitPopupGO->SetActive(true);
    if (showWaitFrameScaleTweener) showWaitFrameScaleTweener->play();
    if (showFrameScaleTweener) showFrameScaleTweener->playReverse();
}

void PrivacyPopup::showFrameWindow() {
    if (showFrameScaleTweener) showFrameScaleTweener->play();
}

// With tracking off nothing is recorded and the popup stays open: the policy frame shrinks away
// while the other window asks for the setting.
void PrivacyPopup::checkTrackability() {
    if (UUIDLoader::isTrackingEnabled()) {
        invokeHide();
        return;
    }
    if (turnOnOffWindow) turnOnOffWindow->showTurnOnWindow();
    if (showFrameScaleTweener) {
        showFrameScaleTweener->startDelay = 0;
        showFrameScaleTweener->playReverse();
    }
}

void PrivacyPopup::invokeHide() {
    // A tween on an inactive object does not run and raises no onEnd, so waiting for it would
    // leave the popup open for good.
    if (!showFrameScaleTweener || !showFrameScaleTweener->Owner().ActiveInHierarchy()) {
        hideSelf();
    } else {
        // Drops the listener of an earlier call, so closing twice does not run hideSelf() twice.
        DetachHideSelf();
        hideSelfListener = showFrameScaleTweener->onEnd.AddListener([this] { hideSelf(); });
        showFrameScaleTweener->startDelay = 0;
        // The frame is already shrinking, for instance after checkTrackability(), and
        // playReverse() would be ignored. hideSelf() runs right away and detaches the listener
        // just added, so the end of that run does not call it again.
        if (showFrameScaleTweener->IsReversed())
            hideSelf();
        else
            showFrameScaleTweener->playReverse();
    }
    if (showBackgroundColorTweener) {
        showBackgroundColorTweener->startDelay = 0;
        showBackgroundColorTweener->playReverse();
    }
}

void PrivacyPopup::DetachHideSelf() {
    if (hideSelfListener && showFrameScaleTweener)
        showFrameScaleTweener->onEnd.RemoveListener(hideSelfListener);
    // Zero stands for no listener, which makes repeated calls harmless.
    hideSelfListener = 0;
}

void PrivacyPopup::hideSelf() {
    Logger::debug("Privacy popup closed");
    // The agreement is saved before the third parties are activated and the session is started
    // further down.
    if (IPrefs* prefs = GetWorld().Prefs()) {
        prefs->SetInt(CrossPromotion::PREF_AGREEMENT, 1);
        prefs->Save();
    }
    if (turnOnOffWindow) turnOnOffWindow->Owner().GetTransform().localScale = {0, 0, 0};
    // The decline frame goes too, or it would cover the policy when the popup is opened again.
    if (waitPopupGO) waitPopupGO->GetTransform().localScale = {0, 0, 0};
    for (AdsPrivacySettings* screen : Owner().GetComponentsInChildren<AdsPrivacySettings>()) screen->close();
    DetachHideSelf();
    if (thirdParties && !thirdParties->ActiveSelf()) thirdParties->SetActive(true);
    SessionLifeCycle::initializeCrossPromotionSession();
    // Deactivation is delayed because invokeHide() may still start the background fade after this
    // method returns, and tweens need an active object to run.
    StartSequence(DeactivateLater());
}

Sequence PrivacyPopup::DeactivateLater() {
    co_await RealSeconds(0.5f);
    Owner().SetActive(false);
}

GV_REGISTER_COMPONENT(PrivacyPopup);

}  // namespace gv::Orvane::View
