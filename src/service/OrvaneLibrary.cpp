/*
 * Assembles the library's object trees in code. Build makes the root with its services, the two
 * promotion screens and the popups, links them through plain pointers and returns those pointers
 * in one struct. The helpers above it each create an object or component with its settings and
 * hand back a reference for further changes. Order matters throughout: an object must exist before
 * another part stores its address or a click handler captures it, so some buttons are added long
 * after their panel.
 */
#include "service/OrvaneLibrary.h"

#include "engine/World.h"
#include "engine/ui/BackKeyButton.h"
#include "engine/ui/BackKeyHold.h"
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
    // The tween is filled in while still detached; after std::move t is empty, so callers work
    // with the reference that AddComponent returns.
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
    // Sets position and size only. A caller that needs other anchors or another pivot changes the
    // returned rect, as the policy text does.
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Adds no RectTransform, so each caller follows up with AddRect on the text's owner.
Text& AddText(World& world, GameObject* parent, const char* name, const std::string& text,
              int size) {
    GameObject& o = world.CreateObject(name, parent);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// A button with its picture and its label, sized for a finger on a phone.
Button& AddButton(World& world, GameObject* parent, const char* name, const std::string& label,
                  Vector2 position, const char* sprite = "ui/Button", Vector2 size = {260, 96}) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<Image>().sprite = sprite;
    AddRect(o, position, size);
    Text& text = AddText(world, &o, "Label", label, 32);
    // The label is inset by 12 units left and right and 8 above and below: a 260 x 96 button gets
    // a 236 x 80 label.
    AddRect(text.Owner(), {0, 0}, {size.x - 24, size.y - 16});
    return o.AddComponent<Button>();
}

// A panel of the popups: a picture that holds their texts and buttons.
GameObject& AddPanel(World& world, GameObject* parent, const char* name, Vector2 size) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<Image>().sprite = "ui/Panel";
    AddRect(o, {0, 0}, size);
    return o;
}

Text& AddBoxedText(World& world, GameObject* parent, const char* name, const std::string& text,
                   int size, Vector2 position, Vector2 box) {
    Text& t = AddText(world, parent, name, text, size);
    AddRect(t.Owner(), position, box);
    return t;
}

void BuildImagePromotion(World& world, GameObject* canvas) {
    GameObject& typeImage = world.CreateObject("TypeImage", canvas);
    // The Hider, the BackgroundView, the picture's click binder and the close ButtonView all carry
    // the same IMAGE type; they have to agree, or parts of one screen would belong to different
    // promotions.
    typeImage.AddComponent<View::Hider>().type = PromotionType::IMAGE;

    GameObject& background = world.CreateObject("Background", &typeImage);
    background.AddComponent<RawImage>().color = Color::Clear();
    AddColor(background, Color::Clear(), {0, 0, 0, 0.75f});
    background.AddComponent<View::BackgroundView>().type = PromotionType::IMAGE;

    GameObject& image = world.CreateObject("Image", &typeImage);
    image.AddComponent<RawImage>();
    AddRect(image, {0, 0}, {1000, 1500});
    // Matches the tween's start value, so the picture does not appear at full size before the
    // tween runs.
    image.GetTransform().localScale = {0, 0, 0};
    AddScale(image, {0, 0, 0}, {1, 1, 1});
    AddColor(image, View::View::NOT_VISIBLE, Color::White());
    image.AddComponent<Http::TextureLoader>();
    image.AddComponent<Button>();
    image.AddComponent<Event::CheckButtonEventBinder>().type = PromotionType::IMAGE;
    auto& view = image.AddComponent<View::ImageView>();
    // One box with its sides swapped. The upright size repeats the rect set above, so the two have
    // to be changed together.
    view.verticalInitSize = {1000, 1500};
    view.horizontalInitSize = {1500, 1000};

    // The close button sits inside the picture's top right corner.
    GameObject& close = world.CreateObject("Close", &image);
    auto& closePicture = close.AddComponent<RawImage>();
    closePicture.texture = "ui/ButtonClose";
    closePicture.raycastTarget = false;
    // Measured from the centres, the picture reaches 500 to the right and 750 up. The button's
    // outer edges lie at 420 + 70 = 490 and 670 + 70 = 740, which leaves a margin of 10 on both
    // sides.
    AddRect(close, {420, 670}, {140, 140});
    close.GetTransform().localScale = {0, 0, 0};
    // The delay of 0.3 s equals the default duration of the picture's own scale tween, so when
    // both start together the button begins to grow as the picture reaches full size and is done
    // at 0.5 s.
    AddScale(close, {0, 0, 0}, {1, 1, 1}, 0.2f, 0.3f);
    close.AddComponent<Button>();
    close.AddComponent<BackKeyButton>();
    close.AddComponent<Event::XButtonEventBinder>();
    auto& closeView = close.AddComponent<View::ButtonView>();
    closeView.type = PromotionType::IMAGE;
    closeView.verticalInitPos = {420, 670};
    closeView.verticalInitSize = {140, 140};
    // The offsets swap along with the picture's sides: 670 + 70 = 740 out of 750 and 420 + 70 =
    // 490 out of 500 keep the same margin of 10. Moving the button in one layout means moving it
    // in the other.
    closeView.horizontalInitPos = {670, 420};
    closeView.horizontalInitSize = {140, 140};
}

