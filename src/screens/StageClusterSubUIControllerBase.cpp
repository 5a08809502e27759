/*
 * Gives a page of a stage book its widgets and the small actions that its animations call by name.
 * Awake finds the widgets and registers the actions; the head controller then fills the widgets,
 * sets the edge flags and turns the page through SetScrolled. EmptyPage and FillPage hide and
 * restore the content, so the cleared state and the edge flags are remembered instead of being
 * read back from the widgets.
 */
#include "screens/StageClusterSubUIControllerBase.h"

#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/StageClusterDefinition.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteAnimation.h"
#include "screens/SceneController.h"
#include "screens/ScreenRefs.h"
#include "screens/StageClusterHeadUIController.h"

namespace gv {

GV_REGISTER_COMPONENT(StageClusterSubUIControllerBase);
GV_REGISTER_COMPONENT(StageClusterSubUIController3Stage);
GV_REGISTER_COMPONENT(StageClusterSubUIController4Stage);
GV_REGISTER_COMPONENT(StageClusterSubUIController5Stage);

void StageClusterSubUIControllerBase::Load(const Fields& fields) {
    fields.Read("ColorLocked", ColorLocked);
    fields.Read("ColorUnLocked", ColorUnLocked);
    fields.Read("StageInfo", infoPath);
}

// The head controller uses these fields right after instantiating the page, so they must be found
// here and not in a later step.
void StageClusterSubUIControllerBase::Awake() {
    GameObject& self = Owner();
    animator = GetComponent<Animator>();
    ownImage = GetComponent<Image>();
    StageInfo = FindChild(self, infoPath);
    ImageBossSprite = FindWidget<Image>(self, "ImageBossSprite");
    // Taken from the same child as the boss picture, which carries both the still image and the
    // frames.
    SpriteAnimation_ = FindWidget<SpriteAnimation>(self, "ImageBossSprite");
    TextStageName = FindWidget<Text>(self, "TextStageName");
    TextCurrentWave = FindWidget<Text>(self, "TextCurrentWave");
    ImageClear = FindWidget<Image>(self, "ImageClear");
    ImageStageLock = FindWidget<Image>(self, "ImageStageLock");
    ButtonNext = FindWidget<Button>(self, "ButtonNext");
    ButtonPrev = FindWidget<Button>(self, "ButtonPrev");
    StartButton = FindWidget<Button>(self, "StartButton");
    if (StartButton) StartButton->onClick.AddListener([this] { StartGame(); });
    // The page animations reach these by name.
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("StampAnimation", [this] { StampAnimation(); });
    RegisterMethod("CheckIsPageLocked", [this] { CheckIsPageLocked(); });
    RegisterMethod("EmptyPage", [this] { EmptyPage(); });
    RegisterMethod("FillPage", [this] { FillPage(); });
    RegisterMethod("EnableImage", [this] { EnableImage(); });
    RegisterMethod("DisableImage", [this] { DisableImage(); });
    RegisterMethod("EnableCover", [this] { EnableCover(); });
    RegisterMethod("DisableCover", [this] { DisableCover(); });
    RegisterMethod("SetSiblingFirst", [this] { SetSiblingFirst(); });
    RegisterMethod("SetSiblingLast", [this] { SetSiblingLast(); });
}

// The state is stored as well as shown, because EmptyPage hides the mark and FillPage has to know
// whether to bring it back.
void StageClusterSubUIControllerBase::ShowCleared(bool shown) {
    clearedShown = shown;
    SetShownOf(ImageClear, shown);
}

void StageClusterSubUIControllerBase::StartGame() {
    // A locked page has no cluster to start.
    if (!StageCluster || StageCluster->Stages.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundClick();
    // Play begins at the cluster's first stage, although the page shows the name of its last.
    if (SceneController* scenes = SceneController::Find())
        scenes->MoveSceneInGame(StageCluster, &StageCluster->Stages.front());
}

void StageClusterSubUIControllerBase::SetScrolled(bool val) {
    if (animator) animator->SetBool("PageScrolled", val);
}

// A page without an animator counts as not scrolled.
bool StageClusterSubUIControllerBase::IsScrolled() const {
    return animator && animator->GetBool("PageScrolled");
}

void StageClusterSubUIControllerBase::StampAnimation() {
    SetScrolled(true);
    if (animator) animator->SetBool("StampAnimation", true);
}

void StageClusterSubUIControllerBase::SetCleared(bool val) {
    if (animator) animator->SetBool("PageCleared", val);
}

// Checks both tabs, so the page need not know which book it belongs to. Nothing happens when there
// is no head.
void StageClusterSubUIControllerBase::CheckIsPageLocked() {
    if (StageClusterHeadUIController* head = StageClusterHeadUIController::Instance()) {
        head->CheckIsNormalPageLocked();
        head->CheckIsInfinitePageLocked();
    }
}

void StageClusterSubUIControllerBase::ShowContent(bool shown) {
    SetShownOf(ImageBossSprite, shown);
    SetShownOf(TextStageName, shown);
    SetShownOf(TextCurrentWave, shown);
    SetShownOf(ImageClear, shown);
    SetShown(StageInfo, shown);
    SetShownOf(ButtonNext, shown);
    SetShownOf(ButtonPrev, shown);
    SetShownOf(StartButton, shown);
    SetShownOf(ImageStageLock, shown);
}

void StageClusterSubUIControllerBase::EmptyPage() {
    ShowContent(false);
}

// Shows everything first and then hides what this page must not show, so the order matters. In a
// book of three, page 2 has IsFirstPage set and loses its next button again, while page 0 has
// IsLastPage set and loses its previous button.
void StageClusterSubUIControllerBase::FillPage() {
    ShowContent(true);
    SetShownOf(ImageClear, clearedShown);
    if (IsFirstPage) SetShownOf(ButtonNext, false);
    if (IsLastPage) SetShownOf(ButtonPrev, false);
}

void StageClusterSubUIControllerBase::EnableImage() {
    if (ownImage) ownImage->SetEnabled(true);
}

void StageClusterSubUIControllerBase::DisableImage() {
    if (ownImage) ownImage->SetEnabled(false);
}

void StageClusterSubUIControllerBase::EnableCover() {
    // Only a page without a lock picture is tinted; DisableCover tests the same condition, so the
    // two stay a pair.
    if (!ImageStageLock && ownImage) ownImage->color = ColorLocked;
}

void StageClusterSubUIControllerBase::DisableCover() {
    if (!ImageStageLock && ownImage) ownImage->color = ColorUnLocked;
}

// First among the siblings means drawn beneath the other pages.
void StageClusterSubUIControllerBase::SetSiblingFirst() {
    Owner().SetAsFirstSibling();
}
void StageClusterSubUIControllerBase::SetSiblingLast() {
    Owner().SetAsLastSibling();
}

}  // namespace gv
