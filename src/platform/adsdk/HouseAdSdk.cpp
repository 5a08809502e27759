/*
 * Simulates an ad service with screens built from the game's own UI. A request marks its unit as
 * loaded, the matching show call uses up that mark and builds a card, and the card's callbacks
 * close it again. Progress is reported through AdNotice entries gathered in one queue, which the
 * main loop collects with TakeNotices, so callers learn nothing from a request itself.
 * Interstitials and videos share a single card slot, cardId, so neither opens while the other is
 * on screen.
 */
#include "platform/adsdk/HouseAdSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/BackKeyButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gv {

using K = AdNotice::Kind;

HouseAdSdk::HouseAdSdk(World& w) : world(w) {
    const char* fail = std::getenv("GLOOMVAULT_HOUSE_ADS_FAIL");
    // Unset, empty or exactly "0" leaves loads working; any other text makes them fail, even
    // "false".
    failLoads = fail && *fail && std::string(fail) != "0";
    // Text that is not a number parses as 0 and is raised to 0.5, and "90" is cut to 60. The lower
    // bound also keeps a zero length out of the player's division.
    if (const char* seconds = std::getenv("GLOOMVAULT_HOUSE_VIDEO_SECONDS"); seconds && *seconds)
        videoSeconds = std::clamp(std::strtof(seconds, nullptr), 0.5f, 60.0f);
}

void HouseAdSdk::Initialize(const AdSdkConfiguration&) {
    Log::Debug("House ad SDK started");
    Post({K::SdkInitialized, "", "", "", 0, 0});
}

// Only the presence of the key counts, not its value. Without a preference store the dialog is not
// asked for.
bool HouseAdSdk::ShouldShowConsentDialog() {
    IPrefs* prefs = world.Prefs();
    return prefs && !prefs->HasKey(PREF_CONSENT);
}

void HouseAdSdk::LoadConsentDialog() {
    Post({K::ConsentDialogLoaded, "", "", "", 0, 0});
}

// This screen is not recorded in cardId, so Card() does not report it and CloseCard leaves it
// alone. The answer is stored when OK is pressed, and no notice is posted for it.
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
    // The click handler keeps the id and looks the screen up again, so it copes with a screen that
    // is already gone. It captures the world instead of this object, as it needs nothing else from
    // here.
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
    // Failed loads are counted too, so a test can count the retries.
    ++requests;
    if (failLoads) {
        Post({K::InterstitialFailed, unit, "no house card available", "", 0, 0});
        return;
    }
    // A set holds each unit once: two requests before a show still allow only one show.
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
    // Rewarded units have their own set, which HasRewardedVideo reads, so an interstitial loaded
    // under the same unit name does not count as a video.
    rewardedLoaded.insert(unit);
    Post({K::RewardedVideoLoaded, unit, "", "", 0, 0});
}

// The card is looked up by id on each call, so one destroyed elsewhere reads as no card even while
// cardId is still set. Zero means none was made or the last was closed.
GameObject* HouseAdSdk::Card() const {
    return cardId ? world.FindById(cardId) : nullptr;
}