void BuildSlidePromotion(World& world, GameObject* canvas) {
    GameObject& typeSlide = world.CreateObject("TypeSlide", canvas);
    typeSlide.AddComponent<View::Hider>().type = PromotionType::SLIDE;
    auto& scroll = typeSlide.AddComponent<ScrollView>();
    scroll.vertical = false;
    scroll.viewportSize = {1242, 1600};
    GameObject& content = world.CreateObject("Content", &typeSlide);
    AddRect(content, {0, 0}, {1200, 300});
    // Content and Navigation both exist before the slide components are attached, so a component
    // can find them from its first moment.
    world.CreateObject("Navigation", &typeSlide);
    typeSlide.AddComponent<View::CenterOnChild>();
    typeSlide.AddComponent<View::ContentWidth>();
    typeSlide.AddComponent<View::ScrollSnapper>();
    typeSlide.AddComponent<View::SlideToFirst>();
    typeSlide.AddComponent<View::SlideViewGenerator>();
    typeSlide.AddComponent<View::NavigationGenerator>();

    GameObject& close = world.CreateObject("Close", &typeSlide);
    AddRect(close, {520, 900}, {140, 140});
    auto& closePicture = close.AddComponent<RawImage>();
    closePicture.texture = "ui/ButtonClose";
    closePicture.raycastTarget = false;
    // Here the button is a child of the picture, unlike in the image promotion. The scale tween
    // acts on the child alone, so the cross is at full size from the start while the button grows
    // from zero.
    GameObject& closeButton = world.CreateObject("Button", &close);
    closeButton.AddComponent<RawImage>().color = Color::Clear();
    closeButton.GetComponent<RawImage>()->raycastTarget = false;
    closeButton.GetTransform().localScale = {0, 0, 0};
    AddScale(closeButton, {0, 0, 0}, {1, 1, 1}, 0.2f, 0.3f);
    closeButton.AddComponent<Button>();
    closeButton.AddComponent<BackKeyButton>();
    closeButton.AddComponent<Event::XButtonEventBinder>();
    auto& closeView = closeButton.AddComponent<View::ButtonView>();
    closeView.type = PromotionType::SLIDE;
    closeView.verticalInitSize = closeView.horizontalInitSize = {140, 140};
}

