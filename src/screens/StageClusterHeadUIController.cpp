/*
 * Builds two books of pages from cluster definitions and keeps each book's index, page animations
 * and tab colour in step. Awake resolves the authored paths; MakePages then creates and fills the
 * pages, and WirePages hooks up their buttons and turns to the last unlocked cluster. Page buttons
 * and swipes meet in the Increase and Decrease methods, which clamp the index and refresh the
 * book. A tab press rebuilds the book being opened. Focus flag, indexes and unlocked counts are
 * shared, so they must be set before a refresh reads them.
 */
#include "screens/StageClusterHeadUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/InfinityStageManager.h"
#include "generation/StageCatalog.h"
#include "generation/StageInfo.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteAnimation.h"
#include "progression/AchievementDataManager.h"
#include "screens/ScreenRefs.h"
#include "screens/StageClusterSubUIControllerBase.h"

namespace gv {

GV_REGISTER_COMPONENT(StageClusterHeadUIController);

namespace {

void PlayPaper() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPaperShown();
}

// The picture and frames a template shows: the Image of its child "ImageCharactor" (or its own)
// and the "sprites" of its frame animation, wherever in the template they are authored.
struct TemplateArt {
    // Both members stay empty when the template names no picture; MakePages tests that to pick a
    // fallback.
    std::string sprite;
    std::vector<std::string> frames;
};

// Reads an object's own components before its children, and goes down only into children named
// "ImageCharactor". The first sprites list that yields a string wins, so frames on the root beat
// those of the child. The picture works the other way: a root Image fills only an empty slot,
// while one in the child overwrites it. With "a" on the root and "b" on the child, the result is
// "b".
void ScanArt(const Json& object, TemplateArt& art, bool isCharactor) {
    if (object.contains("components") && object["components"].is_array()) {
        for (const Json& c : object["components"]) {
            if (!c.is_object()) continue;
            if (art.frames.empty() && c.contains("sprites") && c["sprites"].is_array())
                for (const Json& s : c["sprites"])
                    if (s.is_string()) art.frames.push_back(s.get<std::string>());
            std::string cls = c.value("class", std::string());
            if (cls == "Image" && c.contains("sprite") && c["sprite"].is_string() &&
                (isCharactor || art.sprite.empty()))
                art.sprite = c["sprite"].get<std::string>();
        }
    }
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"])
            if (child.is_object() && child.value("name", std::string()) == "ImageCharactor")
                ScanArt(child, art, true);
}

// Gives empty art when there is no library, no path or no document.
TemplateArt ArtOf(World& world, const std::string& path) {
    TemplateArt art;
    const ResourceLibrary* library = world.GetResources().Library();
    const Json* doc = library && !path.empty() ? library->Document(path) : nullptr;
    if (doc && doc->is_object()) ScanArt(*doc, art, false);
    return art;
}

}  // namespace

StageClusterHeadUIController* StageClusterHeadUIController::Instance() {
    return InstanceOf<StageClusterHeadUIController>();
}

// Only stores the paths. Awake turns them into objects and cluster definitions, so authored values
// must be loaded before it runs.
void StageClusterHeadUIController::Load(const Fields& fields) {
    fields.Read("ColorStageButtonLocked", ColorStageButtonLocked);
    fields.Read("ColorStageButtonUnLocked", ColorStageButtonUnLocked);
    fields.Read("StageClusterPrefab", StageClusterPrefab);
    fields.Read("StageClusterLockedPrefab", StageClusterLockedPrefab);
    fields.Read("InfiniteStageClusterPrefab", InfiniteStageClusterPrefab);
    fields.Read("InfiniteStageClusterLockedPrefab", InfiniteStageClusterLockedPrefab);
    fields.Read("StageClusters", normalPaths);
    fields.Read("InfiniteClusters", infinitePaths);
    fields.Read("ButtonNormalStage", normalTabPath);
    fields.Read("ButtonInfiniteStage", infiniteTabPath);
    fields.Read("NormalStageTargetObject", normalTargetPath);
    fields.Read("InfiniteStageTargetObject", infiniteTargetPath);
}

// The head's own children win over an object of the same path elsewhere in the world.
GameObject* StageClusterHeadUIController::FindObject(const std::string& path) const {
    if (GameObject* own = Owner().Find(path)) return own;
    return GetWorld().Find(path);
}

