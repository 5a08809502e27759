/*
 * Builds and drives the slide type of cross promotion: a row of picture slides, a row of dots, and
 * the scrolling that centres one slide. When the textures reach LOAD, the two generators create
 * one slide and one dot per picture; these number themselves from 1 in Awake() and derive
 * position, picture and delay from that number. The views then follow the ViewLifeCycle states to
 * open, close or remove themselves. While scrolling, CenterOnChild reports the nearest slide, on
 * which the dots change their highlight and ScrollSnapper picks its target. Slides and dots must
 * be created in order, since the numbers tie them together.
 */
#include "service/view/SlideViews.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "service/AppScreen.h"
#include "service/CrossPromotionUIEventHandler.h"
#include "service/Util.h"
#include "service/http/TextureLoader.h"
#include "service/tween/OrvaneTween.h"

namespace gv::Orvane::View {

namespace {

// Kept as a service of the World, so the numbering belongs to that World and not to the process.
struct Counters {
    int slides = 0;
    int dots = 0;
};

int PictureCount() {
    return static_cast<int>(PromotionData::crossPromotionData().resourceUrl.size());
}

// The slide's own ScaleTween and the overlay's are told apart by order: SlideView takes the second
// one found in the hierarchy for the overlay. SlideView itself is added after the components it
// looks up in Start().
GameObject& DefaultSlide(World& world, GameObject* parent) {
    GameObject& slide = world.CreateObject("Slide", parent);
    slide.AddComponent<RawImage>();
    slide.AddComponent<RectTransform>();
    auto scale = std::make_unique<Tween::ScaleTween>();
    scale->fromScale = {0, 0, 0};
    slide.AddComponent(std::move(scale));
    auto color = std::make_unique<Tween::ColorTween>();
    color->fromColor = View::NOT_VISIBLE;
    slide.AddComponent(std::move(color));
    slide.AddComponent<Http::TextureLoader>();
    slide.AddComponent<Button>();
    GameObject& overlay = world.CreateObject("Overlay", &slide);
    overlay.AddComponent<RawImage>();
    auto pop = std::make_unique<Tween::ScaleTween>();
    pop->fromScale = {0.9f, 0.9f, 1};
    overlay.AddComponent(std::move(pop));
    overlay.AddComponent<OverlayCenterXAlphaMax>();
    slide.AddComponent<SlideView>();
    return slide;
}

// The order of the two ColorTweens matters, because NavigationView takes the first for appearing
// and the second for the highlight. The first ends at alpha 0.5, exactly where the second begins.
GameObject& DefaultDot(World& world, GameObject* parent) {
    GameObject& dot = world.CreateObject("Dot", parent);
    dot.AddComponent<RawImage>();
    dot.AddComponent<RectTransform>().sizeDelta = {40, 40};
    auto scale = std::make_unique<Tween::ScaleTween>();
    scale->fromScale = {0, 0, 0};
    dot.AddComponent(std::move(scale));
    auto show = std::make_unique<Tween::ColorTween>();
    show->fromColor = View::NOT_VISIBLE;
    show->toColor = {1, 1, 1, 0.5f};
    dot.AddComponent(std::move(show));
    auto highlight = std::make_unique<Tween::ColorTween>();
    highlight->fromColor = {1, 1, 1, 0.5f};
    highlight->toColor = Color::White();
    dot.AddComponent(std::move(highlight));
    dot.AddComponent<NavigationView>();
    return dot;
}

// Rounds down for negative values too: -7 by 2 gives -4, where integer division would give -3. The
// layout needs this with no pictures, when (n - 1) * TERM is negative.
int FloorDiv(int a, int b) {
    return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

}  // namespace

// Returns a reference because slides count it up when they awake and down when they have closed.
int& SlideInstanceNum() {
    return World::Current().Service<Counters>().slides;
}
int& NavigationInstanceNum() {
    return World::Current().Service<Counters>().dots;
}

void SlideViewGenerator::Awake() {
    View::Awake();
    FollowTextures();
}

void SlideViewGenerator::onTextureStateChange(TextureLifeCycle::State state) {
    if (state != TextureLifeCycle::State::LOAD) return;
    // Another promotion type has no use for slides, so the generator stops following the textures
    // altogether.
    if (PromotionData::crossPromotionData().type != PromotionType::SLIDE) {
        UnfollowTextures();
        return;
    }
    for (int i = 0; i < PictureCount(); ++i)
        slideTemplate ? slideTemplate(GetWorld(), &Owner()) : DefaultSlide(GetWorld(), &Owner());
}

void SlideView::Awake() {
    View::Awake();
    // The first slide gets 1. Position and picture are computed from this number, so it has to
    // follow the order of creation.
    index = ++SlideInstanceNum();
}

void SlideView::Start() {
    View::Start();
    int n = PictureCount();
    if (GameObject* content = GetWorld().Find("Content")) Owner().SetParent(content);
    if (thisTrans) thisTrans->sizeDelta = VIEW_SIZE;
    // Centres the row around 0 with the first slide on the right. For three slides, index 1 stands
    // at +TERM, index 2 at 0 and index 3 at -TERM.
    GetTransform().localPosition = {
        static_cast<float>(FloorDiv((n - 1) * TERM, 2) - (index - 1) * TERM), 0, 0};
    showScaleTweener = GetComponent<Tween::ScaleTween>();
    showColorTweener = GetComponent<Tween::ColorTween>();
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener([] {
            // The handler is looked up at the time of the click, so it need not exist yet when the
            // slide starts.
            if (GameObject* o = World::Current().Find("CrossPromotion"))
                if (auto* handler = o->GetComponent<CrossPromotionUIEventHandler>())
                    handler->onSlideTypeClick();
        });
    auto* loader = GetComponent<Http::TextureLoader>();
    // Mirrors the numbering so that the pictures read from left to right: of three, index 3 on the
    // left shows picture 0 and index 1 on the right shows picture 2. The test below catches slides
    // numbered beyond the picture list.
    int picture = n - index;
    if (!loader || picture < 0 || picture >= n) return;
    if (!loader->targetRenderer) loader->targetRenderer = render;
    TextureLifeCycle* counter = nullptr;
    if (GameObject* o = GetWorld().Find("TextureLifeCycle"))
        counter = o->GetComponent<TextureLifeCycle>();
    // The callback holds the counter and not the slide, so it does not depend on the slide still
    // being there. Failed loads are reported too; without a counter the result is dropped.
    loader->render(PromotionData::crossPromotionData().resourceUrl[static_cast<size_t>(picture)],
                   [counter](bool ok) {
                       if (counter) counter->onEachTextureLoad(ok);
                   });
}

void SlideView::onViewStateChange(ViewLifeCycle::Status state) {
    switch (state) {
        case ViewLifeCycle::Status::LOAD_SUCCESS:
            if (!Matches(PromotionType::SLIDE)) Remove();
            break;
        case ViewLifeCycle::Status::LOAD_FAIL:
            Remove();
            break;
        case ViewLifeCycle::Status::SHOW: {
            auto scales = Owner().GetComponentsInChildren<Tween::ScaleTween>(true);
            // The second tween is the overlay's. Its alpha loop starts once the overlay has
            // finished scaling, and a slide without an overlay simply skips this.
            if (scales.size() >= 2) {
                Tween::ScaleTween* second = scales[1];
                second->onEnd.AddListener([o = &second->Owner()] {
                    if (auto* overlay = o->GetComponent<OverlayCenterXAlphaMax>())
                        overlay->startAnimation();
                });
                second->play();
            }
            if (showScaleTweener) showScaleTweener->play();
            if (showColorTweener) showColorTweener->play();
            if (render) render->raycastTarget = true;
            break;
        }
        case ViewLifeCycle::Status::HIDE:
            // Closing starts at once, without the delay that may have been set for opening.
            if (showScaleTweener) showScaleTweener->startDelay = 0;
            if (showColorTweener) showColorTweener->startDelay = 0;
            if (render) render->raycastTarget = false;
            if (showScaleTweener) {
                // Added at HIDE so that the end of the opening run is not counted. Of three slides
                // the counter goes 3, 2, 1, 0, and the one that brings it to 0 hides the whole
                // TypeSlide object.
                showScaleTweener->onEnd.AddListener([] {
                    if (--SlideInstanceNum() == 0)
                        if (GameObject* root = World::Current().Find("TypeSlide"))
                            if (auto* hider = root->GetComponent<Hider>()) hider->hide();
                });
                showScaleTweener->playReverse();
            }
            break;
        default:
            break;
    }
}

void NavigationGenerator::Awake() {
    View::Awake();
    FollowTextures();
}

void NavigationGenerator::onTextureStateChange(TextureLifeCycle::State state) {
    if (state != TextureLifeCycle::State::LOAD) return;
    if (PromotionData::crossPromotionData().type != PromotionType::SLIDE) {
        UnfollowTextures();
        return;
    }
    for (int i = 0; i < PictureCount(); ++i)
        dotTemplate ? dotTemplate(GetWorld(), &Owner()) : DefaultDot(GetWorld(), &Owner());
}

void NavigationView::Awake() {
    View::Awake();
    // Dots have their own counter, so dot k belongs to slide k as long as both rows are created in
    // full.
    index = ++NavigationInstanceNum();
}

void NavigationView::Start() {
    View::Start();
    int n = PictureCount();
    if (GameObject* slide = GetWorld().Find("TypeSlide"))
        if (auto* center = slide->GetComponent<CenterOnChild>())
            center->onChangeCenterContent.AddListener(
                [this](int c, int last) { onChangeCenterContent(c, last); });
    if (GameObject* nav = GetWorld().Find("Navigation")) Owner().SetParent(nav);
    // Uses the same horizontal formula as the slides, which puts the dots in the same
    // left-to-right order.
    GetTransform().localPosition = {
        static_cast<float>(FloorDiv((n - 1) * TERM, 2) - (index - 1) * TERM), -809, 0};
    showScaleTweener = GetComponent<Tween::ScaleTween>();
    auto colors = Owner().GetComponents<Tween::ColorTween>();
    // Taken by position: the first tween makes the dot appear, the second highlights it. With a
    // single tween the dot shows but does not react to scrolling.
    if (colors.size() > 0) showColorTweener = colors[0];
    if (colors.size() > 1) slideTweener = colors[1];
    // Dots appear from left to right, 0.1 s apart: of three, index 3 starts after 0.7 s, index 2
    // after 0.8 s and index 1 after 0.9 s. The value serves one run, since the tween goes back to
    // its original delay at the end.
    float delay = static_cast<float>(n - index) * 0.1f + 0.7f;
    if (showScaleTweener) showScaleTweener->startDelay = delay;
    if (showColorTweener) showColorTweener->startDelay = delay;
}

void NavigationView::onViewStateChange(ViewLifeCycle::Status state) {
    switch (state) {
        case ViewLifeCycle::Status::LOAD_SUCCESS:
            if (!Matches(PromotionType::SLIDE)) Remove();
            break;
        case ViewLifeCycle::Status::LOAD_FAIL:
            Remove();
            break;
        case ViewLifeCycle::Status::SHOW:
            if (showScaleTweener) showScaleTweener->play();
            if (showColorTweener) {
                // The leftmost dot belongs to the first picture, where the view opens. It is made
                // fully white here because onChangeCenterContent() skips the first report and
                // would not highlight it.
                if (index == PictureCount())
                    showColorTweener->onEnd.AddListener([r = render] {
                        if (r) r->color = Color::White();
                    });
                showColorTweener->play();
            }
            break;
        case ViewLifeCycle::Status::HIDE:
            if (showScaleTweener) showScaleTweener->startDelay = 0;
            if (showColorTweener) showColorTweener->startDelay = 0;
            if (showScaleTweener) showScaleTweener->playReverse();
            break;
        default:
            break;
    }
}

void NavigationView::onChangeCenterContent(int indexOfCenter, int indexOfLastCenter) {
    // A last index of -1 means no slide was centred before, so there is no change to animate.
    if (indexOfLastCenter == -1 || !slideTweener) return;
    if (indexOfCenter == index) slideTweener->play();
    if (indexOfLastCenter == index) slideTweener->playReverse();
}

void ContentWidth::onViewStateChange(ViewLifeCycle::Status state) {
    if (state != ViewLifeCycle::Status::LOAD_SUCCESS) return;
    if (!Matches(PromotionType::SLIDE)) {
        Unsubscribe();
        return;
    }
    // The extra 50 must agree with the width ScrollSnapper computes, or its snap positions would
    // no longer fit the content.
    if (GameObject* content = GetWorld().Find("Content"))
        if (auto* rect = content->GetComponent<RectTransform>())
            rect->sizeDelta = {static_cast<float>(PictureCount() * SlideView::TERM + 50), 300};
}

void CenterOnChild::Awake() {
    View::Awake();
    if (auto* scroll = GetComponent<ScrollView>())
        scroll->onValueChanged.AddListener([this](Vector2) { OnScrollChanged(); });
}

void CenterOnChild::onViewStateChange(ViewLifeCycle::Status state) {
    if (state != ViewLifeCycle::Status::LOAD_SUCCESS || !Matches(PromotionType::SLIDE)) return;
    // Rebuilt from the children of Content, which the slides join in their Start(). The place in
    // this list plus one is reported as the slide index, so the children must stand in the order
    // of creation.
    slides.clear();
    if (GameObject* content = GetWorld().Find("Content"))
        for (GameObject* child : content->Children())
            if (child->GetComponent<SlideView>()) slides.push_back(child);
}

void CenterOnChild::OnDrag(Vector2 delta) {
    float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Keeps just the direction as a unit vector: a drag of (3, 4) gives (0.6, 0.8). A drag of
    // length zero leaves the last direction in force and avoids the division.
    if (length > 0) direction = {delta.x / length, delta.y / length};
}

void CenterOnChild::OnScrollChanged() {
    GameObject* content = GetWorld().Find("Content");
    if (!content || slides.empty()) return;
    float contentX = content->GetTransform().localPosition.x;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < slides.size(); ++i) {
        // A slide is centred when its x cancels out that of the content. CENTER_FIX shifts the
        // comparison along the last drag, so the direction of movement influences which slide
        // wins; on a tie the earlier slide stays.
        float d = std::fabs(contentX + direction.x * CENTER_FIX +
                            slides[i]->GetTransform().localPosition.x);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i) + 1;
            bestDistance = d;
        }
    }
    if (best != lastIndex) {
        int last = lastIndex;
        // Stored before the listeners are told, so one that leads back into this method finds the
        // new index and does not report the same change again.
        lastIndex = best;
        onChangeCenterContent.Invoke(best, last);
    }
}

