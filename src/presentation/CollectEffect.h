#pragma once
// CollectEffect: a spray of coin pictures that flies from a card (or a point) to the currency
// counter along curved paths, and runs its completion action one second after it starts; the
// currency is only added by that action. Found by type by its users.
//
// Until those actions have run, the stage's tallies are not final: CreditsPending() tells the
// journal that a turn has not settled yet.

#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

class CollectEffect : public Component {
  public:
    static constexpr float kCoinSize = 64;  // logical pixels of a coin at scale 1
    std::string ImageToGenerate = "ui/Coin";
    GameObject* ParentCanvas = nullptr;
    GameObject* StartPos = nullptr;
    GameObject* EndPos = nullptr;
    bool IsStartPosScreenPosition = false;
    int GenerateNumber = 10;
    bool SpreadOnGenerate = false;
    float SpreadTime = 0.1f;
    float WaitTime = 0.3f;
    float SpreadPower = 10;
    float SpriteSize = 1;
    float ParticleSize = 1;
    std::string ParticleToGenerate;
    std::string TrailToGenerate;  // an effect each coin leaves behind it as it flies
    std::vector<GameObject*> ObjectList;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;

    // Ten coins from the card's place; coinValue does not change the count.
    void GetCoin(Action action, Card* card, int coinValue);
    // Twenty coins from StartPos, with the start particle.
    void Generate(Action action, int coinValue);
    void Generate(GameObject* GeneratePosition, Action action, int coinValue);
    // A burst from the card through the scene's collect effect; without one the action runs at
    // once, so nothing collected is ever lost.
    static void Coins(Card* card, Action action, int coinValue);
    // Whether a burst's currency is still on its way to the counter.
    bool CreditsPending() const { return *pending > 0; }
    // The same for the current World's effect; false when its scene has none.
    static bool AnyCreditsPending();

  private:
    void Burst(Vector3 start, int count, bool particle, Action action);
    Sequence EnumSpread(uint64_t coinId, Vector3 start);
    // Counts one credit on its way for as long as it lives: handed to the completing sequence,
    // it also uncounts a credit that is stopped before it runs (its scene went away).
    class PendingCredit {
      public:
        explicit PendingCredit(std::shared_ptr<int> count) : count(std::move(count)) {
            ++*this->count;
        }
        PendingCredit(PendingCredit&& other) noexcept = default;
        PendingCredit(const PendingCredit&) = delete;
        ~PendingCredit() {
            if (count) --*count;
        }

      private:
        std::shared_ptr<int> count;
    };
    Sequence EnumComplete(Action action, PendingCredit credit);
    std::shared_ptr<int> pending = std::make_shared<int>(0);
    std::string parentName = "ParentCanvas", startName = "StartPos", endName = "EndPos";
};

}  // namespace gv
