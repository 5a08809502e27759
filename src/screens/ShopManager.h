#pragma once
// ShopManager: credits what the shop's offers grant (gold, jewels, enchant stones), saves the
// record, flies the matching coins or gems from the pressed offer to the counters and refreshes
// every offer's state. One per shop scene; while it lives it is the scene flow's jewel purchase
// (ScreenHooks::buyCash).

#include <functional>
#include <string>

#include "engine/Component.h"

namespace gv {

class ShopManager : public Component {
  public:
    // Which collect effect flies: gold, jewels ("Dia") or enchant stones ("Echant").
    enum class Goods { Gold, Dia, Echant };

    // Where the next collect effect starts; set to the pressed offer before each grant.
    GameObject* GeneratePosition = nullptr;
    // The collect effect of the goods, flown from `from`; it must run `done` when the coins
    // arrive. Unset, `done` runs at once.
    std::function<void(Goods goods, int amount, GameObject* from, std::function<void()> done)>
        CollectEffect;

    // The shop manager of the current scene, or nullptr.
    static ShopManager* Find();

    void Awake() override;
    void OnDestroy() override;

    void BuyGold(int gold);
    void BuyCash(int cash);
    void BuyEnchant(int cash);
    // Every offer of the scene re-checks whether it can be paid.
    void Refresh();
    // Every currency counter of the scene redraws once.
    void UIRefresh();

  private:
    void Fly(Goods goods, int amount);
};

}  // namespace gv
