// The in-game skill buttons on the real in-game scene: one per equipped skill, their cooldown
// counts following the stage start, a use and the turns after it.
#include <gtest/gtest.h>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "integration/IAttributionSdk.h"
#include "persistence/SaveDataManager.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "progression/SkillManager.h"
#include "screens/SceneTemplates.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Runs the real InGame scene with the game's own library and reads the button row as a player sees
// it, through the objects' names. Renaming a slot, its counter text or its icon button in the
// scene breaks the lookups below.
TEST(SkillButtonRow, ShowsTheEquippedSkillsAndFollowsTheirCooldowns) {
    test::TestWorld w(7, test::GameLibrary());
    w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
    RegisterGameScenes();
    // The record is loaded and filled in before the scene, because the skill manager takes its
    // equipped set from it.
    SaveDataManager::LoadGameData();
    SaveData& record = SaveDataManager::Data();
    record.IsClearTutorial = true;
    // -1 marks an empty slot, so two skills are equipped and the third slot stays hidden.
    record.EquipedSkillIndex = {0, 2, -1};
    w->LoadSceneNow("InGame");
    StageClusterDefinition* cluster = StageCatalog::Get().Cluster("StageClusters/Crypt");
    ASSERT_NE(cluster, nullptr);
    BalanceManager::Instance()->SetStage(cluster, &cluster->Stages.front());
    // True once the game has started, the last turn is done and no card is animating. The null
    // checks matter because it is polled from the first frames, when the manager or the player
    // card may not exist yet.
    auto atRest = [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->IsGameStart && gm->playerCard && gm->CardBehaveDone &&
               !CardAnimationManager::Instance()->IsPlayingAnimation();
    };
    ASSERT_TRUE(w.StepUntil(atRest));
    SkillManager* skills = SkillManager::Instance();
    ASSERT_EQ(skills->GetEquipedSkill().size(), 2u);
    Skill& first = *skills->GetEquipedSkill()[0];

    GameObject* row = w->Find("ButtonEquipedSkill");
    ASSERT_NE(row, nullptr);
    auto slot = [&](int i) { return row->Find("SkillSlot" + std::to_string(i)); };
    auto count = [&](int i) {
        return slot(i)->Find("TextCooltimeCount")->GetComponent<Text>()->text;
    };
    auto press = [&](int i) { return slot(i)->Find("ButtonSkillIcon")->GetComponent<Button>(); };
    EXPECT_TRUE(slot(0)->ActiveSelf());
    EXPECT_TRUE(slot(1)->ActiveSelf());
    EXPECT_FALSE(slot(2)->ActiveSelf()) << "no third skill";
    EXPECT_EQ(count(0), "1 / " + std::to_string(first.cooltime)) << "counters start at 1";
    EXPECT_EQ(press(0)->GetComponent<Image>()->sprite, first.SpriteSkillIcon);
    // A counter of 1 is below the cooltime, so the button cannot be pressed yet.
    EXPECT_FALSE(press(0)->interactable);

    // Placed one step short of ready, so a single cooldown step fills the counter and enables the
    // button.
    first.currentCooltime = first.cooltime - 1;
    skills->SkillCooltimeBehave();
    ASSERT_TRUE(press(0)->interactable);
    // Taken before the press, so the checks below can tell a skill use, which leaves the count
    // alone, from a move, which adds one.
    const int turn = GameManager::Instance()->turnCount;
    ASSERT_TRUE(press(0)->Click());
    EXPECT_EQ(count(0), "0 / " + std::to_string(first.cooltime));
    EXPECT_FALSE(press(0)->interactable);
    ASSERT_TRUE(w.StepUntil(atRest));
    EXPECT_EQ(GameManager::Instance()->turnCount, turn) << "a skill takes no turn";

    GameManager::Instance()->PlayerMove({0, 1});
    // Waits for the count first, since the board may still look at rest just after the move is
    // requested. Waiting for rest alone could return before the turn has run.
    ASSERT_TRUE(w.StepUntil([&] { return GameManager::Instance()->turnCount == turn + 1; }));
    ASSERT_TRUE(w.StepUntil(atRest));
    EXPECT_EQ(count(0), "1 / " + std::to_string(first.cooltime)) << "one turn later";
}

}  // namespace
}  // namespace gv