void ScrollSnapper::Awake() {
    View::Awake();
    center = GetComponent<CenterOnChild>();
    if (center)
        center->onChangeCenterContent.AddListener([this](int index, int) {
            // Turns the slide number into a place in snapPositions, which starts with the leftmost
            // slide: of three, index 3 gives 0 and index 1 gives 2.
            target = PictureCount() - index;
            snapping = true;
        });
}

void ScrollSnapper::onViewStateChange(ViewLifeCycle::Status state) {
    if (state != ViewLifeCycle::Status::SHOW) return;
    int n = PictureCount();
    // Also guards the division by n below.
    if (n <= 0) return;
    int width = n * SlideView::TERM + 50;
    snapPositions.clear();
    // Whole-number division throughout. If TERM were 100, four pictures would give a width of 450
    // and a step of 112, so the positions would be 225, 113, 1 and -111.
    for (int i = 0; i < n; ++i)
        snapPositions.push_back({static_cast<float>(width / 2 - i * (width / n)), 0});
    target = 0;
    snapping = true;
}

void ScrollSnapper::Update() {
    bool dragging = center && center->IsDragging();
    // A drag takes precedence on every frame, even when a change of centre has just switched
    // snapping on. Letting go switches it on again, so the content does not rest between two
    // slides.
    if (dragging) snapping = false;
    if (wasDragging && !dragging) snapping = true;
    wasDragging = dragging;
    if (!snapping || target < 0 || target >= static_cast<int>(snapPositions.size())) return;
    GameObject* content = GetWorld().Find("Content");
    if (!content) return;
    Vector3& p = content->GetTransform().localPosition;
    Vector2 goal = snapPositions[static_cast<size_t>(target)];
    // Covers a fraction of the remaining way per frame: at t = 0.25 a distance of 100 shrinks to
    // 75 and then to 56.25. Capping the fraction at 1 keeps a long frame from overshooting the
    // goal.
    float t = GetWorld().GetTime().unscaledDeltaTime * SNAP_SPEED;
    p.x += (goal.x - p.x) * std::fmin(t, 1.0f);
    p.y += (goal.y - p.y) * std::fmin(t, 1.0f);
    // The steps get ever smaller and might not land on the goal, so the last bit is jumped and the
    // snapping ends.
    if (std::fabs(goal.x - p.x) < LAST_SNAP && std::fabs(goal.y - p.y) < LAST_SNAP) {
        p.x = goal.x;
        p.y = goal.y;
        snapping = false;
    }
    // The position was written directly, so the centre is worked out again here. Through the
    // listener added in Awake() this can change target for the next frame.
    if (center) center->OnScrollChanged();
}

