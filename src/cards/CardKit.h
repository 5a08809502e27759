#pragma once
// CardKit: the small steps every card kind shares: reaching the board, the player and the
// managers, sounds by name, calls delayed on a card (dropped when that card goes away), the
// balance turn, and the rounding the amount formulas use.

#include <string>

#include "cards/Card.h"

namespace gv {

class Component;
class GameManager;
class PlayerCard;

namespace kit {

GameManager* Board();
PlayerCard* Player();
// Plays the named effect ("EatGold" plays "SoundEatGold") when a sound manager is there.
void Sfx(const std::string& name);
// Runs action after seconds as a sequence of owner: it never runs once owner is gone.
void After(Component& owner, float seconds, Action action);
// As After, and keeps the animation gate closed until then, so the turn waits for it.
void AfterHolding(Component& owner, float seconds, Action action);
// Wraps action so it does nothing once the card has been removed.
Action IfAlive(Card& card, Action action);
bool IsAlive(uint64_t objectId);
// The difficulty turn of the running stage (0 without a board).
int BalanceTurn();
// Monsters and bosses (not the countdown monsters), the player.
bool IsMonster(const Card* card);
bool IsPlayer(const Card* card);
// The robe worn for the stage ("" without a weapon manager).
std::string StartRobeName();
// An action that shrinks card away and runs atShrink at the shrink's event point.
Action Shrink(Card& card, Action atShrink);
// A fight the player starts: the player's blow lands on card (through the attack animation when
// the effect manager is there), the card shivers, then strikeBack runs with the player's move.
Action FightPlayer(Card& card, std::function<void(Vector2Int)> strikeBack);
// The card's strike back: it lunges at the player, and the blow (its number, the sound and the
// shake) lands as the lunge reaches out, so the hit follows its cause. The turn takes as long
// as the lunge either way.
void StrikePlayer(Card& card, Vector2Int towardsPlayer, int blow);
// The player moves from its cell into card's cell (taking it).
void MoveInto(Card& card, Vector2Int playerCell);
// Moves the in-game tutorial on to step n.
void TutorialStep(int n);
bool TutorialCleared();
// Card motions the turn waits for are timed in game seconds, never counted in frames, so a turn
// plays out the same at every game speed and frame length. Frames(n) is how long n frames last on
// the 60-a-second clock; Within(elapsed, span) holds until that long has passed (its slack keeps
// the sums of an exact 1/60 s step on the same frame).
constexpr float Frames(int n) { return static_cast<float>(n) / 60.0f; }
inline bool Within(float elapsed, float span) { return elapsed < span - 1e-4f; }
int RoundAway(float x);
int CeilInt(float x);

}  // namespace kit
}  // namespace gv