void StageClusterHeadUIController::Awake() {
    // A head that can't claim the single slot stops here, with no tabs wired and no pages built.
    if (!ClaimSingleInstance(this, false)) return;
    // References that are already set are kept; the paths only fill gaps.
    if (!NormalStageTargetObject) NormalStageTargetObject = FindObject(normalTargetPath);
    if (!InfiniteStageTargetObject) InfiniteStageTargetObject = FindObject(infiniteTargetPath);
    if (!ButtonNormalStage)
        if (GameObject* o = FindObject(normalTabPath))
            ButtonNormalStage = o->GetComponent<Button>();
    if (!ButtonInfiniteStage)
        if (GameObject* o = FindObject(infiniteTabPath))
            ButtonInfiniteStage = o->GetComponent<Button>();
    StageCatalog& catalog = StageCatalog::Get();
    if (StageClusters.empty())
        for (const std::string& path : normalPaths)
            if (StageClusterDefinition* c = catalog.Cluster(path)) StageClusters.push_back(c);
    if (InfiniteClusters.empty())
        for (const std::string& path : infinitePaths)
            if (StageClusterDefinition* c = catalog.Cluster(path)) InfiniteClusters.push_back(c);
    if (InfiniteClusters.empty())
        if (InfinityStageManager* infinity = InfinityStageManager::Instance())
            InfiniteClusters = infinity->Stages;
    // The handler names are crossed on purpose of what they scroll away: the normal tab runs
    // ScrollAllInfinitePage, which turns the infinite pages over and brings the normal book
    // forward.
    if (ButtonNormalStage)
        ButtonNormalStage->onClick.AddListener([this] { ScrollAllInfinitePage(); });
    if (ButtonInfiniteStage)
        ButtonInfiniteStage->onClick.AddListener([this] { ScrollAllNormalPage(); });
    RegisterMethod("MouseDown", [this] { MouseDown(); });
    RegisterMethod("MouseUp", [this] { MouseUp(); });
    // Built last, because the pages need the containers and cluster lists resolved above.
    MakeNormalStagePage();
    MakeInfiniteStagePage();
    CheckIsNormalPageLocked();
    CheckIsInfinitePageLocked();
}

// Rebuilds one book from scratch. The returned count covers every unlocked cluster, even one whose
// page could not be made, and is later compared with the page index.
int StageClusterHeadUIController::MakePages(const std::vector<StageClusterDefinition*>& clusters,
                                            bool infinite) {
    World& world = GetWorld();
    GameObject* target = infinite ? InfiniteStageTargetObject : NormalStageTargetObject;
    std::vector<StageClusterSubUIControllerBase*>& pages = infinite ? InfinitePages : NormalPages;
    if (target) {
        // The old pages go at the end of the frame; until then they must neither draw nor
        // catch the pointer.
        std::vector<GameObject*> old = target->Children();
        // Walks a copy, so changes to the child list can't upset the loop.
        for (GameObject* child : old) {
            child->SetActive(false);
            world.Destroy(child);
        }
    }
    pages.clear();
    int preset = 0;
    for (size_t i = 0; i < clusters.size(); ++i) {
        StageClusterDefinition* cluster = clusters[i];
        cluster->ManualSelectedStage = nullptr;
        bool unlocked =
            infinite ? cluster->IsInfiniteStageUnlocked : cluster->IsStageClusterUnlocked();
        if (unlocked) ++preset;
        const std::string& path =
            infinite ? (unlocked ? InfiniteStageClusterPrefab : InfiniteStageClusterLockedPrefab)
                     : (unlocked ? StageClusterPrefab : StageClusterLockedPrefab);
        GameObject* object = world.GetResources().Instantiate(path, target);
        if (!object) continue;
        auto* page = object->GetComponent<StageClusterSubUIControllerBase>();
        if (!page) {
            Log::Error("Stage page template " + path + " has no page component");
            world.Destroy(object);
            continue;
        }
        object->GetTransform().localScale = {1, 1, 1};
        object->GetTransform().localPosition = {0, 0, 0};
        object->SetName(std::to_string(i + 1));
        // Bottom of the drawing order, so that the first cluster ends on top.
        object->SetAsFirstSibling();
        pages.push_back(page);

        // A cluster without stages keeps its page in the book but as the template drew it, and
        // gets no StageCluster to start. The check also guards the back() call below.
        if (cluster->Stages.empty()) continue;
        const StageDefinition& last = cluster->Stages.back();
        // The infinite book tries the last stage's intro first. A normal page skips that step, so
        // its art is still empty and comes from the last boss card of its last stage.
        TemplateArt art;
        if (infinite) art = ArtOf(world, last.PrefabStageAnimation);
        // An endless book without an intro of its own shows the boss that waits at its end.
        if (art.sprite.empty() && art.frames.empty() && !last.BossCards.empty())
            art = ArtOf(world, last.BossCards.back().CardPrefab.path);
        if (page->ImageBossSprite) {
            page->ImageBossSprite->sprite = art.sprite;
            // Nothing to show leaves the page blank rather than a bare square.
            if (art.sprite.empty() && art.frames.empty()) page->ImageBossSprite->color.a = 0;
        }
        if (page->SpriteAnimation_) page->SpriteAnimation_->sprites = art.frames;
        if (page->TextStageName) page->TextStageName->text = last.StageName;
        // The page's progress strip shows its own cluster from the first stage, with the boss
        // of the page at its end.
        if (!infinite && page->StageInfo)
            if (auto* strip = page->StageInfo->GetComponent<gv::StageInfo>()) {
                // Done before the locked check below, so locked normal pages get their strip too.
                strip->GetStageDataManual = true;
                strip->StageCluster = cluster;
                if (!art.frames.empty())
                    strip->ImageBoss = art.frames;
                else if (!art.sprite.empty())
                    strip->ImageBoss = {art.sprite};
            }
        // Locked pages stop here without a StageCluster, which is what makes StartGame return
        // early on them.
        if (!unlocked) continue;
        page->StageCluster = cluster;
        if (page->TextCurrentWave)
            page->TextCurrentWave->text = "x" + std::to_string(cluster->Stages.size());
        // The last stage decides for the whole cluster. The stamp sound and animation play only
        // when CheckShowStamp agrees; the cleared mark is shown either way.
        if (!infinite && last.IsStageCleared()) {
            page->ShowCleared(true);
            if (AchievementDataManager::CheckShowStamp(last.StageIndex)) {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundStamp();
                if (Animator* animator = page->GetAnimator()) animator->Play("PageClear");
            }
        } else {
            page->ShowCleared(false);
        }
    }
    return preset;
}

