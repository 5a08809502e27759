#pragma once
// Small stand-ins for the card kinds that the rules core drives: each acts by writing a line
// into the World's turn journal, so tests can see who acted, in which pass and on which frame.
// Their letter (CardName) is what the board fixture writes and reads.

#include <string>
#include <vector>

#include "cards/BossCard.h"
#include "cards/CountdownCard.h"
#include "cards/GoldCard.h"
#include "cards/GoodBoxCard.h"
#include "cards/MagicBoxCard.h"
#include "cards/MonsterCard.h"
#include "cards/WeaponCard.h"

namespace gv::test {

// Lines "<letter><x><y>:<frame>" in the order cards acted.
struct TurnJournal {
    std::vector<std::string> lines;
    static TurnJournal& Get();
    static void Note(const Card& card);
};

// The player takes it: the player moves onto its cell and the line behind closes up.
class TestItem : public Card {
  public:
    Action Interact(Vector2Int position) override;
    void Behave() override { TurnJournal::Note(*this); }
};

// Takes one point of damage (a hit) when the player attacks it; shivers when it acts.
class TestMonster : public MonsterCard {
  public:
    // Keeps the template's health and no attack: the real start step reads the balance.
    void Start() override {}
    // Removed and refilled as any card once spent, without the death spin.
    void CheckStatus() override { Card::CheckStatus(); }
    Action Interact(Vector2Int position) override;
    void Behave() override;
};

class TestBoss : public BossCard {
  public:
    void Start() override {}
    Action Interact(Vector2Int position) override;
    void Behave() override { TurnJournal::Note(*this); }
};

// Shivers when it acts, so later passes must wait for its animation.
class TestCountdown : public CountdownCard {
  public:
    void Start() override {}
    Action Interact(Vector2Int) override { return {}; }
    void Behave() override;
};

// When it acts it makes a card of SpawnType in SpawnAt (a cell later in board order).
class TestSpawner : public Card {
  public:
    std::string SpawnType;
    Vector2Int SpawnAt;
    void Load(const Fields& f) override;
    Action Interact(Vector2Int position) override;
    void Behave() override;
};

#define GV_TEST_ITEM_KIND(Name, Base)                        \
    class Name : public Base {                               \
      public:                                                \
        void Start() override {}                             \
        Action Interact(Vector2Int position) override;       \
        void Behave() override { TurnJournal::Note(*this); } \
    }
GV_TEST_ITEM_KIND(TestGold, GoldCard);
GV_TEST_ITEM_KIND(TestMagicBox, MagicBoxCard);
GV_TEST_ITEM_KIND(TestWeapon, WeaponCard);
GV_TEST_ITEM_KIND(TestGoodBox, GoodBoxCard);
#undef GV_TEST_ITEM_KIND

}  // namespace gv::test