// Laid out on the 720 x 1280 screen: every text and button lies inside its panel, and the
// panels inside the screen, so the question can be answered by tap and by keyboard.
View::PrivacyPopup* BuildPrivacyPopup(World& world, GameObject* thirdParties) {
    // Four panels share this object. Frame asks the question; Decline leads to Wait, which
    // explains the consequence and leads either back to Frame or on to the TurnOnOff guide.
    // AdsPrivacySettings stands in for a system page. Frame and Wait start at scale zero and are
    // brought up by the tweens stored in the popup, so those pointers must be set before the popup
    // is used.
    GameObject& popupObject = world.CreateObject("PrivacyPopup");
    // The sorting orders 100, 200 and 300 put this popup above the promotion screens and below the
    // forced update.
    popupObject.AddComponent<Canvas>().sortingOrder = 200;
    auto& loader = popupObject.AddComponent<Http::TextLoader>();
    auto& popup = popupObject.AddComponent<View::PrivacyPopup>();
    popup.textLoader = &loader;
    popup.thirdParties = thirdParties;

    // The backdrop keeps taps from the game behind while the question is open.
    GameObject& background = world.CreateObject("Background", &popupObject);
    background.AddComponent<RawImage>().color = Color::Clear();
    popup.showBackgroundColorTweener = &AddColor(background, Color::Clear(), {0, 0, 0, 0.75f});

    // The question must be answered: while any of its panels is shown the back key does
    // nothing (it would open the quit dialog under it).
    GameObject& frame = AddPanel(world, &popupObject, "Frame", {660, 1160});
    frame.AddComponent<BackKeyHold>();
    frame.GetTransform().localScale = {0, 0, 0};
    popup.showFrameScaleTweener = &AddScale(frame, {0, 0, 0}, {1, 1, 1});
    AddBoxedText(world, &frame, "Title", "Privacy policy", 40, {0, 510}, {600, 70});
    GameObject& box = world.CreateObject("InnerTextBox", &frame);
    // The box runs from 450 down to -370. The title ends at 510 - 35 = 475 and the buttons begin
    // at -480 + 48 = -432, so a taller box would soon run into one of them.
    AddRect(box, {0, 40}, {600, 820});
    world.CreateObject("Scrollbar", &box).AddComponent<ScrollView>();
    Text& description = AddText(world, &box, "Description", "", 26);
    description.pivot = {0, 1};  // lines start at the top left of the box
    popup.descriptionText = &description;
    RectTransform& content = AddRect(description.Owner(), {0, 0}, {580, 800});
    // With anchors and pivot at the top centre, the text hangs from the upper edge of the box: a
    // longer policy grows downwards, and position 0 shows its first line.
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    popup.scrollMe = &content;
    // p is a copy of the component's address, because the handler runs long after this function
    // and its local names are gone. The other handlers below capture in the same way.
    AddButton(world, &frame, "Decline", "Decline", {-150, -480}).onClick.AddListener([p = &popup] {
        p->showWaitWindow();
    });
    AddButton(world, &frame, "Agree", "Agree", {150, -480}, "ui/ButtonGreen")
        .onClick.AddListener([p = &popup] { p->hideWindowWithAgreement(); });

    GameObject& wait = AddPanel(world, &popupObject, "Wait", {620, 620});
    wait.AddComponent<BackKeyHold>();
    wait.GetTransform().localScale = {0, 0, 0};
    popup.showWaitFrameScaleTweener = &AddScale(wait, {0, 0, 0}, {1, 1, 1});
    popup.waitPopupGO = &wait;
    AddBoxedText(world, &wait, "Message",
                 "Without your agreement, personalised ads must be turned off on this device.",
                 28, {0, 130}, {540, 260});

    GameObject& guide = AddPanel(world, &popupObject, "TurnOnOff", {640, 860});
    guide.AddComponent<BackKeyHold>();
    AddScale(guide, {0, 0, 0}, {1, 1, 1});
    auto& window = guide.AddComponent<View::TurnOnOffWindow>();
    window.privatyPopup = &popup;
    // The popup and the guide hold the same tween of the Wait panel, so either can move that
    // panel. This copies the pointer, so it has to come after the popup's own has been set.
    window.butWaitScaleTweener = popup.showWaitFrameScaleTweener;
    window.title = &AddBoxedText(world, &guide, "Title", "", 44, {0, 340}, {560, 80});
    window.description = &AddBoxedText(world, &guide, "Description", "", 26, {0, 180}, {560, 200});
    // From top to bottom the parts take 380 to 300 (title), 280 to 80, 70 to -50, -72 to -128
    // (spinner), -172 to -268 and -292 to -388 (Back). The gaps are as small as 10 and the panel
    // ends at -430, so enlarging one part means moving those below it.
    window.instruction = &AddBoxedText(world, &guide, "Instruction", "", 26, {0, 10}, {560, 120});
    GameObject& loading = world.CreateObject("Loading", &guide);
    auto& spinner = loading.AddComponent<RawImage>();
    spinner.texture = "ui/SliderKnob";
    spinner.raycastTarget = false;
    AddRect(loading, {0, -100}, {56, 56});
    window.loading = &loading.AddComponent<Tween::RotateTween>();
    Button& settings = AddButton(world, &guide, "Settings", "Open settings", {0, -220},
                                 "ui/ButtonGreen", {360, 96});
    auto& redirect = settings.Owner().AddComponent<View::RedirectToSettings>();
    settings.onClick.AddListener([r = &redirect] { r->openSettingsPage(); });
    AddButton(world, &guide, "Back", "Back", {0, -340}).onClick.AddListener([w = &window] {
        w->backToPreviousWindow();
    });
    // Popup and guide now point at each other; both links have to be in place before either window
    // is opened.
    popup.turnOnOffWindow = &window;

    // Where the system has no ads privacy page (desktop), the guide's settings button opens this.
    GameObject& adsPrivacy = AddPanel(world, &popupObject, "AdsPrivacySettings", {600, 520});
    adsPrivacy.AddComponent<BackKeyHold>();
    AddBoxedText(world, &adsPrivacy, "Label", "Personalised ads", 36, {0, 160}, {540, 70});
    GameObject& toggle = world.CreateObject("Toggle", &adsPrivacy);
    toggle.AddComponent<Image>().sprite = "ui/ToggleOff";
    AddRect(toggle, {0, 30}, {160, 80});
    toggle.AddComponent<Toggle>();
    adsPrivacy.AddComponent<View::AdsPrivacySettings>();
    // Done hides the panel rather than destroying it, so the same toggle is there at the next
    // opening. The panel starts in this hidden state too.
    AddButton(world, &adsPrivacy, "Close", "Done", {0, -150}).onClick.AddListener([a = &adsPrivacy] {
        a->SetActive(false);
    });
    adsPrivacy.SetActive(false);

    // These buttons belong to the Wait panel but are added only now, since "Turn off" captures the
    // guide window, which did not exist when the panel was made.
    AddButton(world, &wait, "TurnOff", "Turn off", {0, -110}, "ui/ButtonGreen", {300, 96})
        .onClick.AddListener([w = &window] { w->showTurnOffWindow(); });
    AddButton(world, &wait, "Back", "Back", {0, -220}, "ui/Button", {300, 96})
        .onClick.AddListener([p = &popup] { p->showFrameWindow(); });
    return &popup;
}

