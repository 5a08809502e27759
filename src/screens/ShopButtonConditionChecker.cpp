/*
 * Sells one shop offer. Load reads the price and the index, Awake finds the widgets and routes a
 * press to PurchasePrize, and CheckIsBuyable matches the button and price tag to the purse.
 * PurchasePrize takes the price from the shared save data, grants through the ShopManager, then
 * saves and has the offers checked again. The video offer differs: its reward arrives through a
 * callback that may run much later.
 */
#include "screens/ShopButtonConditionChecker.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/SaveDataManager.h"
#include "screens/ScreenHooks.h"
#include "screens/ScreenRefs.h"
#include "screens/ShopManager.h"

namespace gv {

GV_REGISTER_COMPONENT(ShopButtonConditionChecker);

void ShopButtonConditionChecker::Load(const Fields& fields) {
    fields.Read("RequireCash", RequireCash);
    fields.Read("RequireGold", RequireGold);
    fields.Read("PurchaseIndex", PurchaseIndex);
    fields.Read("SpritePrice", pricePath);
}

void ShopButtonConditionChecker::Awake() {
    _button = GetComponent<Button>();
    // An image assigned beforehand wins over the path read from the fields.
    if (!SpritePrice && !pricePath.empty()) SpritePrice = FindWidget<Image>(Owner(), pricePath);
    if (_button) _button->onClick.AddListener([this] { PurchasePrize(); });
}

bool ShopButtonConditionChecker::IsBuyable() const {
    const SaveData& data = SaveDataManager::Data();
    // Both prices must be covered at once; a price of 0 is met by any purse that is not negative.
    return data.Cash >= RequireCash && data.Gold >= RequireGold;
}

void ShopButtonConditionChecker::CheckIsBuyable() {
    bool payable = IsBuyable();
    if (_button) _button->interactable = payable;
    if (SpritePrice) SpritePrice->color = payable ? Color::White() : Color{1, 1, 1, 0.5f};
}

void ShopButtonConditionChecker::PurchasePrize() {
    // The button only takes presses while the offer is payable; a call from elsewhere must not
    // take the purse below zero either.
    if (!IsBuyable()) return;
    SaveData& data = SaveDataManager::Data();
    data.Cash -= RequireCash;
    data.Gold -= RequireGold;
    ShopManager* shop = ShopManager::Find();
    // Runs one of the ShopManager's Buy methods. The position is set first because the collect
    // effect started inside that call reads it.
    auto grant = [&](auto buy, int amount) {
        if (!shop) return;
        shop->GeneratePosition = &Owner();
        (shop->*buy)(amount);
    };
    // Indexes 10 to 12 grant enchant stones and 13 to 15 grant gold; index 13, for instance, ends
    // in BuyGold(100).
    switch (PurchaseIndex) {
        case 10:
            grant(&ShopManager::BuyEnchant, 1);
            break;
        case 11:
            grant(&ShopManager::BuyEnchant, 3);
            break;
        case 12:
            grant(&ShopManager::BuyEnchant, 36);
            break;
        case 13:
            grant(&ShopManager::BuyGold, 100);
            break;
        case 14:
            grant(&ShopManager::BuyGold, 600);
            break;
        case 15:
            grant(&ShopManager::BuyGold, 1400);
            break;
        case kVideoJewels: {
            if (shop) shop->GeneratePosition = &Owner();
            World& world = GetWorld();
            // Keeps the id instead of a pointer, since the button may be destroyed before the
            // video ends; the id is looked up again when the reward arrives.
            uint64_t fromId = Owner().Id();
            // The reward finds the shop and the button again: the video may end after the
            // scene has changed.
            ScreenHooks::Get(world).showRewardedVideo(&Owner(), [&world, fromId] {
                Log::Debug("ShowRewardedVideo End");
                if (ShopManager* current = world.FindObjectOfType<ShopManager>(true)) {
                    current->GeneratePosition = world.FindById(fromId);
                    current->BuyCash(kVideoJewelAmount);
                } else {
                    // With no shop in the scene the jewels are credited directly, without a
                    // collect effect.
                    SaveDataManager::Data().Cash += kVideoJewelAmount;
                }
                // The cooldown starts only when the reward is granted, not when the video is
                // requested.
                SaveDataManager::Data().RVCoolTime = kVideoCoolTime;
                SaveDataManager::SaveData();
            });
            break;
        }
        default:
            break;
    }
    // Stores the deducted price; the video's callback saves for itself because it can run after
    // this point.
    SaveDataManager::SaveData();
    if (shop) shop->Refresh();
}

}  // namespace gv