// Listeners go on before the opening loop, since that loop turns pages by clicking the same
// buttons. With 5 pages and preset 3 it clicks next on pages 0 and 1, which takes the index from 0
// to 2, the third cluster. A preset of 0 or 1 clicks nothing.
void StageClusterHeadUIController::WirePages(std::vector<StageClusterSubUIControllerBase*>& pages,
                                             bool infinite, int preset) {
    int count = static_cast<int>(pages.size());
    for (int p = 0; p < count; ++p) {
        StageClusterSubUIControllerBase* page = pages[static_cast<size_t>(p)];
        // The handler captures the book, not the page, so a press on any page moves the one shared
        // index.
        if (page->ButtonNext)
            page->ButtonNext->onClick.AddListener([this, infinite] {
                PlayPaper();
                infinite ? IncreaseInfinitePageIndex() : IncreaseNormalPageIndex();
            });
        if (page->ButtonPrev)
            page->ButtonPrev->onClick.AddListener([this, infinite] {
                PlayPaper();
                infinite ? DecreaseInfinitePageIndex() : DecreaseNormalPageIndex();
            });
        // The flags follow sibling order, not cluster order: the last cluster was put at the front
        // of the sibling list, so it is the first page and has no next. A book of one page gets
        // both flags and loses both buttons.
        if (p == count - 1) {
            page->IsFirstPage = true;
            SetShownOf(page->ButtonNext, false);
        }
        if (p == 0) {
            page->IsLastPage = true;
            SetShownOf(page->ButtonPrev, false);
        }
    }
    // Open at the last unlocked cluster by pressing the next buttons, one page at a time.
    for (int p = 0; p <= preset - 2 && p < count; ++p)
        if (Button* next = pages[static_cast<size_t>(p)]->ButtonNext) next->Click();
    // Needed even when no button was clicked, so that the pages and the tab match index 0.
    infinite ? RefreshInfiniteBook() : RefreshNormalBook();
}

// The index must be back at 0 before WirePages clicks forward from it. Left at 2 with 5 clusters
// and preset 3, the two clicks would end on 4 instead of 2. The count is stored before WirePages
// because the refresh compares the index with it.
void StageClusterHeadUIController::MakeNormalStagePage() {
    PresetNormalStageCount = 0;
    NormalPageIndex = 0;
    PresetNormalStageCount = MakePages(StageClusters, false);
    WirePages(NormalPages, false, PresetNormalStageCount);
}

