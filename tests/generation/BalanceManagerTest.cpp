/*
 * Checks the numbers and progress that steer a run: monster growth, hazard damage, place within a
 * stage cluster, the boss queue, resets and unlocks. Tests of the balance object build a
 * BoardFixture and change its stage, turn count or fields directly before asking for results. The
 * record tests instead start a world on the game's library or on a small one with a broken entry.
 * Save data and the stage catalog are reached through static accessors, so each test sets up its
 * world before touching them.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "board/RulesHooks.h"
#include "engine/Resources.h"
#include "generation/InfinityStageManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"

namespace gv {
namespace {

using test::BoardFixture;

// Shared by the tests that need a working fixture but do not depend on the layout of the board.
const std::vector<std::string> kBoard = {". . B", ". . .", "P . ."};

TEST(MonsterGrowth, SinglePrecisionRoundedHalfAwayFromZero) {
    // The rows agree with initial + c * turn * (1 - handicap / 100), rounded with halves going up.
    // Turn 10 without handicap gives 15.5 + 6.2 = 21.7, so 22; turn 40 at handicap 50 gives 2.5 +
    // 2 = 4.5, so 5. A handicap of 100 removes the growth, which leaves 15.5 as 16 and 2.25 as 2.
    struct Case {
        int difficultyTurn;
        float handicap, initial, c;
        int expected;
    };
    const Case cases[] = {{0, 0, 15.5f, 0.62f, 16},
                          {10, 0, 15.5f, 0.62f, 22},
                          {10, 100, 15.5f, 0.62f, 16},
                          {40, 50, 2.5f, 0.1f, 5},
                          {40, 100, 2.25f, 0.09f, 2}};
    for (const Case& c : cases) {
        BoardFixture f(kBoard);
        f.stage.Handicap = c.handicap;
        f.gm->turnCount = c.difficultyTurn;
        EXPECT_EQ(f.balance->GetMonsterHealth(c.initial, c.c), c.expected)
            << c.difficultyTurn << " " << c.handicap << " " << c.initial;
        // Attack is held to the same expected value as health, so a change to one growth formula
        // alone fails here.
        EXPECT_EQ(f.balance->GetMonsterAttack(c.initial, c.c), c.expected);
    }
}

TEST(HazardDamage, TrapAndExplosionStayWithinTheirStageRanges) {
    BoardFixture f(kBoard);
    std::set<int> traps, blasts;
    for (int i = 0; i < 400; ++i) {
        traps.insert(f.balance->GetTrapDamage());
        blasts.insert(f.balance->GetExplosionDamage());
    }
    // A std::set is ordered, so begin is the smallest draw and rbegin the largest. The traps must
    // have produced both 1 and 2, while 3 is allowed but not demanded.
    EXPECT_EQ(*traps.begin(), 1);
    EXPECT_LE(*traps.rbegin(), 3);
    EXPECT_TRUE(traps.count(2));
    EXPECT_EQ(*blasts.begin(), 1) << "raised to at least 1";
    EXPECT_LE(*blasts.rbegin(), 3);
    // Damage follows the stage as it is at the time of the call, so changing the index on the same
    // fixture is enough to move traps to 4 through 12 and explosions to 2 through 12.
    f.stage.StageIndex = 4;
    for (int i = 0; i < 200; ++i) {
        int trap = f.balance->GetTrapDamage();
        int blast = f.balance->GetExplosionDamage();
        EXPECT_TRUE(trap >= 4 && trap <= 12) << trap;
        EXPECT_TRUE(blast >= 2 && blast <= 12) << blast;
    }
}

TEST(StageProgress, PlaceInClusterNextStageAndBossQueue) {
    BoardFixture f(kBoard);
    StageClusterDefinition cluster;
    for (int i = 0; i < 5; ++i) {
        StageDefinition s;
        s.StageIndex = 11 + i;
        s.BossCards = {CardDefinition::Named("BossCard"), CardDefinition::Named("GoldCard")};
        cluster.Stages.push_back(s);
    }
    // The balance object works with addresses inside cluster.Stages, as the comparison with
    // &cluster.Stages[3] shows. The vector must be filled before this call, because a later
    // push_back could move its elements. Position 2 of five reads "3/5": the place is counted from
    // one and does not use the StageIndex, which is 13 here.
    f.balance->SetStage(&cluster, &cluster.Stages[2]);
    EXPECT_EQ(f.balance->GetCurrentStageInfo(), "3/5");
    EXPECT_TRUE(f.balance->CheckHasNextStage());
    EXPECT_EQ(f.balance->GetNextStage(), &cluster.Stages[3]);
    // The last stage of the cluster has no successor, which callers see as a null pointer from
    // GetNextStage.
    f.balance->SetStage(&cluster, &cluster.Stages[4]);
    EXPECT_FALSE(f.balance->CheckHasNextStage());
    EXPECT_EQ(f.balance->GetNextStage(), nullptr);

    // The count set here selects the entry in BossCards: 0 gives BossCard, 1 gives GoldCard, and 2
    // equals the length of the list, so no boss is left.
    f.balance->CurrentDiedBossCount(0);
    EXPECT_EQ(f.balance->GetNextBossCard()->CardName, "BossCard");
    f.balance->CurrentDiedBossCount(1);
    EXPECT_EQ(f.balance->GetNextBossCard()->CardName, "GoldCard");
    f.balance->CurrentDiedBossCount(2);
    EXPECT_FALSE(f.balance->CheckHassMoreBoss());
}

TEST(RunState, ResetClearsTheRunUnlessItContinues) {
    for (bool continues : {false, true}) {
        BoardFixture f(kBoard);
        int weaponsReset = 0, statsReset = 0;
        // Both hooks are assigned anew in each pass because they refer to counters that end with
        // the pass. Leaving an older hook in place would write to variables that no longer exist.
        RulesHooks::Get().resetEquipedWeapons = [&] { ++weaponsReset; };
        RulesHooks::Get().resetTempStat = [&] { ++statsReset; };
        f.balance->ContinueWeapon = continues;
        f.balance->DungeonGold = 40;
        f.balance->DungeonEnchant = 3;
        f.balance->CurrentDiedBossCount(2);
        f.balance->Reset();
        EXPECT_EQ(f.balance->DungeonGold, continues ? 40 : 0);
        EXPECT_EQ(f.balance->DungeonEnchant, continues ? 3 : 0);
        // A full reset calls each hook once, which adds up to 2, while a continued run must call
        // neither and so keeps its weapons and temporary stats.
        EXPECT_EQ(weaponsReset + statsReset, continues ? 0 : 2);
        // The boss count returns to 0 in both cases, unlike the gold and enchant values that a
        // continued run keeps.
        EXPECT_EQ(f.balance->CurrentDiedBossCount(), 0);
    }
}

TEST(RunState, TheCoolDownCountsDownEveryFrame) {
    BoardFixture f(kBoard);
    // The value is in seconds and falls by 1/60 per frame: 60 frames take it from 2 to 1, and 120
    // more to about -1. It is not held at zero, so readers should compare with <= 0 and not test
    // for equality.
    SaveDataManager::Data().RVCoolTime = 2;
    f.w.Frames(60);
    EXPECT_NEAR(SaveDataManager::Data().RVCoolTime, 1.0f, 1e-3);
    f.w.Frames(120);
    EXPECT_LT(SaveDataManager::Data().RVCoolTime, 0.0f) << "may go negative";
}

TEST(StageRecords, LocksFollowTheClearedStageIndex) {
    test::TestWorld w(7, test::GameLibrary());
    StageClusterDefinition* crypt = StageCatalog::Get().Cluster("StageClusters/Crypt");
    ASSERT_NE(crypt, nullptr);
    ASSERT_EQ(crypt->Stages.size(), 3u);
    // A single number in the record decides the state of all three stages: here the first is
    // cleared, the second unlocked but not yet cleared, and the third locked.
    SaveDataManager::Data().ClearStageIndex = 2;
    EXPECT_TRUE(crypt->IsStageClusterUnlocked());
    EXPECT_TRUE(crypt->Stages[0].IsStageCleared());
    EXPECT_TRUE(crypt->Stages[1].IsStageUnlocked());
    EXPECT_FALSE(crypt->Stages[1].IsStageCleared());
    EXPECT_FALSE(crypt->Stages[2].IsStageUnlocked());
}

TEST(StageRecords, EndlessClustersTakeTheirUnlockFlagsFromTheRecord) {
    test::TestWorld w(7, test::GameLibrary());
    // Set before the manager is created, because that is when it takes over the flags. Record
    // names count from 1 and Stages from 0, so UnlockInfinityStage2 opens Stages[1].
    SaveDataManager::Data().UnlockInfinityStage2 = true;
    auto* manager = w->GetResources()
                        .Instantiate("Prefabs/InGame/InfinityStageManager")
                        ->GetComponent<InfinityStageManager>();
    ASSERT_EQ(manager->Stages.size(), 3u);
    EXPECT_FALSE(manager->Stages[0]->IsInfiniteStageUnlocked);
    EXPECT_TRUE(manager->Stages[1]->IsInfiniteStageUnlocked);
    EXPECT_TRUE(manager->Stages[1]->IsInfiniteStage);
    SaveDataManager::Data().UnlockInfinityStage1 = true;
    // The manager already exists, so the flag changed just above is picked up by loading the data
    // again.
    manager->LoadInfinityStageData();
    EXPECT_TRUE(manager->Stages[0]->IsInfiniteStageUnlocked);
}

TEST(StageRecords, TheGamesDataReadsAndBrokenRecordsNameFileAndKey) {
    {
        test::TestWorld w(7, test::GameLibrary());
        EXPECT_NO_THROW(StageCatalog::Get().Validate());
    }
    // Each row puts json into the library under path and expects mentions somewhere in the error.
    // The path decides whether the text is read as a card table, a stage or a stage cluster.
    struct Case {
        const char* path;
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"CardTables/Bad", R"({"Cards": [{"CardName": "GoldCard", "ProbCulmulation": "ten"}]})",
         "ProbCulmulation"},
        {"CardTables/Bad", R"({"GenerationType": "x"})", "Cards"},
        {"Stages/Bad", R"({"StageIndex": 1, "MaxTurnCount": 2.5})", "MaxTurnCount"},
        {"StageClusters/Bad", R"({"Stages": ["Stages/Missing"]})", "Stages/Missing"},
        {"CardTables/Bad", R"({"Cards": [{"ProbCulmulation": 1}]})", "key \"CardName\" in Cards/0"},
        {"CardTables/Bad", R"({"Cards": [{"CardName": "GoldCard"}, {"CardName": "GodlCard"}]})",
         "key \"CardName\" in Cards/1: expected a card with a template under Prefabs/Cards/, found "
         "\"Prefabs/Cards/GodlCard\""},
        {"Stages/Bad", R"({"StageIndex": 1, "BossCards": ["Nobody"]})", "BossCards"},
        {"Stages/Bad", R"({"StageIndex": 1, "StageCardGenerationType": "CardTables/Gone"})",
         "key \"StageCardGenerationType\": expected an existing card table, found "
         "\"CardTables/Gone\""},
    };
    for (const Case& c : cases) {
        auto library = std::make_shared<ResourceLibrary>();
        // This is the only card template in the library. Rows can therefore use GoldCard as a
        // valid name, while GodlCard and Nobody fail because no template matches them.
        library->Add("Prefabs/Cards/GoldCard",
                     Json::parse(R"({"name": "GoldCard", "components": []})"), "GoldCard.json");
        // The file name differs from the path on purpose of the check below: finding "broken.json"
        // in the message shows that the name given to Add is reported.
        library->Add(c.path, Json::parse(c.json), "broken.json");
        // Finish stands outside the try and has to accept these records, since their mistakes are
        // expected from Validate.
        library->Finish();
        test::TestWorld w(7, library);
        try {
            StageCatalog::Get().Validate();
            ADD_FAILURE() << c.path << " passed";
        } catch (const DataError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace gv
