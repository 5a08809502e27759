/*
 * Drives the promotion's views from life cycle notices. A view subscribes in Awake, starts
 * transparent, and on LOAD_SUCCESS compares its type with the loaded promotion data: a mismatch or
 * LOAD_FAIL unsubscribes and deactivates it, while a match waits for SHOW and HIDE to play its
 * tweens forwards and backwards. The image view also follows the texture life cycle to download
 * its picture and report the result. Hider listens to the session and the promotion instead, and
 * switches off the root object of a type that will not be shown.
 */
#include "service/view/View.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "service/CrossPromotion.h"
#include "service/SessionLifeCycle.h"
#include "service/Util.h"
#include "service/http/TextureLoader.h"
#include "service/tween/OrvaneTween.h"

namespace gv::Orvane::View {

// The fallback covers only a missing key; a value that is present but wrong, such as 5 or "image",
// ends in Fail, which must not return because no value follows it. The names array has to keep the
// enum's order since its index is cast: "PLAYABLE" is found at 3 and gives the same type as the
// number 3.
PromotionType ReadPromotionType(const Fields& f, const char* key, PromotionType fallback) {
    if (!f.Has(key)) return fallback;
    const auto& raw = f.Raw()[key];
    if (raw.is_number_integer()) {
        int v = raw.get<int>();
        if (v >= 0 && v <= 4) return static_cast<PromotionType>(v);
    } else if (raw.is_string()) {
        const std::string names[] = {"IMAGE", "SLIDE", "VIDEO", "PLAYABLE", "BADGE"};
        for (int i = 0; i < 5; ++i)
            if (raw.get<std::string>() == names[i]) return static_cast<PromotionType>(i);
    }
    f.Fail(key, "a promotion type (IMAGE, SLIDE, VIDEO, PLAYABLE, BADGE or 0..4)");
}

namespace {
// Prefers the life cycle held by CrossPromotion and searches the world by object name only when
// that is not set; the result may be null.
TextureLifeCycle* FindTextures() {
    if (CrossPromotion* cp = CrossPromotion::Instance(); cp && cp->textureLifeCycle)
        return cp->textureLifeCycle;
    GameObject* o = World::Current().Find("TextureLifeCycle");
    return o ? o->GetComponent<TextureLifeCycle>() : nullptr;
}
}  // namespace

void View::Awake() {
    // References assigned beforehand are kept, here and in the derived views; only empty ones are
    // looked up on the object.
    if (!render) render = GetComponent<RawImage>();
    if (!thisTrans) thisTrans = GetComponent<RectTransform>();
    if (GameObject* o = GetWorld().Find("ViewLifeCycle"))
        viewLifeCycle = o->GetComponent<ViewLifeCycle>();
    // The listener captures this, so it has to be removed before the view dies; OnDestroy does
    // that through Unsubscribe.
    if (viewLifeCycle)
        viewListener = viewLifeCycle->onStateChange.AddListener(
            [this](ViewLifeCycle::Status s) { onViewStateChange(s); });
}

void View::Start() {
    // Keeps the picture invisible until SHOW starts the colour tween.
    if (render) render->color = NOT_VISIBLE;
}

void View::FollowTextures() {
    textures = FindTextures();
    if (textures)
        textureListener = textures->onStateChange.AddListener(
            [this](TextureLifeCycle::State s) { onTextureStateChange(s); });
}

void View::UnfollowTextures() {
    if (textures && textureListener) textures->onStateChange.RemoveListener(textureListener);
    textureListener = 0;
}

void View::Unsubscribe() {
    if (viewLifeCycle && viewListener) viewLifeCycle->onStateChange.RemoveListener(viewListener);
    if (textures && textureListener) textures->onStateChange.RemoveListener(textureListener);
    // Zero marks "not subscribed", which makes a second call harmless, as when Remove is later
    // followed by OnDestroy.
    viewListener = textureListener = 0;
}

void View::Remove() {
    // Unsubscribing comes first so that a later SHOW or HIDE no longer reaches a view that was
    // ruled out.
    Unsubscribe();
    Owner().SetActive(false);
}

bool View::Matches(PromotionType type) const {
    return PromotionData::crossPromotionData().type == type;
}

void ResponsiveView::Load(const Fields& f) {
    f.Read("verticalInitPos", verticalInitPos);
    f.Read("verticalInitSize", verticalInitSize);
    f.Read("horizontalInitPos", horizontalInitPos);
    f.Read("horizontalInitSize", horizontalInitSize);
    f.Read("respondOnEnable", respondOnEnable);
}

void ResponsiveView::Start() {
    View::Start();
    respond();
}

// Start applies the layout once; with respondOnEnable set, it is also recomputed on enabling,
// which picks up an orientation changed while the object was off.
void ResponsiveView::OnEnable() {
    if (respondOnEnable) respond();
}

void ResponsiveView::respond() {
    if (!thisTrans) return;
    // Orientation 1 selects the horizontal values; any other result uses the vertical ones.
    bool landscape = Util::getScreenOrientation() == 1;
    thisTrans->anchoredPosition = landscape ? horizontalInitPos : verticalInitPos;
    thisTrans->sizeDelta = landscape ? horizontalInitSize : verticalInitSize;
}

void ImageView::Awake() {
    ResponsiveView::Awake();
    if (!scaleTween) scaleTween = GetComponent<Tween::ScaleTween>();
    if (!colorTween) colorTween = GetComponent<Tween::ColorTween>();
    if (!textureLoader) textureLoader = GetComponent<Http::TextureLoader>();
    if (textureLoader && !textureLoader->targetRenderer) textureLoader->targetRenderer = render;
    FollowTextures();
}

void ImageView::onTextureStateChange(TextureLifeCycle::State state) {
    if (state != TextureLifeCycle::State::LOAD) return;
    const CrossPromotionData& data = PromotionData::crossPromotionData();
    // The empty check also protects the front() call below. A view with nothing to download stops
    // following textures and reports nothing to the counter.
    if (data.type != PromotionType::IMAGE || !textureLoader || data.resourceUrl.empty()) {
        UnfollowTextures();
        return;
    }
    TextureLifeCycle* counter = textures;
    // The callback captures the counter instead of the view, so reporting a finished download
    // reads no view member.
    textureLoader->render(data.resourceUrl.front(), [counter](bool ok) {
        if (counter) counter->onEachTextureLoad(ok);
    });
}

void ImageView::onViewStateChange(ViewLifeCycle::Status state) {
    switch (state) {
        case ViewLifeCycle::Status::LOAD_SUCCESS:
            if (!Matches(PromotionType::IMAGE)) Remove();
            break;
        case ViewLifeCycle::Status::LOAD_FAIL:
            Remove();
            break;
        case ViewLifeCycle::Status::SHOW:
            if (render) render->raycastTarget = true;
            if (scaleTween) scaleTween->play();
            if (colorTween) colorTween->play();
            break;
        case ViewLifeCycle::Status::HIDE: {
            // Input is switched off at once, not when the closing animation ends.
            if (render) render->raycastTarget = false;
            uint64_t rootId = 0;
            if (GameObject* root = GetWorld().Find("TypeImage")) rootId = root->Id();
            // The root is looked up again by id when the tween ends, since it may have been
            // destroyed during the animation.
            auto hideRoot = [rootId] {
                if (GameObject* root = World::Current().FindById(rootId))
                    if (auto* hider = root->GetComponent<Hider>()) hider->hide();
            };
            // Hiding the root waits for the scale tween to end; with no tween, or an inactive
            // object, it happens immediately. The delay is cleared so that a pause meant for the
            // entrance does not hold up the exit.
            if (scaleTween && Owner().ActiveInHierarchy()) {
                scaleTween->onEnd.AddListener(hideRoot);
                scaleTween->startDelay = 0;
                scaleTween->playReverse();
            } else {
                hideRoot();
            }
            if (colorTween) {
                colorTween->startDelay = 0;
                colorTween->playReverse();
            }
            break;
        }
        default:
            break;
    }
}

void ButtonView::Load(const Fields& f) {
    ResponsiveView::Load(f);
    type = ReadPromotionType(f, "type", type);
}

void ButtonView::Awake() {
    ResponsiveView::Awake();
    // The button's picture is its parent's raw picture.
    if (GameObject* parent = Owner().Parent())
        if (auto* raw = parent->GetComponent<RawImage>()) render = raw;
    if (!scaleTween) scaleTween = GetComponent<Tween::ScaleTween>();
    if (!colorTween) colorTween = GetComponent<Tween::ColorTween>();
}

void ButtonView::onViewStateChange(ViewLifeCycle::Status state) {
    switch (state) {
        case ViewLifeCycle::Status::LOAD_SUCCESS:
            // Uses the type read in Load, so buttons of different promotion types can share a
            // scene and only the matching ones stay.
            if (!Matches(type)) Remove();
            break;
        case ViewLifeCycle::Status::LOAD_FAIL:
            Remove();
            break;
        case ViewLifeCycle::Status::SHOW:
            if (auto* own = GetComponent<RawImage>()) own->raycastTarget = true;
            if (scaleTween) scaleTween->play();
            if (colorTween) colorTween->play();
            break;
        case ViewLifeCycle::Status::HIDE: {
            if (auto* own = GetComponent<RawImage>()) own->raycastTarget = false;
            uint64_t self = Owner().Id();
            // Captures the id, not this, so a button destroyed before its tween ends is simply not
            // found.
            auto off = [self] {
                if (GameObject* o = World::Current().FindById(self)) o->SetActive(false);
            };
            if (scaleTween && Owner().ActiveInHierarchy()) {
                scaleTween->onEnd.AddListener(off);
                scaleTween->startDelay = 0;
                scaleTween->playReverse();
            } else {
                off();
            }
            if (colorTween) {
                colorTween->startDelay = 0;
                colorTween->playReverse();
            }
            break;
        }
        default:
            break;
    }
}

void BackgroundView::Load(const Fields& f) {
    type = ReadPromotionType(f, "type", type);
}

void BackgroundView::Awake() {
    View::Awake();
    if (!colorTween) colorTween = GetComponent<Tween::ColorTween>();
}

// Blocks input only between SHOW and HIDE. Unlike the button, it stays active after HIDE and
// relies on the reversed colour tween alone to disappear.
void BackgroundView::onViewStateChange(ViewLifeCycle::Status state) {
    switch (state) {
        case ViewLifeCycle::Status::INIT:
            if (render) render->raycastTarget = false;
            break;
        case ViewLifeCycle::Status::LOAD_SUCCESS:
            if (!Matches(type)) Remove();
            break;
        case ViewLifeCycle::Status::LOAD_FAIL:
            Remove();
            break;
        case ViewLifeCycle::Status::SHOW:
            if (render) render->raycastTarget = true;
            if (colorTween) colorTween->play();
            break;
        case ViewLifeCycle::Status::HIDE:
            if (render) render->raycastTarget = false;
            if (colorTween) {
                colorTween->startDelay = 0;
                colorTween->playReverse();
            }
            break;
    }
}

void Hider::Load(const Fields& f) {
    type = ReadPromotionType(f, "type", type);
}

void Hider::Awake() {
    // Reached by id at notice time: the type may be set after creation, and the root may be
    // gone with its scene.
    uint64_t self = Owner().Id();
    auto find = [self]() -> Hider* {
        GameObject* o = World::Current().FindById(self);
        return o ? o->GetComponent<Hider>() : nullptr;
    };
    if (SessionLifeCycle* session = SessionLifeCycle::instance())
        session->onStateChange.AddListener([find](SessionLifeCycle::Status s) {
            Hider* hider = find();
            if (!hider) return;
            // Either failure hides the root whatever its type. On ACCESS_SUCCESS the types are
            // compared: a SLIDE root is hidden when the promotion is IMAGE, and the IMAGE root is
            // left as it is. Nothing here activates a root again.
            if (s == SessionLifeCycle::Status::UUID_FAIL ||
                s == SessionLifeCycle::Status::ACCESS_FAIL)
                hider->hide();
            else if (s == SessionLifeCycle::Status::ACCESS_SUCCESS &&
                     PromotionData::crossPromotionData().type != hider->type)
                hider->hide();
        });
    // Access can succeed and loading still fail, so the matching root needs this second notice to
    // be hidden.
    if (CrossPromotion* cp = CrossPromotion::Instance())
        cp->onStateChange.AddListener([find](CrossPromotion::Status s) {
            if (Hider* hider = find(); hider && s == CrossPromotion::Status::LOAD_FAIL)
                hider->hide();
        });
}

GV_REGISTER_COMPONENT(ImageView);
GV_REGISTER_COMPONENT(ButtonView);
GV_REGISTER_COMPONENT(BackgroundView);
GV_REGISTER_COMPONENT(Hider);

}  // namespace gv::Orvane::View
