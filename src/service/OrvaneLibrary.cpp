#include "service/OrvaneLibrary.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "service/CrossPromotion.h"
#include "service/CrossPromotionUIEventHandler.h"
#include "service/ForceUpdate.h"
#include "service/Interstitial.h"
#include "service/SessionLifeCycle.h"
#include "service/TargetFrameControl.h"
#include "service/TextureLifeCycle.h"
#include "service/badge/Badge.h"
#include "service/event/ButtonEventBinder.h"
#include "service/event/InHouseTracker.h"
#include "service/http/TextLoader.h"
#include "service/http/TextureLoader.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/PrivacyPopup.h"
#include "service/view/SlideViews.h"
#include "service/view/TurnOnOffWindow.h"
#include "service/view/View.h"
#include "service/view/ViewLifeCycle.h"

namespace gv::Orvane {

namespace {

using Tween::ColorTween;
using Tween::ScaleTween;

// Tweens get their settings before they wake, so the start delay they remember is the set one.
ScaleTween& AddScale(GameObject& o, Vector3 from, Vector3 to, float duration = 0.3f,
                     float delay = 0) {
    auto t = std::make_unique<ScaleTween>();
    t->fromScale = from;
    t->toScale = to;
    t->duration = duration;
    t->startDelay = delay;
    return static_cast<ScaleTween&>(o.AddComponent(std::move(t)));
}

ColorTween& AddColor(GameObject& o, Color from, Color to, float duration = 0.3f, float delay = 0) {
    auto t = std::make_unique<ColorTween>();
    t->fromColor = from;
    t->toColor = to;
    t->duration = duration;
    t->startDelay = delay;
    return static_cast<ColorTween&>(o.AddComponent(std::move(t)));
}

RectTransform& AddRect(GameObject& o, Vector2 position, Vector2 size) {
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

Text& AddText(World& world, GameObject* parent, const char* name, const std::string& text,
              int size) {
    GameObject& o = world.CreateObject(name, parent);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

Button& AddButton(World& world, GameObject* parent, const char* name, Vector2 position) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<RawImage>();
    AddRect(o, position, {400, 120});
    return o.AddComponent<Button>();
}

void BuildImagePromotion(World& world, GameObject* canvas) {
    GameObject& typeImage = world.CreateObject("TypeImage", canvas);
    typeImage.AddComponent<View::Hider>().type = PromotionType::IMAGE;

    GameObject& background = world.CreateObject("Background", &typeImage);
    background.AddComponent<RawImage>().color = Color::Clear();
    AddColor(background, Color::Clear(), {0, 0, 0, 0.75f});
    background.AddComponent<View::BackgroundView>().type = PromotionType::IMAGE;

    GameObject& image = world.CreateObject("Image", &typeImage);
    image.AddComponent<RawImage>();
    AddRect(image, {0, 0}, {1000, 1500});
    image.GetTransform().localScale = {0, 0, 0};
    AddScale(image, {0, 0, 0}, {1, 1, 1});
    AddColor(image, View::View::NOT_VISIBLE, Color::White());
    image.AddComponent<Http::TextureLoader>();
    image.AddComponent<Button>();
    image.AddComponent<Event::CheckButtonEventBinder>().type = PromotionType::IMAGE;
    auto& view = image.AddComponent<View::ImageView>();
    view.verticalInitSize = {1000, 1500};
    view.horizontalInitSize = {1500, 1000};

    GameObject& close = world.CreateObject("Close", &image);
    close.AddComponent<RawImage>().raycastTarget = false;
    AddRect(close, {450, 700}, {120, 120});
    AddScale(close, {0, 0, 0}, {1, 1, 1}, 0.2f, 0.3f);
    close.AddComponent<Button>();
    close.AddComponent<Event::XButtonEventBinder>();
    close.AddComponent<View::ButtonView>().type = PromotionType::IMAGE;
}

void BuildSlidePromotion(World& world, GameObject* canvas) {
    GameObject& typeSlide = world.CreateObject("TypeSlide", canvas);
    typeSlide.AddComponent<View::Hider>().type = PromotionType::SLIDE;
    auto& scroll = typeSlide.AddComponent<ScrollView>();
    scroll.vertical = false;
    scroll.viewportSize = {1242, 1600};
    GameObject& content = world.CreateObject("Content", &typeSlide);
    AddRect(content, {0, 0}, {1200, 300});
    world.CreateObject("Navigation", &typeSlide);
    typeSlide.AddComponent<View::CenterOnChild>();
    typeSlide.AddComponent<View::ContentWidth>();
    typeSlide.AddComponent<View::ScrollSnapper>();
    typeSlide.AddComponent<View::SlideToFirst>();
    typeSlide.AddComponent<View::SlideViewGenerator>();
    typeSlide.AddComponent<View::NavigationGenerator>();

    GameObject& close = world.CreateObject("Close", &typeSlide);
    GameObject& closeButton = world.CreateObject("Button", &close);
    close.AddComponent<RawImage>();
    closeButton.AddComponent<RawImage>().raycastTarget = false;
    AddRect(closeButton, {520, 900}, {120, 120});
    AddScale(closeButton, {0, 0, 0}, {1, 1, 1}, 0.2f, 0.3f);
    closeButton.AddComponent<Button>();
    closeButton.AddComponent<Event::XButtonEventBinder>();
    closeButton.AddComponent<View::ButtonView>().type = PromotionType::SLIDE;
}

View::PrivacyPopup* BuildPrivacyPopup(World& world, GameObject* thirdParties) {
    GameObject& popupObject = world.CreateObject("PrivacyPopup");
    popupObject.AddComponent<Canvas>().sortingOrder = 200;
    auto& loader = popupObject.AddComponent<Http::TextLoader>();
    auto& popup = popupObject.AddComponent<View::PrivacyPopup>();
    popup.textLoader = &loader;
    popup.thirdParties = thirdParties;

    GameObject& background = world.CreateObject("Background", &popupObject);
    background.AddComponent<RawImage>().color = Color::Clear();
    popup.showBackgroundColorTweener = &AddColor(background, Color::Clear(), {0, 0, 0, 0.75f});

    GameObject& frame = world.CreateObject("Frame", &popupObject);
    frame.GetTransform().localScale = {0, 0, 0};
    AddRect(frame, {0, 0}, {1100, 1800});
    popup.showFrameScaleTweener = &AddScale(frame, {0, 0, 0}, {1, 1, 1});
    GameObject& box = world.CreateObject("InnerTextBox", &frame);
    world.CreateObject("Scrollbar", &box).AddComponent<ScrollView>();
    Text& description = AddText(world, &box, "Description", "", 30);
    popup.descriptionText = &description;
    popup.scrollMe = &AddRect(description.Owner(), {0, 0}, {1000, 1200});
    AddButton(world, &frame, "Agree", {250, -800}).onClick.AddListener([p = &popup] {
        p->hideWindowWithAgreement();
    });
    AddButton(world, &frame, "Decline", {-250, -800}).onClick.AddListener([p = &popup] {
        p->showWaitWindow();
    });

    GameObject& wait = world.CreateObject("Wait", &popupObject);
    wait.GetTransform().localScale = {0, 0, 0};
    popup.showWaitFrameScaleTweener = &AddScale(wait, {0, 0, 0}, {1, 1, 1});
    popup.waitPopupGO = &wait;

    GameObject& guide = world.CreateObject("TurnOnOff", &popupObject);
    AddScale(guide, {0, 0, 0}, {1, 1, 1});
    auto& window = guide.AddComponent<View::TurnOnOffWindow>();
    window.privatyPopup = &popup;
    window.butWaitScaleTweener = popup.showWaitFrameScaleTweener;
    window.title = &AddText(world, &guide, "Title", "", 48);
    window.description = &AddText(world, &guide, "Description", "", 30);
    window.instruction = &AddText(world, &guide, "Instruction", "", 30);
    GameObject& loading = world.CreateObject("Loading", &guide);
    loading.AddComponent<RawImage>();
    window.loading = &loading.AddComponent<Tween::RotateTween>();
    Button& settings = AddButton(world, &guide, "Settings", {0, -500});
    auto& redirect = settings.Owner().AddComponent<View::RedirectToSettings>();
    settings.onClick.AddListener([r = &redirect] { r->openSettingsPage(); });
    AddButton(world, &guide, "Back", {0, -700}).onClick.AddListener([w = &window] {
        w->backToPreviousWindow();
    });
    popup.turnOnOffWindow = &window;

    // Where the system has no ads privacy page (desktop), the guide's settings button opens this.
    GameObject& adsPrivacy = world.CreateObject("AdsPrivacySettings", &popupObject);
    AddText(world, &adsPrivacy, "Label", "Personalised ads", 36);
    adsPrivacy.AddComponent<View::AdsPrivacySettings>();
    AddButton(world, &adsPrivacy, "Close", {0, -300}).onClick.AddListener([a = &adsPrivacy] {
        a->SetActive(false);
    });
    adsPrivacy.SetActive(false);

    AddButton(world, &wait, "TurnOff", {0, -200}).onClick.AddListener([w = &window] {
        w->showTurnOffWindow();
    });
    AddButton(world, &wait, "Back", {0, -400}).onClick.AddListener([p = &popup] {
        p->showFrameWindow();
    });
    return &popup;
}

ForceUpdate* BuildForceUpdate(World& world) {
    GameObject& o = world.CreateObject("ForceUpdate");
    o.SetActive(false);
    o.AddComponent<Canvas>().sortingOrder = 300;
    auto& popup = o.AddComponent<ForceUpdate>();
    GameObject& background = world.CreateObject("Background", &o);
    // The popup waits active, unseen, for the service's answer: its cover may only catch
    // presses once it is shown.
    auto& cover = background.AddComponent<RawImage>();
    cover.color = Color::Clear();
    cover.raycastTarget = false;
    popup.showBackgroundColorTweener = &AddColor(background, Color::Clear(), {0, 0, 0, 0.75f});
    GameObject& frame = world.CreateObject("Frame", &o);
    frame.GetTransform().localScale = {0, 0, 0};
    popup.showFrameScaleTweener = &AddScale(frame, {0, 0, 0}, {1, 1, 1});
    AddText(world, &frame, "Message", "A new version is available. Please update to continue.", 36);
    AddButton(world, &frame, "Update", {0, -300}).onClick.AddListener([p = &popup] {
        p->OpenUpdateURL();
    });
    return &popup;
}

}  // namespace

OrvaneLibrary OrvaneLibrary::Build(World& world, Company company) {
    OrvaneLibrary lib;
    lib.root = &world.CreateObject("CrossPromotion");
    lib.crossPromotion = &lib.root->AddComponent<CrossPromotion>();
    lib.crossPromotion->company = company;
    lib.session = &lib.root->AddComponent<SessionLifeCycle>();
    lib.root->AddComponent<CrossPromotionUIEventHandler>();
    lib.root->AddComponent<TargetFrameControl>();
    lib.root->AddComponent<Event::TrackingEventBridge>();
    world.CreateObject("TextureLifeCycle", lib.root).AddComponent<TextureLifeCycle>();
    world.CreateObject("Interstitial", lib.root).AddComponent<Interstitial>();
    world.CreateObject("ViewLifeCycle", lib.root).AddComponent<View::ViewLifeCycle>();

    GameObject& canvas = world.CreateObject("PromotionCanvas", lib.root);
    canvas.AddComponent<Canvas>().sortingOrder = 100;
    BuildImagePromotion(world, &canvas);
    BuildSlidePromotion(world, &canvas);

    lib.thirdParties = &world.CreateObject("ThirdParties");
    lib.thirdParties->SetActive(false);
    lib.privacyPopup = BuildPrivacyPopup(world, lib.thirdParties);
    lib.forceUpdate = BuildForceUpdate(world);
    lib.crossPromotion->privacyPopup = lib.privacyPopup;
    lib.crossPromotion->forceUpdatePopup = lib.forceUpdate;
    // The promotion holds the popups for the whole run, and the privacy button reopens the
    // popup in any scene: they live as long as the promotion does.
    world.DontDestroyOnLoad(lib.thirdParties);
    world.DontDestroyOnLoad(&lib.privacyPopup->Owner());
    world.DontDestroyOnLoad(&lib.forceUpdate->Owner());
    return lib;
}

Badge::Badge& OrvaneLibrary::AddBadge(World& world, GameObject* parent) {
    GameObject& o = world.CreateObject("Badge", parent);
    o.AddComponent<RawImage>().color = Color::Clear();
    AddRect(o, {0, 0}, {160, 160});
    AddColor(o, Color::Clear(), Color::White());
    auto& badge = o.AddComponent<Badge::Badge>();
    o.AddComponent<Button>().onClick.AddListener([b = &badge] { b->onClick(); });
    return badge;
}

}  // namespace gv::Orvane
