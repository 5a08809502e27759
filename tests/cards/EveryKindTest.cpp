/*
 * Plays a short game with every card template in the data folder, with animations on and off. The
 * list comes from the folder itself, so a new template is covered without touching the test. After
 * three moves, the cards left on the board must agree with the grid about where they are.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CardBoard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/ChooseMagicCard.h"
#include "progression/ChooseMagicManager.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Every card template of the game deals, starts and lives through a few turns beside the
// player (fights, blasts and all) without losing the board's invariant.
TEST(EveryKind, StartsAndLivesThroughTurnsBesideThePlayer) {
    std::vector<std::string> kinds;
    for (auto& entry : fs::directory_iterator(fs::path(GV_SOURCE_DATA_DIR) / "Prefabs" / "Cards")) {
        std::string name = entry.path().stem().string();
        if (name != "CardBase" && name != "PlayerCard") kinds.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the run order the same on every machine.
    std::sort(kinds.begin(), kinds.end());
    // Guards against an empty or misplaced folder, where the loop below would run zero times and
    // the test would pass without checking anything.
    ASSERT_GE(kinds.size(), 40u);
    for (const std::string& kind : kinds) {
        for (bool animations : {true, false}) {
            test::CardBoardOptions options;
            options.playAnimation = animations;
            options.specials = {"Staff of embers", "Staff of regrowth"};
            // One copy sits in the corner at (2, 2), the other in the centre, diagonal to the
            // player. The first move brings the player under the centre, and the second steps up
            // into it.
            test::CardBoard f({". . " + kind, ". " + kind + " .", "P . ."}, options);
            ASSERT_NE(f.At(1, 1), nullptr) << kind;
            for (Vector2Int move : {Vector2Int{1, 0}, Vector2Int{0, 1}, Vector2Int{-1, 0}}) {
                f.gm->PlayerMove(move);
                // An open choice keeps Idle false, so the wait must also stop on the panel or it
                // would use up all 900 frames.
                bool settled = f.w.StepUntil([&] { return f.Idle() || f.magic->IsOpen(); }, 900);
                if (f.magic->IsOpen() && !f.magic->IsClosing()) {
                    // A magic box took the turn into the choice: pick the first offer.
                    for (ChooseMagicCard* offer : f.magic->ChooseMagicCards)
                        if (offer->Owner().ActiveSelf()) {
                            offer->button->Click();
                            break;
                        }
                    settled = f.Settle();
                }
                if (!f.gm->CheckHasBossCard()) f.gm->IsGameStart = true;
                EXPECT_TRUE(settled) << kind << " never settled";
                // Refills health after every turn, so damage from earlier turns cannot add up and
                // end the run before the moves are done.
                f.Player()->SetValue(f.Player()->MaxHealth());
            }
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    if (Card* card = f.At(x, y)) {
                        EXPECT_EQ(card->Position, (Vector2Int{x, y})) << kind;
                    }
            EXPECT_NE(f.Player(), nullptr) << kind;
        }
    }
}

}  // namespace
}  // namespace gv
