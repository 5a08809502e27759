/*
 * Checks how cards are drawn from weighted tables, made on a cell, shuffled and dealt again. Each
 * test builds its own BoardFixture from three rows of letters, so changes to the generator's table
 * names or the turn count end with that test. Most draws go from DiceCard, which picks a prefab,
 * through Letter, which makes the card on the board and reads its one-letter CardName. Suffle and
 * Restart need Settle before the board is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace gv {
namespace {

using test::BoardFixture;
using Rows = std::vector<std::string>;

// Holds no W on purpose: a weapon on the board changes what the magic-heavy table gives.
const Rows kBoard = {". . B", ". . .", "P . ."};

// Turns a drawn prefab into its letter by making the card at {1, 1} and destroying it again, so
// repeated draws don't fill the board. An empty prefab or a card that can't be made gives "".
std::string Letter(BoardFixture& f, const CardPrefab& prefab) {
    if (prefab.Empty()) return "";
    Card* card = f.generator->GenerateCardType({1, 1}, prefab, 0);
    // The name is copied before DestroyCard, since the card must not be used after it.
    std::string letter = card ? card->CardName : "";
    f.gm->DestroyCard({1, 1});
    return letter;
}

TEST(CardDraws, TheOpeningDealNeverDealsAMagicBox) {
    BoardFixture f(kBoard);
    f.generator->RandomCardGeneration = "CardTables/TestMagicHeavy";
    f.generator->GenerateCards();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            ASSERT_NE(f.At(x, y), nullptr);
            EXPECT_EQ(f.At(x, y)->CardName, "G");
            EXPECT_EQ(f.At(x, y)->Position, (Vector2Int{x, y}));
        }
}

TEST(CardDraws, NoMagicBoxWhileAWeaponLiesOnTheBoard) {
    BoardFixture f({". . B", ". . W", "P . ."});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Letter(f, f.generator->DiceCard("CardTables/TestMagicHeavy", false)), "G");
    // {2, 1} is the W of the middle row. With it gone, the same table must give X in more than 10
    // of 20 draws.
    f.gm->DestroyCard({2, 1});
    int boxes = 0;
    for (int i = 0; i < 20; ++i)
        boxes += Letter(f, f.generator->DiceCard("CardTables/TestMagicHeavy", false)) == "X";
    EXPECT_GT(boxes, 10) << "without one, the box is drawn";
}

TEST(CardDraws, TheMagicBoxRedoIsBounded) {
    BoardFixture f(kBoard);
    // Only the box is active: its first other active entry is the gold card from turn 5 on;
    // before that there is none, and the table's first entry comes back.
    EXPECT_EQ(f.generator->DiceCard("CardTables/TestMagicOnly", true).path,
              "Prefabs/Cards/MagicBoxCard");
    // The turn count is set directly, without playing turns. The checks compare prefab paths, so
    // no card has to be made.
    f.gm->turnCount = 5;
    EXPECT_EQ(f.generator->DiceCard("CardTables/TestMagicFirst", true).path,
              "Prefabs/Cards/GoldCard");
}

TEST(CardDraws, EntriesTakePartFromTheirSpawnTurn) {
    BoardFixture f(kBoard);
    f.gm->turnCount = 11;
    // The total counts the active entries: 1 at turn 11 and 1001 at turn 12, so the late entry
    // weighs 1000. A draw by weight then gives G in 1000 of 1001 cases, which is why one draw is
    // enough below.
    EXPECT_EQ(f.generator->TotalProb("CardTables/TestSpawnTurn"), 1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Letter(f, f.generator->DiceCard("CardTables/TestSpawnTurn", false)), ".");
    f.gm->turnCount = 12;
    EXPECT_EQ(f.generator->TotalProb("CardTables/TestSpawnTurn"), 1001);
    EXPECT_EQ(Letter(f, f.generator->DiceCard("CardTables/TestSpawnTurn", false)), "G");
}

TEST(CardDraws, TheMonsterEntryDrawsFromTheMonsterTable) {
    BoardFixture f(kBoard);
    // The drawn entry stands for a second draw, so swapping the monster table alone decides the
    // letter.
    f.generator->MonsterCardGeneration = "CardTables/TestBosses";
    EXPECT_EQ(Letter(f, f.generator->DiceCard("CardTables/TestRedirect", false)), "B");
}

TEST(CardDraws, ATableWithoutActiveWeightGivesItsFirstEntry) {
    BoardFixture f(kBoard);
    EXPECT_EQ(Letter(f, f.generator->DiceCard("CardTables/TestEmptyWeights", false)), "J");
    f.generator->BossCardGeneration = "CardTables/TestEmptyWeights";
    // DiceBossCard returns a prefab whose CardName is the prefab's name, not the board letter J
    // that Letter reads from the made card.
    EXPECT_EQ(f.generator->DiceBossCard().CardName, "JewelCard");
}

// No frame is stepped between the 24 draws, so a random value tied to the frame would give one
// letter throughout. Each call of draws builds a new fixture, so equal strings can come only from
// the seed.
TEST(CardDraws, DrawsInOneFrameDifferAndASeedReplaysThem) {
    auto draws = [](uint64_t seed) {
        BoardFixture f(kBoard, {.seed = seed});
        std::string letters;
        for (int i = 0; i < 24; ++i)
            letters += Letter(f, f.generator->DiceCard("CardTables/TestCoin", false));
        return letters;
    };
    std::string first = draws(3);
    EXPECT_NE(first.find('G'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
    EXPECT_EQ(draws(3), first);
}

TEST(CardMaking, NamesTheCardByItsCellAndPlacesItOnTheGrid) {
    BoardFixture f(kBoard);
    f.gm->DestroyCard({2, 0});
    Card* card = f.generator->GenerateCardType({2, 0}, "GoldCard", 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Owner().Name(), "2_0");
    EXPECT_EQ(f.At(2, 0), card);
    Vector3 local = card->Owner().GetTransform().localPosition;
    // Cells are 220 wide and 300 high, shifted by half of a three-cell board: x is 440 - 330 = 110
    // and y is 0 - 450 = -450.
    EXPECT_FLOAT_EQ(local.x, 220 * 2 - 220 * 3 * 0.5f);
    EXPECT_FLOAT_EQ(local.y, 300 * 0 - 300 * 3 * 0.5f);
    Vector2 point = f.generator->getPosition({2, 0});
    EXPECT_FLOAT_EQ(point.x, card->Owner().WorldPosition().x);
    EXPECT_FLOAT_EQ(point.y, card->Owner().WorldPosition().y);
}

TEST(CardMaking, AnUnknownTypeLogsAndMakesNothing) {
    BoardFixture f(kBoard);
    TestLogSink log;
    // The old card is kept for comparison, because a failed request must leave the cell as it was.
    Card* before = f.At(1, 1);
    EXPECT_EQ(f.generator->GenerateCardType({1, 1}, "NoSuchCard", 1), nullptr);
    // The type name follows the message directly, with no space between.
    EXPECT_TRUE(log.Contains("존재하지 않는 카드 종류 입니다. 프리팹을 확인해 주세요NoSuchCard"));
    EXPECT_EQ(f.At(1, 1), before);
}

TEST(CardMaking, GoodAndBadCardsComeFromTheirTables) {
    BoardFixture f(kBoard);
    f.gm->DestroyCard({1, 1});
    EXPECT_EQ(f.generator->GenerateGoodCard({1, 1}, 0)->CardName, ".");
    f.gm->DestroyCard({1, 1});
    EXPECT_EQ(f.generator->GenerateBadCard({1, 1}, 0)->CardName, "M");
}

TEST(Shuffle, EveryCardKeepsItsCellInvariantAndStaysOnTheBoard) {
    // Nine different letters, so a lost or doubled card changes the multiset. The spaces are
    // counted too, but equally before and after.
    BoardFixture f({"M G B", "J X W", "P O ."});
    std::multiset<char> before;
    for (const auto& row : f.Layout()) before.insert(row.begin(), row.end());
    f.generator->Suffle();
    ASSERT_TRUE(f.Settle());
    std::multiset<char> after;
    for (const auto& row : f.Layout()) after.insert(row.begin(), row.end());
    EXPECT_EQ(after, before);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            Card* card = f.At(x, y);
            // The card's own Position, its grid cell and its place in the world must agree after
            // the move; the world check covers x.
            EXPECT_EQ(card->Position, (Vector2Int{x, y}));
            EXPECT_FLOAT_EQ(card->Owner().WorldPosition().x, f.generator->getPosition({x, y}).x);
        }
}

TEST(Shuffle, RestartDealsAFreshBoard) {
    BoardFixture f(kBoard);
    f.generator->Restart();
    ASSERT_TRUE(f.Settle());
    // The P and B of kBoard must be gone, so nothing of the old board survives the new deal.
    EXPECT_EQ(f.Layout(), (Rows{". . .", ". . .", ". . ."}));
}

}  // namespace
}  // namespace gv
