/*
 * Credits purchases to the save data and starts their collect effects. Each Buy method adds the
 * amount, saves, and then calls Fly, which redraws the counters once the effect reports its end.
 * From Awake to OnDestroy the shop also serves the World's buyCash hook, so code outside the shop
 * can credit jewels through it.
 */
#include "screens/ShopManager.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "screens/CurrencyCounters.h"
#include "screens/ScreenHooks.h"
#include "screens/ShopButtonConditionChecker.h"

namespace gv {

GV_REGISTER_COMPONENT(ShopManager);

ShopManager* ShopManager::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<ShopManager>(true) : nullptr;
}

void ShopManager::Awake() {
    ScreenHooks::Get(GetWorld()).buyCash = [this](int cash, GameObject* from) {
        GeneratePosition = from;
        BuyCash(cash);
    };
}

void ShopManager::OnDestroy() {
    // The hook must not outlive the shop it points into.
    ScreenHooks::Get(GetWorld()).buyCash = nullptr;
}

void ShopManager::Fly(Goods goods, int amount) {
    World& world = GetWorld();
    // The counters catch up when the coins arrive; the World may have moved on by then.
    auto done = [&world] {
        if (ShopManager* shop = world.FindObjectOfType<ShopManager>(true))
            shop->UIRefresh();
        else
            RefreshCounters(world);
    };
    if (CollectEffect)
        CollectEffect(goods, amount, GeneratePosition, done);
    else
        done();
}

void ShopManager::BuyGold(int gold) {
    // The credit is saved before the effect starts, so an interrupted flight loses nothing.
    SaveDataManager::Data().Gold += gold;
    SaveDataManager::SaveData();
    Fly(Goods::Gold, gold);
}

void ShopManager::BuyCash(int cash) {
    SaveDataManager::Data().Cash += cash;
    SaveDataManager::SaveData();
    Fly(Goods::Dia, cash);
}

void ShopManager::BuyEnchant(int cash) {
    SaveDataManager::Data().Enchant += cash;
    SaveDataManager::SaveData();
    Fly(Goods::Echant, cash);
}

void ShopManager::Refresh() {
    // Re-checks every offer, because one purchase changes what the others can afford.
    for (ShopButtonConditionChecker* offer :
         GetWorld().FindObjectsOfType<ShopButtonConditionChecker>(true))
        offer->CheckIsBuyable();
}

void ShopManager::UIRefresh() {
    RefreshCounters(GetWorld());
}

}  // namespace gv
