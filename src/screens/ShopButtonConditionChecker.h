#pragma once
// ShopButtonConditionChecker: one offer of the shop. It carries the offer's price in jewels and
// gold and an index that says what it grants; its button is clickable only while the price can
// be paid, and the price tag dims when it cannot.

#include <string>

#include "engine/Component.h"

namespace gv {

class Button;
class Image;

class ShopButtonConditionChecker : public Component {
  public:
    // What each PurchaseIndex grants.
    static constexpr int kVideoJewels = 4;  // 50 jewels for a rewarded video, then the cooldown
    static constexpr int kVideoJewelAmount = 50;
    static constexpr float kVideoCoolTime = 600;

    int RequireCash = 0;
    int RequireGold = 0;
    int PurchaseIndex = 0;
    Image* SpritePrice = nullptr;  // may be absent

    void Load(const Fields& fields) override;
    // Takes its button and makes a press buy the offer.
    void Awake() override;
    void Start() override { CheckIsBuyable(); }
    void Refresh() { CheckIsBuyable(); }

    bool IsBuyable() const;
    void CheckIsBuyable();
    // Pays and grants the offer.
    void PurchasePrize();

    Button* GetButton() const { return _button; }

  private:
    Button* _button = nullptr;
    std::string pricePath;
};

}  // namespace gv
