#pragma once
// FirstSightHints: one-line callouts that explain a thing of the board the first time a player
// meets it: the boss's red target cell, the boss's leap onto it, traps, the gold stone and the
// fate cards. Each is shown once per player (remembered in the preferences), for a few seconds,
// one at a time, on a strip between the turn count and the board ("Strip", with its "Text").

#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class Text;

class FirstSightHints : public Component {
  public:
    struct Hint {
        const char* key;   // preference key, set once the hint was shown
        const char* text;  // what the strip says
    };
    static const Hint kRedCell, kBossLeap, kTrap, kGoldStone, kFate;

    float ShowSeconds = 4;
    GameObject* Strip = nullptr;
    Text* Label = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;

    // The hint is queued unless it was shown to this player already.
    void Offer(const Hint& hint);
    const std::string& Showing() const { return showing; }

  private:
    // What a card in a cell is, for the hints; worked out again only when the cell holds a card
    // of another class (the board is looked at every frame, and a dynamic_cast costs hundreds of
    // instructions in a card's class tree).
    struct CellKind {
        const std::type_info* type = nullptr;
        bool boss = false, trap = false, goldStone = false;
    };
    void Look();
    bool Seen(const Hint& hint) const;
    std::vector<CellKind> cells;
    std::deque<const Hint*> queued;
    std::string showing;
    float shownFor = 0;
    uint64_t bossId = 0;
    Vector2Int bossCell;
};

}  // namespace gv