namespace {

// Adds the RectTransform itself, so call it once on an object that has none yet.
RectTransform& Place(GameObject& o, Vector2 position, Vector2 size) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The returned reference lets the caller set a colour, or keep the address for text that changes
// later, as the video countdown does.
Text& Label(World& world, GameObject& parent, const char* name, const std::string& text, int size,
            Vector2 position, Vector2 box) {
    GameObject& o = world.CreateObject(name, &parent);
    Place(o, position, box);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// Plays the house video: counts its seconds down on screen and pays once it has run its length.
class HouseVideoPlayer : public Component {
  public:
    // Update divides by this, so it must be above zero.
    float length = 5;
    float played = 0;
    // Neither pointer is owned. Both point into children of the card that carries this player.
    Text* countdown = nullptr;
    Image* progress = nullptr;
    std::function<void()> finished;

    void Update() override {
        // Unscaled time keeps the video running at normal speed when the game's time scale is
        // changed or set to zero.
        played += GetWorld().GetTime().unscaledDeltaTime;
        float left = std::max(0.0f, length - played);
        // Rounding up keeps the last second visible: with a length of 5 and 4.2 played, 0.8 is
        // left and the text says 1. It says 0 only once the video is over.
        if (countdown)
            countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        if (progress) progress->fillAmount = std::min(1.0f, played / length);
        if (played >= length && finished) {
            // The callback closes the card that holds this player, so it is moved to a local first
            // and does not run from a member of an object being destroyed. Clearing the member,
            // which a move alone need not leave empty, keeps a further Update from paying twice.
            auto done = std::move(finished);
            finished = nullptr;
            done();
        }
    }
};

}  // namespace

// A full-screen house card over everything: a poster of the game, a close button inside the
// screen's top right corner that Escape and the back key press too. Taps beside the poster do
// nothing: the card only closes through its button.
GameObject& HouseAdSdk::MakeCard(const char* name, const std::string& headline,
                                 std::function<void()> onClose) {
    // Callers check Card() first: a second card would overwrite cardId, and CloseCard could no
    // longer reach the first.
    GameObject& card = world.CreateObject(name);
    world.DontDestroyOnLoad(&card);
    card.AddComponent<Canvas>().sortingOrder = 1000;
    // Full opacity hides the game behind the card, while the consent screen's 0.85 lets it show
    // through.
    card.AddComponent<RawImage>().color = {0.08f, 0.06f, 0.12f, 1};
    GameObject& poster = world.CreateObject("Poster", &card);
    Place(poster, {0, 40}, {600, 860});
    poster.AddComponent<Image>().sprite = "ui/Panel";
    GameObject& logo = world.CreateObject("Logo", &poster);
    Place(logo, {0, 170}, {360, 360});
    auto& logoPicture = logo.AddComponent<Image>();
    logoPicture.sprite = "ui/Logo";
    logoPicture.preserveAspect = true;
    logoPicture.raycastTarget = false;
    Label(world, poster, "Title", "GLOOMVAULT", 56, {0, -80}, {540, 80}).color = {0.96f, 0.8f, 0.46f, 1};
    Label(world, poster, "Headline", headline, 28, {0, -190}, {520, 120});
    GameObject& close = world.CreateObject("Close", &card);
    Place(close, {285, 565}, {110, 110});
    close.AddComponent<Image>().sprite = "ui/ButtonClose";
    close.AddComponent<Button>().onClick.AddListener(std::move(onClose));
    close.AddComponent<BackKeyButton>();
    cardId = card.Id();
    return card;
}

// The id is cleared even when the object is already gone, so a repeated call does nothing and the
// next ad may be shown.
void HouseAdSdk::CloseCard() {
    if (GameObject* c = Card()) world.Destroy(c);
    cardId = 0;
}

void HouseAdSdk::ShowInterstitialAd(const std::string& unit) {
    // The loaded mark is used up before the card check, so each load allows one show call. A call
    // for a unit that was not loaded, or made while a card is up, ends without a notice.
    if (!interstitialLoaded.erase(unit) || Card()) return;
    MakeCard("@HouseInterstitial", "Another dive into the vault awaits. Three by three, card by card.",
             [this, unit] {
                 CloseCard();
                 Post({K::InterstitialDismissed, unit, "", "", 0, 0});
             });
    Post({K::InterstitialShown, unit, "", "", 0, 0});
}

void HouseAdSdk::ShowRewardedVideo(const std::string& unit, const std::string&) {
    if (!rewardedLoaded.erase(unit) || Card()) return;
    // Closed before its end, the video pays nothing, as a skipped video.
    GameObject& card = MakeCard("@HouseRewardedVideo", "Watch to the end for your reward.", [this, unit] {
        CloseCard();
        Post({K::RewardedVideoClosed, unit, "", "", 0, 0});
    });
    GameObject* poster = card.Find("Poster");
    GameObject& bar = world.CreateObject("Progress", poster);
    Place(bar, {0, -300}, {480, 24});
    bar.AddComponent<Image>().color = {0.3f, 0.28f, 0.36f, 1};
    GameObject& fill = world.CreateObject("Fill", &bar);
    // The fill has the same size as the bar behind it, so a fillAmount of 1 covers the bar
    // exactly.
    Place(fill, {0, 0}, {480, 24});
    auto& fillPicture = fill.AddComponent<Image>();
    fillPicture.color = {0.46f, 0.8f, 0.42f, 1};
    // Starts empty, so the bar does not look full before the player's first Update.
    fillPicture.fillAmount = 0;
    auto player = std::make_unique<HouseVideoPlayer>();
    // The length is copied here, so changing videoSeconds affects the next video and not the one
    // playing.
    player->length = videoSeconds;
    player->progress = &fillPicture;
    player->countdown = &Label(world, *poster, "Countdown", "", 28, {0, -350}, {480, 50});
    player->finished = [this, unit] {
        CloseCard();
        // The reward is queued before the closing notice, so a listener that reads in order knows
        // of the reward when it handles the close.
        Post({K::RewardedVideoReceivedReward, unit, "", "reward", 1, 0});
        Post({K::RewardedVideoClosed, unit, "", "", 0, 0});
    };
    // The card takes ownership and leaves player null, so its fields are all set before this line.
    card.AddComponent(std::move(player));
    Post({K::RewardedVideoShown, unit, "", "", 0, 0});
}

// Builds nothing on screen and ignores failLoads: the banner exists only as this notice and the
// flag that ShowBanner sets.
void HouseAdSdk::CreateBanner(const std::string& unit) {
    Post({K::BannerLoaded, unit, "", "", 0, 50});
}

std::vector<AdNotice> HouseAdSdk::TakeNotices() {
    std::vector<AdNotice> out;
    // The swap leaves the queue empty, so each notice is handed out once, in the order posted, and
    // any posted while the caller works through this batch wait for the next call.
    out.swap(notices);
    return out;
}

}  // namespace gv
