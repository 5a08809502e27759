/*
 * Scans the board every frame for things a player may be meeting for the first time and explains
 * each in a one-line strip. The scan only queues hints; the update then shows them one at a time,
 * in the order they were offered. A hint counts as seen once its key is set in the preferences,
 * which happens when it appears. One still waiting in the queue is therefore not yet recorded.
 */
#include "board/FirstSightHints.h"

#include <algorithm>

#include "board/GameManager.h"
#include "cards/BossCard.h"
#include "cards/GoldStoneCard.h"
#include "cards/TrapCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ports.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "progression/ChooseFateManager.h"

namespace gv {

GV_REGISTER_COMPONENT(FirstSightHints);

const FirstSightHints::Hint FirstSightHints::kRedCell{
    "hintRedCell", "The boss leaps onto the red cell after a fight it survives."};
const FirstSightHints::Hint FirstSightHints::kBossLeap{
    "hintBossLeap", "The boss leapt onto the red cell: it never stays beside you."};
const FirstSightHints::Hint FirstSightHints::kTrap{
    "hintTrap", "A trap hurts from its marked sides; it turns every turn."};
const FirstSightHints::Hint FirstSightHints::kGoldStone{
    "hintGoldStone", "Three blows on the gold stone pay gold, then it is a jewel."};
const FirstSightHints::Hint FirstSightHints::kFate{
    "hintFate", "Pick a fate: a good one saves you, a bad one ends the stage."};

void FirstSightHints::Load(const Fields& f) {
    f.Read("ShowSeconds", ShowSeconds);
}

void FirstSightHints::Awake() {
    Strip = Owner().Find("Strip");
    if (GameObject* label = Owner().Find("Strip/Text")) Label = label->GetComponent<Text>();
    if (Strip) Strip->SetActive(false);
}

// Without a preferences port no hint ever counts as seen, so it can be offered again once its text
// has left the strip.
bool FirstSightHints::Seen(const Hint& hint) const {
    IPrefs* prefs = GetWorld().Prefs();
    return prefs && prefs->GetInt(hint.key, 0) != 0;
}

// Safe to call every frame while the cause lasts: a hint that is seen, on show or already waiting
// is dropped. Waiting hints are compared by address, so pass the static constants, not copies.
void FirstSightHints::Offer(const Hint& hint) {
    if (Seen(hint) || showing == hint.text) return;
    for (const Hint* waiting : queued)
        if (waiting == &hint) return;
    queued.push_back(&hint);
}

void FirstSightHints::Look() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The controller keeps the red cell; finding it by name walked the whole scene every frame.
    if (GameObject* red = gm->ImageBackgroundRed; red && red->ActiveInHierarchy()) Offer(kRedCell);
    const BossCard* boss = nullptr;
    const size_t height = static_cast<size_t>(std::max(gm->Cards.Height(), 0));
    cells.resize(static_cast<size_t>(std::max(gm->Cards.Width(), 0)) * height);
    // Offering a hint twice in one frame does nothing the first offer did not: once each.
    bool trapOffered = false, goldStoneOffered = false;
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y) {
            Card* card = gm->Cards.Get(x, y);
            if (!card) continue;
            CellKind& kind = cells[static_cast<size_t>(x) * height + static_cast<size_t>(y)];
            // The casts run only when the class in a cell changes. The flags depend on the class
            // alone, so an entry left by another card of the same class still holds.
            if (kind.type != &typeid(*card)) {
                kind.type = &typeid(*card);
                kind.boss = dynamic_cast<const BossCard*>(card) != nullptr;
                kind.trap = dynamic_cast<const TrapCard*>(card) != nullptr;
                kind.goldStone = dynamic_cast<const GoldStoneCard*>(card) != nullptr;
            }
            if (!boss && kind.boss) boss = static_cast<const BossCard*>(card);
            if (kind.trap && !trapOffered) {
                trapOffered = true;
                Offer(kTrap);
            }
            if (kind.goldStone && !goldStoneOffered) {
                goldStoneOffered = true;
                Offer(kGoldStone);
            }
        }
    // The same boss in another cell has leapt (bosses are never pushed about).
    uint64_t id = boss ? boss->Owner().Id() : 0;
    // Compares with the previous scan: boss 7 at (1,1) and now at (2,0) has leapt, while a
    // different id is a new boss. Id 0 means no boss, so one appearing after a gap is not taken
    // for a leap.
    if (id != 0 && id == bossId && boss->Position != bossCell) Offer(kBossLeap);
    bossId = id;
    if (boss) bossCell = boss->Position;
    if (ChooseFateManager* fate = ChooseFateManager::Instance();
        fate && fate->CanvasChooseFate && fate->CanvasChooseFate->ActiveInHierarchy())
        Offer(kFate);
}

void FirstSightHints::Update() {
    Look();
    if (!showing.empty()) {
        // Unscaled time keeps the reading time the same whatever the game speed. When it runs out,
        // the next hint can appear in the same frame.
        shownFor += GetWorld().GetTime().unscaledDeltaTime;
        if (shownFor < ShowSeconds) return;
        showing.clear();
        if (Strip) Strip->SetActive(false);
    }
    while (!queued.empty() && Seen(*queued.front())) queued.pop_front();
    if (queued.empty()) return;
    const Hint& next = *queued.front();
    queued.pop_front();
    showing = next.text;
    shownFor = 0;
    if (Label) Label->text = showing;
    if (Strip) Strip->SetActive(true);
    if (IPrefs* prefs = GetWorld().Prefs()) {
        prefs->SetInt(next.key, 1);
        prefs->Save();
    }
}

}  // namespace gv
