// What each card kind writes on its face once the rules have started it: only the numbers it
// has (an attack, health, an amount), each by the icon of its kind, and never a number below 0.
#include <gtest/gtest.h>

#include "cards/CardBoard.h"
#include "cards/CountdownCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {
namespace {

using test::CardBoard;

std::string BottomIcon(const Card& card) {
    GameObject* icon = card.TextBotHP ? card.TextBotHP->Owner().Find("IconHealth") : nullptr;
    Image* picture = icon ? icon->GetComponent<Image>() : nullptr;
    return picture ? picture->sprite : "";
}

TEST(CardFace, EveryKindShowsOnlyTheNumbersItHasByItsOwnIcon) {
    struct Case {
        const char* kind;
        bool attack;         // a number in the top band
        const char* bottom;  // the bottom slot: "" empty, "+" a gain, "n" a plain amount
        const char* icon;    // the bottom slot's icon when it shows a number
    };
    const Case cases[] = {
        {"MonsterCard", true, "n", "ui/IconHealth"},
        {"HeartCard", false, "+", "ui/IconHealth"},
        {"DamageCard", false, "+", "ui/IconAttack"},
        {"WeaponCard", false, "", ""},
        {"DivineShieldPortionCard", false, "", ""},
        {"TimerCard", false, "", ""},
        {"DetoxCard", false, "", ""},
        {"MagicBoxCard", false, "", ""},
        {"GoodBoxCard", false, "", ""},
        {"BombCard", true, "", ""},
        {"ThornTrapCard", true, "", ""},
        {"GoldCard", false, "n", "ui/Coin"},
        {"GoldStoneCard", false, "n", "ui/Coin"},
        {"JewelCard", false, "n", "ui/Jewel"},
        {"EnchantCard", false, "n", "ui/EnchantStone"},
        {"InstantHealingPortionCard", false, "n", "status/Heal"},
        {"GradualHealingPortionCard", false, "n", "status/Heal"},
        {"InstantPosionPortionCard", false, "n", "status/Poison"},
        {"GradualPosionPortionCard", false, "n", "status/Poison"},
    };
    for (const Case& c : cases) {
        CardBoard f({". . .", std::string(c.kind) + " . .", "P . ."});
        const Card& card = *f.At(0, 1);
        const std::string attack = card.TextTopAttack->text, bottom = card.TextBotHP->text;
        EXPECT_EQ(!attack.empty(), c.attack) << c.kind << " attack \"" << attack << "\"";
        EXPECT_EQ(attack.find("9999999"), std::string::npos) << c.kind;
        EXPECT_EQ(bottom.find("9999999"), std::string::npos) << c.kind;
        if (std::string(c.bottom).empty()) {
            EXPECT_EQ(bottom, "") << c.kind;
            continue;
        }
        ASSERT_FALSE(bottom.empty()) << c.kind;
        EXPECT_EQ(bottom[0] == '+', std::string(c.bottom) == "+") << c.kind << " \"" << bottom << "\"";
        EXPECT_EQ(BottomIcon(card), c.icon) << c.kind;
        // An amount is said once: not again in the small title under the picture.
        EXPECT_EQ(card.TextBotTitle->text.find(bottom.substr(bottom[0] == '+')), std::string::npos)
            << c.kind << " title \"" << card.TextBotTitle->text << "\"";
    }
}

TEST(CardFace, HealthAndCountsBelowZeroReadZeroWhileTheValuesStay) {
    CardBoard f({". . .", "MonsterCountDwon . .", "P . ."});
    PlayerCard* player = f.Player();
    player->Injure(player->Value() + 2);
    EXPECT_EQ(player->Value(), -2);
    EXPECT_EQ(player->TextBotHP->text, "0/" + std::to_string(player->MaxHealth()));

    auto* countdown = dynamic_cast<CountdownCard*>(f.At(0, 1));
    ASSERT_NE(countdown, nullptr);
    countdown->Countdown = 0;
    countdown->Behave();  // counts on below zero: its end does nothing for a plain one
    EXPECT_EQ(countdown->Countdown, -1);
    EXPECT_EQ(countdown->TextSmallTopLeft->text, "0");
}

}  // namespace
}  // namespace gv
