/*
 * Draws a stage cluster as a row of slots, with the boss in the last one and the player at the
 * current stage. Draw picks the cluster, centres and resets the slots, then places the player,
 * either at once or through the EnumMovePlayer sequence that slides it over from the previous
 * slot. The parts are found by child name, and missing ones are mostly skipped. Draw and the
 * sequence both move the player, so Draw stops a running sequence before anything else.
 */
#include "generation/StageInfo.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageClusterDefinition.h"
#include "presentation/SpriteAnimation.h"

namespace gv {

GV_REGISTER_COMPONENT(StageInfo);

void StageInfo::Load(const Fields& f) {
    f.Read("GetStageDataManual", GetStageDataManual);
    f.Read("MoveAnimation", MoveAnimation);
    f.Read("ImageBoss", ImageBoss);
    f.Read("ImagePlayer", ImagePlayer);
    f.Read("BackgroundLeftOpen", BackgroundLeftOpen);
    f.Read("BackgroundRightOpen", BackgroundRightOpen);
    f.Read("BackgroundBothOpen", BackgroundBothOpen);
}

GameObject* StageInfo::Slot(int index) const {
    // Slots are numbered from 1, while the stage position k in Draw counts from 0.
    return Owner().Find("Slot" + std::to_string(index));
}

void StageInfo::ShowContent(int slot, const std::vector<std::string>& pictures) {
    GameObject* s = Slot(slot);
    GameObject* content = s ? s->Find("Content") : nullptr;
    if (!content) return;
    // An empty list hides the content, which is how Draw and the move sequence clear a slot.
    content->SetActive(!pictures.empty());
    if (auto* frames = content->GetComponent<SpriteAnimation>()) frames->sprites = pictures;
    if (auto* image = content->GetComponent<Image>(); image && !pictures.empty())
        image->sprite = pictures.front();
}

void StageInfo::PlacePlayer(int slot) {
    GameObject* player = Owner().Find("Player");
    GameObject* s = Slot(slot);
    if (!player || !s) return;
    player->SetActive(true);
    player->GetTransform().localPosition = s->GetTransform().localPosition;
    // Slots laid out on a canvas stand where their rectangles put them.
    auto* slotRect = s->GetComponent<RectTransform>();
    if (auto* playerRect = player->GetComponent<RectTransform>(); playerRect && slotRect)
        playerRect->anchoredPosition = slotRect->anchoredPosition;
    if (auto* frames = player->GetComponent<SpriteAnimation>()) frames->sprites = ImagePlayer;
    if (auto* image = player->GetComponent<Image>(); image && !ImagePlayer.empty())
        image->sprite = ImagePlayer.front();
}

// A strip laid out on a canvas puts the slots it uses in the middle of its row, however many
// stages the cluster has.
void StageInfo::CentreSlots(int used) {
    // The authored places are recorded once, before the first shift; reading them again later
    // would centre from positions already moved. If a slot has no rectangle, the layout is left
    // alone.
    if (authoredX.empty()) {
        for (int i = 1; i <= kSlots; ++i) {
            GameObject* s = Slot(i);
            auto* rect = s ? s->GetComponent<RectTransform>() : nullptr;
            if (!rect) return;
            authoredX.push_back(rect->anchoredPosition.x);
        }
    }
    if (authoredX.size() != static_cast<size_t>(kSlots)) return;
    // Takes the authored slots to be evenly spaced. With a middle of 0 and a step of 100, three
    // used slots stand at -100, 0, 100 and two at -50, 50.
    float step = authoredX[1] - authoredX[0];
    float middle = (authoredX.front() + authoredX.back()) / 2;
    for (int i = 1; i <= used; ++i)
        Slot(i)->GetComponent<RectTransform>()->anchoredPosition.x =
            middle + (static_cast<float>(i) - (static_cast<float>(used) + 1) / 2) * step;
}

void StageInfo::Draw() {
    StopSequence(moving);
    const StageClusterDefinition* cluster = StageCluster;
    int k = 0;
    // In manual mode the cluster is the one set in StageCluster, and k stays 0, so the player
    // stands in the first slot.
    if (!GetStageDataManual) {
        BalanceManager* balance = BalanceManager::Instance();
        cluster = balance ? balance->StageCluster : nullptr;
        if (cluster && balance->Stage && !cluster->Stages.empty())
            k = balance->Stage->StageIndex - cluster->Stages.front().StageIndex;
    }
    if (!cluster) return;
    bool endless = cluster->IsInfiniteStage;
    // The lower bound of 1 keeps n - 1 from going negative, which the clamp of k below depends on.
    int n = endless ? 3 : std::clamp(static_cast<int>(cluster->Stages.size()), 1, kSlots);
    k = std::clamp(k, 0, n - 1);
    // Has to come before PlacePlayer, which copies the slot's position at that moment.
    CentreSlots(n);
    // Goes through the hidden slots too, so no text or picture from an earlier Draw remains.
    for (int i = 1; i <= kSlots; ++i) {
        GameObject* s = Slot(i);
        if (!s) continue;
        s->SetActive(i <= n);
        if (auto* background = s->GetComponent<Image>()) {
            // Only the two ends of a finite strip get a one-sided background; a single slot counts
            // as the left end.
            if (endless || (i != 1 && i != n))
                background->sprite = BackgroundBothOpen;
            else
                background->sprite = i == 1 ? BackgroundLeftOpen : BackgroundRightOpen;
        }
        if (GameObject* text = s->Find("Text"))
            if (auto* label = text->GetComponent<Text>()) label->text.clear();
        ShowContent(i, {});
    }
    // An endless strip shows the player in the middle of its three slots, with no boss and no
    // move.
    if (endless) {
        PlacePlayer(2);
        return;
    }
    ShowContent(n, ImageBoss);
    if (k == 0) {
        PlacePlayer(1);
        return;
    }
    if (!MoveAnimation) {
        PlacePlayer(k + 1);
        return;
    }
    // The player starts on the previous stage's slot: for k = 2 it slides from slot 2 to slot 3.
    PlacePlayer(k);
    moving = StartSequence(EnumMovePlayer(k, k + 1));
}

Sequence StageInfo::EnumMovePlayer(int from, int to) {
    co_await Seconds(0.3f);
    // Looked up after the pause, so the sequence ends quietly if a part is gone by then.
    GameObject* player = Owner().Find("Player");
    GameObject* a = Slot(from);
    GameObject* b = Slot(to);
    if (!player || !a || !b) co_return;
    Vector3 start = a->GetTransform().localPosition;
    Vector3 end = b->GetTransform().localPosition;
    float elapsed = 0;
    bool hidden = false;
    while (elapsed < 3.5f) {
        co_await NextFrame();
        elapsed += GetWorld().GetTime().deltaTime;
        // The cap at 1 stops the player exactly on the slot when the last frame overshoots 3.5
        // seconds.
        player->GetTransform().localPosition =
            Vector3::Lerp(start, end, std::min(elapsed / 3.5f, 1.0f));
        // Clears the target slot once, about 71% of the way along, so the player does not arrive
        // on top of the boss picture when that slot is the last.
        if (!hidden && elapsed >= 2.5f) {
            hidden = true;
            ShowContent(to, {});
        }
    }
}

}  // namespace gv
