#pragma once
// RulesHooks: the seams through which the rules core reaches subsystems that live elsewhere
// (popups, particle effects, sound, the weapon attack sequence, the stat and weapon managers).
// Each hook is optional: an empty one means "that subsystem is not there" and the rules carry
// on without it. The owning subsystem installs its hooks when it wakes; tests install recorders.

#include <functional>
#include <string>

#include "engine/Vector.h"
#include "engine/World.h"

namespace gv {

class Card;

struct RulesHooks {
    // A damage or heal popup on a card (source: the card that caused it, or nullptr).
    std::function<void(Card& card, const std::string& text, Color color, Card* source)> popup;
    // A named effect on a card: "Slash", "Poison", "Heal", "Burn", "DivineShieldOn",
    // "DivineShieldOff", "DrinkPoison", "DrinkHeal".
    std::function<void(Card& card, const std::string& effect)> cardEffect;
    // A named sound effect: "CardMix", "Paper", "HealTick", "PoisonTick", "FireTick".
    std::function<void(const std::string& sound)> sound;
    // True while a weapon attack animation plays; the turn waits for it.
    std::function<bool()> weaponAnimationPlaying;
    // True while an effect is still on its way to move cards (a wind staff's push): the next
    // move and the turn's settled board wait for it.
    std::function<bool()> cardsAboutToMove;
    // The player's maximum health.
    std::function<int()> playerMaxHealth;
    // Run state cleared at the start of a stage that does not continue a run.
    std::function<void()> resetEquipedWeapons;
    std::function<void()> resetTempStat;
    // A turn's passes and status ticks are done (skill cooldowns advance here).
    std::function<void()> turnCompleted;
    // Closes the weapon popups before a stage ends.
    std::function<void()> offCanvasWeapon;
    // The stage has ended: result "won", "lost" or "given up"; cause of a loss "health" or
    // "turns" (empty for a win). Called once per stage, as its end screen opens.
    std::function<void(const std::string& result, const std::string& cause)> stageFinished;
    // Bingo line effects (row y / column x).
    std::function<void(int y)> bingoHorizontal;
    std::function<void(int x)> bingoVertical;

    // The hooks of the current World.
    static RulesHooks& Get() { return World::Current().Service<RulesHooks>(); }
    static void Sound(const std::string& name) {
        if (auto& h = Get().sound) h(name);
    }
    static void Effect(Card& card, const std::string& name) {
        if (auto& h = Get().cardEffect) h(card, name);
    }
};

}  // namespace gv
