#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/CardKindName.h"
#include "board/GameManager.h"
#include "cards/BossCard.h"
#include "cards/Card.h"
#include "cards/CountdownCard.h"
#include "cards/MagicBoxCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "cards/TrapCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"

namespace gv {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

int Number(const Text* text) {
    if (!text) return 0;
    try {
        return std::stoi(text->text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

size_t AutoplayPlayer::Pick(size_t count) {
    return static_cast<size_t>(random.Range(0, static_cast<int>(count)));
}

std::optional<size_t> AutoplayPlayer::ChooseFate(ChooseFateManager& fate) {
    auto open = [](ChooseCard* card) {
        return card->button && card->button->interactable && card->Owner().ActiveInHierarchy();
    };
    for (size_t i = 0; i < fate.ChooseCards.size(); ++i) {
        if (!open(fate.ChooseCards[i])) continue;
        size_t k = Pick(fate.ChooseCards.size());
        return open(fate.ChooseCards[k]) ? k : i;
    }
    return std::nullopt;
}

// One move's worth, looking one turn ahead: what the card in that direction does to the player
// now (a fight's strike back, a trap's armed side, a potion's worth at this health) and whether
// the cell it lands on sits next to a bomb about to go off.
int AutoplayPlayer::Score(Card& card, PlayerCard& player, Vector2Int move) {
    GameManager* gm = GameManager::Instance();
    std::string kind = CardKindName(card);
    int health = player.Value();
    int maxHealth = std::max(player.MaxHealth(), health);
    int missing = maxHealth - health;
    int attack = std::max(1, player.WeaponValue());
    bool shield = player.IsEnableDivineShield;
    const StageDefinition* stage =
        BalanceManager::Instance() ? BalanceManager::Instance()->Stage : nullptr;
    int stageNumber = stage ? std::max(1, stage->StageIndex) : 1;
    int turnsLeft = stage && gm ? stage->MaxTurnCount + gm->bonusMaxTurnCount - gm->turnCount : 99;
    // The boss, and whether the player can afford to trade blows with it now.
    BossCard* boss = nullptr;
    if (gm)
        for (int x = 0; x < gm->Cards.Width() && !boss; ++x)
            for (int y = 0; y < gm->Cards.Height() && !boss; ++y)
                boss = dynamic_cast<BossCard*>(gm->Cards.Get(x, y));
    int bossHitsLeft = boss ? (std::max(1, boss->Value()) + attack - 1) / attack : 0;
    bool hurry = boss && turnsLeft <= bossHitsLeft * 3 + 4;
    bool ready = boss && (shield || health > 2 * std::max(0, boss->WeaponValue()) || hurry);
    // A fight: the monster strikes back whether or not it dies.
    auto fight = [&](int strikeBack, int monsterHealth, bool isBoss) {
        bool survives = shield || strikeBack < health;
        if (!survives) return -1000;
        int after = shield ? health : health - strikeBack;
        bool kills = attack >= monsterHealth;
        int cost = shield ? 0 : strikeBack;
        if (isBoss) {
            if (kills) return 500;
            if (ready) return 70 + (hurry ? 40 : 0) - cost;
            // Short of that, a blow that leaves a third of the health still beats waiting, since
            // everything on the board grows stronger with the turns.
            return after * 3 > maxHealth ? 35 - cost : -40;
        }
        // A monster costs health and pays a drop; clear it when it is cheap or in the way.
        int worth = kills ? 45 : 12;
        if (!shield && after * 3 < maxHealth) worth -= 30;  // leaves the player too weak
        return worth - cost * 2;
    };
    int score = 0;
    bool movesIn = true;  // the player steps into the cell
    if (auto* target = dynamic_cast<BossCard*>(&card)) {
        score = fight(std::max(0, target->WeaponValue()), target->Value(), true);
        movesIn = false;
    } else if (auto* monster = dynamic_cast<MonsterCard*>(&card)) {
        score = fight(std::max(0, monster->WeaponValue()), monster->Value(), false);
        movesIn = false;
    } else if (Contains(kind, "MonsterCountDwon") || Contains(kind, "MonsterDragonEgg")) {
        score = fight(std::max(0, Number(card.TextTopAttack)), card.Value(), false);
        movesIn = false;
    } else if (dynamic_cast<CountdownCard*>(&card)) {
        score = -15;  // touching a bomb only swaps places with it
    } else if (auto* trap = dynamic_cast<TrapCard*>(&card)) {
        int side = TrapCard::Vector2IntToTrapIndex(player.Position - trap->Position);
        bool armed = side >= 0 && trap->IsTrapActivatedArray[static_cast<size_t>(side)];
        int expected = 2 * stageNumber;  // damage is one to three times the stage number
        if (!armed || shield)
            score = 8;
        else
            score = expected >= health ? -1000 : -10 - expected * 3;
        movesIn = false;
    } else if (Contains(kind, "Posion") || Contains(kind, "Poison") || Contains(kind, "Poision")) {
        score = shield ? 5 : -25 - card.Value();
    } else if (Contains(kind, "HealingPortion")) {
        int worth = Contains(kind, "Gradual") ? card.Value() * 3 : card.Value();
        score = 2 + std::min(worth, missing) * 6 + (health * 2 < maxHealth ? 30 : 0);
    } else if (Contains(kind, "DivineShield")) {
        score = shield ? 5 : 35;
    } else if (Contains(kind, "Heart") || Contains(kind, "Damage")) {
        score = 45;
    } else if (dynamic_cast<MagicBoxCard*>(&card) || Contains(kind, "Weapon")) {
        score = 50;
    } else if (Contains(kind, "BadBox")) {
        score = -5;
        movesIn = false;
    } else if (Contains(kind, "Box")) {
        score = 30;
        movesIn = false;
    } else if (Contains(kind, "Timer")) {
        score = turnsLeft < 12 ? 60 : 20;
    } else if (Contains(kind, "GoldStone")) {
        score = 22;
        movesIn = false;
    } else if (Contains(kind, "Gold") || Contains(kind, "Jewel") || Contains(kind, "Enchant")) {
        score = 20;
    } else if (Contains(kind, "Detox")) {
        score = 10;
    } else if (Contains(kind, "Suffle")) {
        score = 0;
        movesIn = false;
    } else {
        score = 3;
    }
    if (movesIn && boss && ready && score > -1000) {
        // Stepping in next to the boss sets up the next blow.
        Vector2Int to = player.Position + move;
        if (std::abs(to.x - boss->Position.x) + std::abs(to.y - boss->Position.y) == 1) score += 12;
    }
    if (movesIn && gm && score > -1000) {
        // A bomb that goes off this turn next to the cell the player lands on.
        Vector2Int to = player.Position + move;
        for (Vector2Int d :
             {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
            if (!gm->CheckMoveIsInArray(to, d)) continue;
            Card* near = gm->getCard(to + d);
            auto* bomb = dynamic_cast<CountdownCard*>(near);
            if (bomb && !Contains(CardKindName(*bomb), "Monster") && bomb->Countdown <= 1) score -= 40;
        }
    }
    return score;
}

std::optional<int> AutoplayPlayer::UseSkill(PlayerCard& player) {
    SkillManager* skills = SkillManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!skills || !gm) return std::nullopt;
    int health = player.Value();
    int maxHealth = std::max(player.MaxHealth(), health);
    int neighbours = 0, threat = 0;
    bool bossNear = false;
    for (Vector2Int d :
         {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        if (!gm->CheckMoveIsInArray(player.Position, d)) continue;
        if (auto* m = dynamic_cast<MonsterCard*>(gm->getCard(player.Position + d))) {
            ++neighbours;
            threat = std::max(threat, m->WeaponValue());
            bossNear = bossNear || dynamic_cast<BossCard*>(m);
        }
    }
    const std::vector<Skill*>& equipped = skills->GetEquipedSkill();
    for (size_t i = 0; i < equipped.size(); ++i) {
        Skill* skill = equipped[i];
        if (skill->currentCooltime < skill->cooltime) continue;
        const std::string& k = skill->SkillKind;
        bool worth = false;
        if (k == "Heal")
            worth = health * 10 <= maxHealth * 6;
        else if (k == "DivineShield")
            worth = !player.IsEnableDivineShield && (threat * 3 >= health || bossNear);
        else if (k == "Blast" || k == "Freeze")
            worth = bossNear || neighbours >= 2;
        else if (k == "Detox")
            worth = health * 2 < maxHealth;
        if (!worth) continue;
        int before = skill->currentCooltime;
        skill->SkillEffect();
        if (skill->currentCooltime == before) continue;  // the board was not at rest
        return skills->IndexOf(skill);
    }
    return std::nullopt;
}

std::optional<Vector2Int> AutoplayPlayer::ChooseMove() {
    GameManager* gm = GameManager::Instance();
    PlayerCard* player = gm ? gm->playerCard : nullptr;
    if (!player) return std::nullopt;
    int best = -1000000;
    std::vector<Vector2Int> bestMoves;
    for (Vector2Int move :
         {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        if (!gm->CheckMoveIsInArray(player->Position, move)) continue;
        Card* card = gm->getCard(player->Position + move);
        if (!card) continue;
        int score = Score(*card, *player, move);
        if (score > best) {
            best = score;
            bestMoves.clear();
        }
        if (score == best) bestMoves.push_back(move);
    }
    if (bestMoves.empty()) return std::nullopt;
    return bestMoves[Pick(bestMoves.size())];
}

}  // namespace gv
