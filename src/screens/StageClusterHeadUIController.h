#pragma once
// StageClusterHeadUIController: the two stage books of the main menu, the normal one (a page per
// normal cluster) and the infinite one. It builds the pages from the save record, opens each
// book at its last unlocked cluster, turns pages on button presses and horizontal swipes, brings
// one book to the front when a tab is pressed and tints the tabs. One per main scene; it does
// not outlive the scene.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class Button;
class StageClusterSubUIControllerBase;
struct StageClusterDefinition;

class StageClusterHeadUIController : public Component {
  public:
    static StageClusterHeadUIController* Instance();

    Color ColorStageButtonLocked{0.4528302f, 0.4528302f, 0.4528302f, 1};
    Color ColorStageButtonUnLocked = Color::White();
    Button* ButtonNormalStage = nullptr;
    Button* ButtonInfiniteStage = nullptr;
    std::string StageClusterPrefab = "Prefabs/UI/StageClusterPage";
    std::string StageClusterLockedPrefab = "Prefabs/UI/StageClusterPageLocked";
    std::string InfiniteStageClusterPrefab = "Prefabs/UI/InfiniteStageClusterPage";
    std::string InfiniteStageClusterLockedPrefab = "Prefabs/UI/InfiniteStageClusterPageLocked";
    GameObject* NormalStageTargetObject = nullptr;
    GameObject* InfiniteStageTargetObject = nullptr;
    std::vector<StageClusterDefinition*> StageClusters;
    std::vector<StageClusterDefinition*> InfiniteClusters;
    std::vector<StageClusterSubUIControllerBase*> NormalPages;
    std::vector<StageClusterSubUIControllerBase*> InfinitePages;
    int NormalPageIndex = 0;
    int InfinitePageIndex = 0;
    int PresetNormalStageCount = 0;
    int PresetInfiniteStageCount = 0;
    bool IsFocusOnNormalStage = true;
    Vector3 MouseOriginPosition;
    Vector3 MouseCurrentPosition;

    // Authored: cluster paths, template paths, object paths of the tabs and the two containers.
    void Load(const Fields& fields) override;
    // Registers the head, finds its objects, wires the tabs, builds both books.
    void Awake() override;

    void MakeNormalStagePage();
    void MakeInfiniteStagePage();

    // The pointer's world position now, through the main camera.
    Vector3 PointerWorldPosition() const;
    void MouseDown();
    void MouseUp();
    // The same with the pointer's world position given (tests, scripted input).
    void MouseDownAt(Vector3 world);
    void MouseUpAt(Vector3 world);
    void OnPointerDown(const PointerEvent&) override { MouseDown(); }
    void OnPointerUp(const PointerEvent&) override { MouseUp(); }

    // One page forward or back, clamped to the book; then the book is refreshed.
    void IncreaseNormalPageIndex();
    void DecreaseNormalPageIndex();
    void IncreaseInfinitePageIndex();
    void DecreaseInfinitePageIndex();
    // Bring the infinite book to the front (pressed on the infinite tab).
    void ScrollAllNormalPage();
    // Bring the normal book to the front (pressed on the normal tab).
    void ScrollAllInfinitePage();
    void CheckIsNormalPageLocked();
    void CheckIsInfinitePageLocked();
    void ScaleOneGameObejct(GameObject* obj);
    void ScaleZeroGameObejct(GameObject* obj);

    // Every page p of the book gets "PageScrolled" = (p < its page index).
    void RefreshNormalBook();
    void RefreshInfiniteBook();

  private:
    // Builds one book's pages; returns the number of unlocked clusters.
    int MakePages(const std::vector<StageClusterDefinition*>& clusters, bool infinite);
    void WirePages(std::vector<StageClusterSubUIControllerBase*>& pages, bool infinite, int preset);
    void Tint(Button* tab, Color color);
    void ExchangeTabPositions();
    GameObject* FindObject(const std::string& path) const;

    std::vector<std::string> normalPaths, infinitePaths;
    std::string normalTabPath = "ButtonNormalStage", infiniteTabPath = "ButtonInfiniteStage";
    std::string normalTargetPath = "NormalStageTargetObject";
    std::string infiniteTargetPath = "InfiniteStageTargetObject";
};

}  // namespace gv