void StageClusterHeadUIController::MakeInfiniteStagePage() {
    // The unlock flags are settled first, because MakePages reads them to choose each template.
    if (InfinityStageManager* infinity = InfinityStageManager::Instance()) {
        infinity->LoadInfinityStageData();
    } else if (!InfiniteClusters.empty()) {
        // Without the endless-stage manager the book reads the record's flags itself.
        const SaveData& data = SaveDataManager::Data();
        // The record holds three flags, so the loop stops at three; further clusters keep the flag
        // they have.
        const bool unlocked[3] = {data.UnlockInfinityStage1, data.UnlockInfinityStage2,
                                  data.UnlockInfinityStage3};
        for (size_t i = 0; i < InfiniteClusters.size() && i < 3; ++i)
            InfiniteClusters[i]->IsInfiniteStageUnlocked = unlocked[i];
    }
    PresetInfiniteStageCount = 0;
    InfinitePageIndex = 0;
    PresetInfiniteStageCount = MakePages(InfiniteClusters, true);
    WirePages(InfinitePages, true, PresetInfiniteStageCount);
}

Vector3 StageClusterHeadUIController::PointerWorldPosition() const {
    return Camera::PointerToWorld(GetWorld().GetInput().PointerPosition());
}

void StageClusterHeadUIController::MouseDown() {
    MouseDownAt(PointerWorldPosition());
}
void StageClusterHeadUIController::MouseUp() {
    MouseUpAt(PointerWorldPosition());
}

void StageClusterHeadUIController::MouseDownAt(Vector3 world) {
    MouseOriginPosition = world;
    Log::Debug("down");
}

// A swipe counts when it is longer than 1 world unit and more horizontal than vertical. From (0,
// 0) to (-3, 1) the length is about 3.2 and the index goes up by one; from (0, 0) to (2, 2)
// nothing happens, as neither axis leads.
void StageClusterHeadUIController::MouseUpAt(Vector3 world) {
    MouseCurrentPosition = world;
    float dx = MouseCurrentPosition.x - MouseOriginPosition.x;
    float dy = MouseCurrentPosition.y - MouseOriginPosition.y;
    float dz = MouseCurrentPosition.z - MouseOriginPosition.z;
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 1) || !(std::fabs(dx) > std::fabs(dy))) return;
    PlayPaper();
    // A swipe to the right brings the previous page back.
    if (IsFocusOnNormalStage)
        dx > 0 ? DecreaseNormalPageIndex() : IncreaseNormalPageIndex();
    else
        dx > 0 ? DecreaseInfinitePageIndex() : IncreaseInfinitePageIndex();
}

// With 5 clusters, index 4 stays at 4. The inner max keeps the upper bound at 0 for an empty list,
// because std::clamp is undefined when the upper bound is below the lower. The other three index
// methods work the same way.
void StageClusterHeadUIController::IncreaseNormalPageIndex() {
    NormalPageIndex =
        std::clamp(NormalPageIndex + 1, 0, std::max(0, static_cast<int>(StageClusters.size()) - 1));
    RefreshNormalBook();
}

void StageClusterHeadUIController::DecreaseNormalPageIndex() {
    NormalPageIndex =
        std::clamp(NormalPageIndex - 1, 0, std::max(0, static_cast<int>(StageClusters.size()) - 1));
    RefreshNormalBook();
}

void StageClusterHeadUIController::IncreaseInfinitePageIndex() {
    InfinitePageIndex = std::clamp(InfinitePageIndex + 1, 0,
                                   std::max(0, static_cast<int>(InfiniteClusters.size()) - 1));
    RefreshInfiniteBook();
}

void StageClusterHeadUIController::DecreaseInfinitePageIndex() {
    InfinitePageIndex = std::clamp(InfinitePageIndex - 1, 0,
                                   std::max(0, static_cast<int>(InfiniteClusters.size()) - 1));
    RefreshInfiniteBook();
}

// With index 2, pages 0 and 1 are turned over and page 2 is the one on view.
void StageClusterHeadUIController::RefreshNormalBook() {
    for (size_t p = 0; p < NormalPages.size(); ++p)
        NormalPages[p]->SetScrolled(static_cast<int>(p) < NormalPageIndex);
    CheckIsNormalPageLocked();
}