ForceUpdate* BuildForceUpdate(World& world) {
    GameObject& o = world.CreateObject("ForceUpdate");
    // Nothing in this function switches the object on again: the holder of the returned pointer
    // has to activate it before the popup can be seen.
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
    GameObject& frame = AddPanel(world, &o, "Frame", {620, 520});
    frame.GetTransform().localScale = {0, 0, 0};
    popup.showFrameScaleTweener = &AddScale(frame, {0, 0, 0}, {1, 1, 1});
    AddBoxedText(world, &frame, "Message", "A new version is available. Please update to continue.",
                 32, {0, 90}, {540, 220});
    // The only button of this popup; unlike the privacy question, it offers no way back or out.
    AddButton(world, &frame, "Update", "Update", {0, -150}, "ui/ButtonGreen")
        .onClick.AddListener([p = &popup] { p->OpenUpdateURL(); });
    return &popup;
}

}  // namespace

// Builds a complete set at each call without looking for an earlier one, so a second call in the
// same world would add a second root and second popups.
OrvaneLibrary OrvaneLibrary::Build(World& world, Company company) {
    OrvaneLibrary lib;
    lib.root = &world.CreateObject("CrossPromotion");
    lib.crossPromotion = &lib.root->AddComponent<CrossPromotion>();
    // Assigned after the component is attached, so code that runs during attaching still sees the
    // default company.
    lib.crossPromotion->company = company;
    lib.session = &lib.root->AddComponent<SessionLifeCycle>();
    lib.root->AddComponent<CrossPromotionUIEventHandler>();
    lib.root->AddComponent<TargetFrameControl>();
    lib.root->AddComponent<Event::TrackingEventBridge>();
    world.CreateObject("TextureLifeCycle", lib.root).AddComponent<TextureLifeCycle>();
    // The object's name matters: Interstitial::Find falls back to looking up "Interstitial" when
    // the current promotion has no pacer.
    world.CreateObject("Interstitial", lib.root).AddComponent<Interstitial>();
    world.CreateObject("ViewLifeCycle", lib.root).AddComponent<View::ViewLifeCycle>();

    // The promotion screens are laid out for a 1242 x 2208 screen and scaled to fit.
    GameObject& canvas = world.CreateObject("PromotionCanvas", lib.root);
    canvas.AddComponent<Canvas>().sortingOrder = 100;
    // This canvas alone gets a CanvasScaler; the popups have none and are laid out directly in 720
    // x 1280 units.
    canvas.AddComponent<View::CanvasScaler>();
    BuildImagePromotion(world, &canvas);
    BuildSlidePromotion(world, &canvas);

    // Created without a parent, as both popups are, so being under the root does not keep them
    // across scenes and each needs its own DontDestroyOnLoad call below.
    lib.thirdParties = &world.CreateObject("ThirdParties");
    lib.thirdParties->SetActive(false);
    lib.privacyPopup = BuildPrivacyPopup(world, lib.thirdParties);
    lib.forceUpdate = BuildForceUpdate(world);
    // The promotion component was attached before the popups existed, so its links to them can be
    // filled only here.
    lib.crossPromotion->privacyPopup = lib.privacyPopup;
    lib.crossPromotion->forceUpdatePopup = lib.forceUpdate;
    // The promotion holds the popups for the whole run, and the privacy button reopens the
    // popup in any scene: they live as long as the promotion does.
    world.DontDestroyOnLoad(lib.thirdParties);
    world.DontDestroyOnLoad(&lib.privacyPopup->Owner());
    world.DontDestroyOnLoad(&lib.forceUpdate->Owner());
    // The struct is a plain set of borrowed pointers. Copying it copies no objects, and it must
    // not be used once the world's objects are gone.
    return lib;
}

Badge::Badge& OrvaneLibrary::AddBadge(World& world, GameObject* parent) {
    GameObject& o = world.CreateObject("Badge", parent);
    // Starts clear, like the first colour of the tween below, so the badge fades in instead of
    // flashing up.
    o.AddComponent<RawImage>().color = Color::Clear();
    AddRect(o, {0, 0}, {160, 160});
    AddColor(o, Color::Clear(), Color::White());
    o.AddComponent<Button>();  // the badge presses it
    // Added last, when the picture, the tween and the button it presses are already on the object.
    return o.AddComponent<Badge::Badge>();
}

}  // namespace gv::Orvane
