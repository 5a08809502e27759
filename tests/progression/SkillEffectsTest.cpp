// What the skills do on the board: who they reach, that they wait for a board at rest, and that
// the game's catalogue makes every skill a working kind.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/Fields.h"
#include "progression/SkillManager.h"
#include "progression/skills/BoardSkill.h"

namespace gv {
namespace {

using test::BoardFixture;

// Player bottom left, monsters beside, above and diagonal to it, gold out of reach.
const std::vector<std::string> kBoard = {
    "M . .",
    "M M .",
    "P M G",
};

// Builds a level 1 skill with a full cooldown, ready to use without a skill manager. The kind must
// be a known one: Create returns null for others and the result is used unchecked.
std::unique_ptr<Skill> MakeSkill(const std::string& kind, int power, int cooltime = 3) {
    std::unique_ptr<Skill> skill = Skill::Create(kind);
    skill->Power = power;
    skill->Level = 1;
    skill->cooltime = cooltime;
    skill->currentCooltime = cooltime;
    return skill;
}

TEST(SkillEffects, BlastHitsOnlyTheMonstersNextToThePlayerAndKillsAtOnce) {
    BoardFixture f(kBoard);
    auto blast = MakeSkill("Blast", 2);
    blast->SkillEffect();
    EXPECT_EQ(blast->currentCooltime, 0);
    // Monsters here start at 3, so a blast of power 2 leaves 1.
    EXPECT_EQ(f.At(0, 1)->Value(), 1);
    EXPECT_EQ(f.At(1, 0)->Value(), 1);
    EXPECT_EQ(f.At(1, 1)->Value(), 3) << "diagonal cells are out of reach";
    EXPECT_EQ(f.At(0, 2)->Value(), 3);
    EXPECT_EQ(f.gm->turnCount, 1) << "a skill takes no turn";

    // The board has to come to rest first, or the second blast would be ignored.
    ASSERT_TRUE(f.Settle());
    // The first use emptied the counter, so it is refilled by hand. The second blast then takes 2
    // from monsters that have 1 left, and both die.
    blast->currentCooltime = blast->cooltime;
    blast->SkillEffect();
    ASSERT_TRUE(f.Settle());
    // Rows read from the top, so the first string is y = 2. The cells at (0, 1) and (1, 0) now
    // hold new cards, while the monsters at (0, 2) and (1, 1) remain.
    EXPECT_EQ(f.Layout(), (std::vector<std::string>{"M . .", ". M .", "P . G"}))
        << "both neighbours died and were replaced without a turn";
}

TEST(SkillEffects, NothingHappensUnlessTheBoardIsAtRest) {
    BoardFixture f(kBoard);
    auto blast = MakeSkill("Blast", 2);
    f.gm->CardBehaveDone = false;  // a turn is running
    blast->SkillEffect();
    EXPECT_EQ(blast->currentCooltime, 3) << "the cooldown is not spent";
    EXPECT_EQ(f.At(0, 1)->Value(), 3);
    f.gm->CardBehaveDone = true;
    // The turn flag is back to normal, so this refusal comes from the open weapon choice alone.
    // Each blocking state is tried by itself in this way.
    f.gm->PickingMagic = true;
    blast->SkillEffect();
    EXPECT_EQ(f.At(0, 1)->Value(), 3);
    // A fallen player whose loss is being settled: a heal would be spent on nothing, and the
    // stage's journal could not play it again on a resume.
    f.gm->PickingMagic = false;
    f.gm->IsLossPending = true;
    auto heal = MakeSkill("Heal", 3);
    heal->SkillEffect();
    EXPECT_EQ(heal->currentCooltime, 3) << "the heal is not spent";
}

TEST(SkillEffects, FreezeLowersTheNeighboursAttackForTheirNextStrike) {
    BoardFixture f(kBoard);
    // The skill object is destroyed at the end of this statement, so the freeze has to live on in
    // the cards it touched.
    MakeSkill("Freeze", 2)->SkillEffect();
    Card* beside = f.At(1, 0);
    EXPECT_TRUE(beside->IsInFrozen);
    EXPECT_FALSE(f.At(1, 1)->IsInFrozen);
    // The first activation brings the lowered attack into force with the skill's power of 2, and
    // the next one takes it away.
    beside->cardStatusManager->ActivateTempValue();
    EXPECT_EQ(beside->cardStatusManager->TempDecreaseAttack(), 2);
    beside->cardStatusManager->ActivateTempValue();
    EXPECT_EQ(beside->cardStatusManager->TempDecreaseAttack(), 0) << "one strike only";
}

TEST(SkillEffects, ThePlayersOwnSkillsHealShieldAndCleanse) {
    BoardFixture f(kBoard);
    PlayerCard& player = *f.gm->playerCard;
    CardStatusManager& status = *player.cardStatusManager;

    player.SetValue(4);
    // The player is set to 4 and the heal has power 3, so the first activation must show 7.
    MakeSkill("Heal", 3)->SkillEffect();
    status.ActivateTempValue();
    EXPECT_EQ(player.Value(), 7);
    // No further skill is used, yet two more activations bring the player to OriginValue and not
    // beyond it.
    status.ActivateTempValue();
    status.ActivateTempValue();
    EXPECT_EQ(player.Value(), player.OriginValue) << "healing stops at full health";

    MakeSkill("DivineShield", 0)->SkillEffect();
    EXPECT_TRUE(player.IsEnableDivineShield);
    // Taken down again so that the shield cannot be the reason the value holds at 5 below.
    player.DisableDivineShield();

    // Sets poison, fire and delayed poison together. Detox has to clear all three, as any one left
    // over would lower the value in the loop.
    status.SetPoision(2);
    status.SetInFire(3);
    player.FirstDelayedPosion = 2;
    player.SetValue(5);
    MakeSkill("Detox", 0)->SkillEffect();
    // Four rounds outlast the 2 and 3 set above, so an effect that merely starts late would still
    // be caught.
    for (int tick = 0; tick < 4; ++tick) {
        status.ActivateTempValue();
        player.PosionTick();
    }
    EXPECT_EQ(player.Value(), 5) << "no poison or fire is left to hurt";
}

TEST(SkillEffects, ShuffleKeepsEveryCardOnTheBoardInItsOwnCell) {
    BoardFixture f(kBoard);
    MakeSkill("Shuffle", 0)->SkillEffect();
    ASSERT_TRUE(f.Settle());
    int monsters = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            ASSERT_NE(f.At(x, y), nullptr);
            // A card keeps its own copy of its position, which must agree with the cell it is
            // found in after the shuffle.
            EXPECT_EQ(f.At(x, y)->Position, (Vector2Int{x, y}));
            // The comparison counts as 1 when true. The starting board has four monsters, so the
            // total must still be 4.
            monsters += f.At(x, y)->CardName == "M";
        }
    EXPECT_EQ(monsters, 4);
}

TEST(SkillEffects, EveryCompletedTurnAdvancesTheEquippedCooldownsOnce) {
    BoardFixture f({"B . .", ". . .", "P . ."});  // the boss keeps the stage going
    SkillManager& skills = f.world().CreateObject("SkillManager").AddComponent<SkillManager>();
    Skill* skill = skills.SkillList[0].get();
    skills.EquipSkill(skill);
    skills.ResetSkillData();
    int redraws = 0;
    // Added after the reset, so only the use and the turns that follow are counted.
    skills.CooltimeChanged.AddListener([&] { ++redraws; });
    skill->SkillEffect();
    ASSERT_EQ(skill->currentCooltime, 0);
    EXPECT_EQ(redraws, 1) << "the buttons redraw after a use";
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(skill->currentCooltime, 0) << "using a skill is not a turn";
    ASSERT_TRUE(f.MoveAndSettle({1, 0}));
    EXPECT_EQ(skill->currentCooltime, 1);
    EXPECT_EQ(redraws, 2) << "the buttons redraw after the turn";
    // The player stands at x = 1 after the first move, so the steps alternate left and right along
    // the bottom row. With a cooltime of 3 this makes 5 more turns, and an uncapped counter would
    // reach 6.
    for (int turn = 0; turn < skill->cooltime + 2; ++turn)
        ASSERT_TRUE(f.MoveAndSettle({turn % 2 ? 1 : -1, 0}));
    EXPECT_EQ(skill->currentCooltime, skill->cooltime) << "it stops at the cooltime";
}

TEST(SkillCatalogue, EverySkillOfTheGameActsAndAnUnknownKindIsRefused) {
    test::TestWorld w(7, test::GameLibrary());
    SkillManager& manager = w->CreateObject("SkillManager").AddComponent<SkillManager>();
    ASSERT_GE(manager.SkillList.size(), 5u);
    for (const auto& skill : manager.SkillList) {
        // A null cast means that the catalogue entry produced a skill which is not one of the
        // board skills.
        EXPECT_NE(dynamic_cast<BoardSkill*>(skill.get()), nullptr) << skill->SkillName;
        // Counters start at 1, so a cooltime of 1 would make the skill ready as soon as the stage
        // begins.
        EXPECT_GT(skill->cooltime, 1) << skill->SkillName;
        EXPECT_GE(skill->Level, 1) << skill->SkillName;
        EXPECT_FALSE(skill->SkillDesc.empty()) << skill->SkillName;
    }
    EXPECT_EQ(Skill::Create("Teleport"), nullptr);
}

}  // namespace
}  // namespace gv
