#pragma once
// StageClusterSubUIControllerBase: one page of a stage book. It shows its cluster's last boss,
// the cluster's name and size and, for a cleared normal cluster, the cleared picture; its three
// buttons turn the book and start the cluster. The head builds and wires the pages; the page's
// animations call the operations below. Locked page templates carry no cluster and no start.

#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class Animator;
class Button;
class Image;
class SpriteAnimation;
class Text;
struct StageClusterDefinition;

class StageClusterSubUIControllerBase : public Component {
  public:
    // Set for unlocked pages only.
    StageClusterDefinition* StageCluster = nullptr;
    GameObject* StageInfo = nullptr;
    SpriteAnimation* SpriteAnimation_ = nullptr;
    Image* ImageBossSprite = nullptr;
    Text* TextStageName = nullptr;
    Text* TextCurrentWave = nullptr;
    Image* ImageClear = nullptr;
    Image* ImageStageLock = nullptr;
    Button* ButtonNext = nullptr;
    Button* ButtonPrev = nullptr;
    Button* StartButton = nullptr;
    // The book's last page: its next button stays hidden.
    bool IsFirstPage = false;
    // The book's first page: its previous button stays hidden.
    bool IsLastPage = false;
    Color ColorLocked{0.4622642f, 0.4622642f, 0.4622642f, 1};
    Color ColorUnLocked = Color::White();

    void Load(const Fields& fields) override;
    // Finds the page's widgets by their names and binds the start button.
    void Awake() override;

    // Click sound, then the cluster's first stage through the scene flow.
    void StartGame();
    void SetScrolled(bool val);
    void StampAnimation();
    void SetCleared(bool val);
    void CheckIsPageLocked();
    void EmptyPage();
    void FillPage();
    void EnableImage();
    void DisableImage();
    void EnableCover();
    void DisableCover();
    void SetSiblingFirst();
    void SetSiblingLast();

    // Shows or hides the cleared picture as the build decided; FillPage keeps that choice.
    void ShowCleared(bool shown);
    Animator* GetAnimator() const { return animator; }
    bool IsScrolled() const;

  private:
    void ShowContent(bool shown);
    Animator* animator = nullptr;
    Image* ownImage = nullptr;
    bool clearedShown = false;
    std::string infoPath = "StageInfo";
};

// The page variants differ only in their templates (the number of stage slots drawn).
class StageClusterSubUIController3Stage : public StageClusterSubUIControllerBase {};
class StageClusterSubUIController4Stage : public StageClusterSubUIControllerBase {};
class StageClusterSubUIController5Stage : public StageClusterSubUIControllerBase {};

}  // namespace gv