void SlideToFirst::onViewStateChange(ViewLifeCycle::Status state) {
    if (state != ViewLifeCycle::Status::SHOW) return;
    if (auto* scroll = GetComponent<ScrollView>()) scroll->SetNormalizedPosition({0, 1});
}

void OverlayCenterXAlphaMax::Start() {
    // Computed once from the screen width at start; a later change of width is not followed.
    centre = fixedCenterX + AppScreen::Current().width / 2;
    if (target.empty())
        if (auto* raw = GetComponent<RawImage>()) target.push_back(raw);
}

// Falls off in a straight line between the two distances: with 100 and 300, a distance of 200
// gives 0.5. If both are equal, one of the first two returns applies and the division is not
// reached.
float OverlayCenterXAlphaMax::AlphaAt(float distance) const {
    if (distance <= alphaMaxDistance) return 1;
    if (distance >= alphaZeroDistance) return 0;
    return 1 - (distance - alphaMaxDistance) / (alphaZeroDistance - alphaMaxDistance);
}

void OverlayCenterXAlphaMax::startAnimation() {
    // The loop below has no end of its own, so a restart must stop the previous one or two would
    // run side by side.
    StopSequence(running);
    running = StartSequence(Animate());
}

Sequence OverlayCenterXAlphaMax::Animate() {
    for (;;) {
        float alpha = AlphaAt(std::fabs(static_cast<float>(centre) - Owner().WorldPosition().x));
        for (RawImage* raw : target) raw->color.a = alpha;
        co_await NextFrame();
    }
}

void CanvasScaler::Awake() {
    referenceResolution =
        Util::getScreenOrientation() == 1 ? Vector2{2208, 1242} : Vector2{1242, 2208};
    // The canvas lays its children out in the reference size, scaled to fit the screen.
    if (auto* canvas = GetComponent<Canvas>()) canvas->referenceResolution = referenceResolution;
}

GV_REGISTER_COMPONENT(SlideViewGenerator);
GV_REGISTER_COMPONENT(SlideView);
GV_REGISTER_COMPONENT(NavigationGenerator);
GV_REGISTER_COMPONENT(NavigationView);
GV_REGISTER_COMPONENT(ContentWidth);
GV_REGISTER_COMPONENT(CenterOnChild);
GV_REGISTER_COMPONENT(ScrollSnapper);
GV_REGISTER_COMPONENT(SlideToFirst);
GV_REGISTER_COMPONENT(OverlayCenterXAlphaMax);
GV_REGISTER_COMPONENT(CanvasScaler);

}  // namespace gv::Orvane::View