void StageClusterHeadUIController::RefreshInfiniteBook() {
    for (size_t p = 0; p < InfinitePages.size(); ++p)
        InfinitePages[p]->SetScrolled(static_cast<int>(p) < InfinitePageIndex);
    CheckIsInfinitePageLocked();
}

// The tab of the book being opened is disabled, so it can't be pressed again until the other one
// is. The container moves before ExchangeTabPositions, which reads the new sibling positions.
void StageClusterHeadUIController::ScrollAllNormalPage() {
    if (ButtonNormalStage) ButtonNormalStage->interactable = true;
    if (ButtonInfiniteStage) ButtonInfiniteStage->interactable = false;
    for (StageClusterSubUIControllerBase* page : NormalPages) page->SetScrolled(true);
    if (InfiniteStageTargetObject) InfiniteStageTargetObject->SetSiblingIndex(5);
    ExchangeTabPositions();
    // Set before the rebuild, whose refresh uses the flag to colour the tabs.
    IsFocusOnNormalStage = false;
    MakeInfiniteStagePage();
    Tint(ButtonNormalStage, ColorStageButtonLocked);
    Tint(ButtonInfiniteStage, ColorStageButtonUnLocked);
    // Has the last word over the tints above: with no infinite cluster unlocked, the tab goes back
    // to the locked colour although its book is in front.
    CheckIsInfinitePageLocked();
}

// Mirror of ScrollAllNormalPage, with the same order of steps.
void StageClusterHeadUIController::ScrollAllInfinitePage() {
    if (ButtonNormalStage) ButtonNormalStage->interactable = false;
    if (ButtonInfiniteStage) ButtonInfiniteStage->interactable = true;
    for (StageClusterSubUIControllerBase* page : InfinitePages) page->SetScrolled(true);
    if (NormalStageTargetObject) NormalStageTargetObject->SetSiblingIndex(5);
    ExchangeTabPositions();
    IsFocusOnNormalStage = true;
    MakeNormalStagePage();
    Tint(ButtonNormalStage, ColorStageButtonUnLocked);
    Tint(ButtonInfiniteStage, ColorStageButtonLocked);
    CheckIsNormalPageLocked();
}

// Each tab takes the sibling position of the other book, so the tab of the book in front is
// drawn with it.
void StageClusterHeadUIController::ExchangeTabPositions() {
    if (!(NormalStageTargetObject && InfiniteStageTargetObject && ButtonNormalStage &&
          ButtonInfiniteStage))
        return;
    // Both positions are read before either tab moves, since moving one sibling can shift the
    // others.
    int normalAt = NormalStageTargetObject->SiblingIndex();
    int infiniteAt = InfiniteStageTargetObject->SiblingIndex();
    ButtonInfiniteStage->Owner().SetSiblingIndex(normalAt);
    ButtonNormalStage->Owner().SetSiblingIndex(infiniteAt);
}

// A tab that is open shows raised wood; one behind or locked, the grey tab dimmed.
void StageClusterHeadUIController::Tint(Button* tab, Color color) {
    if (!tab) return;
    if (Image* image = tab->GetComponent<Image>()) {
        image->color = color;
        // The sprite is chosen by comparing colours, so callers must pass one of the two colour
        // fields. If both were authored alike, the tab would always look active.
        image->sprite = color == ColorStageButtonUnLocked ? "ui/TabActive" : "ui/Tab";
    }
}

// With 3 unlocked clusters, indexes 0 to 2 count as open and 3 as locked; with none unlocked, 0 <=
// -1 fails and the tab stays dim.
void StageClusterHeadUIController::CheckIsNormalPageLocked() {
    bool open = IsFocusOnNormalStage && NormalPageIndex <= PresetNormalStageCount - 1;
    Tint(ButtonNormalStage, open ? ColorStageButtonUnLocked : ColorStageButtonLocked);
}

void StageClusterHeadUIController::CheckIsInfinitePageLocked() {
    bool open = !IsFocusOnNormalStage && InfinitePageIndex <= PresetInfiniteStageCount - 1;
    Tint(ButtonInfiniteStage, open ? ColorStageButtonUnLocked : ColorStageButtonLocked);
}

void StageClusterHeadUIController::ScaleOneGameObejct(GameObject* obj) {
    if (obj) obj->GetTransform().localScale = {1, 1, 1};
}

// Makes the object vanish without deactivating it.
void StageClusterHeadUIController::ScaleZeroGameObejct(GameObject* obj) {
    if (obj) obj->GetTransform().localScale = {0, 0, 0};
}

}  // namespace gv
