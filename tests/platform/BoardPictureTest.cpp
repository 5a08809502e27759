// A dealt board drawn through the real renderer into a PNG (kept in the build folder as
// e2e-screenshots/board.png for people to look at), with pixels checked where the card face
// must show its parts.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "board/BoardFixture.h"
#include "cards/CardStatusManager.h"
#include "engine/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/sdl/SdlRenderer.h"

namespace gv {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

void Dress(Card& card, const char* picture, const char* attack, const char* health) {
    card.ImageCharactor->sprite = picture;
    card.SetTextTopAttack(attack);
    card.SetTextBotHP(health);
}

// Deals a board like the one players see in a stage, with a card of each face feature.
struct DressedBoard {
    test::BoardFixture board{{"M B G", "M M G", "P X G"}};
    GameObject* camera = nullptr;

    DressedBoard() {
        // The controller's own camera, set to a unit per pixel: this board is laid out unscaled.
        camera = board.gm->Owner().Find("Main Camera");
        if (!camera->GetComponent<Camera>()) camera->AddComponent<Camera>();
        camera->GetComponent<Camera>()->orthographicSize = 640;
        // The middle cell under the middle of the screen.
        Vector3 mid = board.At(1, 1)->Owner().WorldPosition();
        camera->GetTransform().localPosition = {mid.x, mid.y, -10};
        Dress(*board.At(0, 2), "cards/MonsterCard_0", "4", "12");
        Dress(*board.At(1, 2), "bosses/BossDragon_0", "9", "48");
        board.At(1, 2)->Owner().Find("BossImageBackground")->SetActive(true);
        Dress(*board.At(2, 2), "cards/GoldCard_0", "", "15");
        Dress(*board.At(0, 1), "cards/MonsterHeal_1", "3", "20");
        board.At(0, 1)->Owner().Find("ImageIsInFrozen")->SetActive(true);
        Card& trap = *board.At(1, 1);
        Dress(trap, "cards/ThornTrapCard", "6", "");
        trap.ImageTopSign->Owner().SetActive(true);
        trap.ImageBottomSign->Owner().SetActive(true);
        Dress(*board.At(2, 1), "cards/BombCard_0", "", "");
        trap.SetTextBigCenter("");
        board.At(2, 1)->SetTextBigCenter("3");
        Dress(*board.At(0, 0), "cards/PlayerCard_0", "5", "30");
        board.At(0, 0)->Owner().Find("ImageDivineShield")->SetActive(true);
        Dress(*board.At(1, 0), "cards/MagicBoxCard_0", "", "");
        Dress(*board.At(2, 0), "cards/GoldCard_1", "", "7");
        Card& poisoned = *board.At(0, 2);
        poisoned.Owner().Find("Poision")->SetActive(true);
        poisoned.TextPosionDamage->text = "2";
        poisoned.GOPosionTickFirst->SetActive(true);
        poisoned.GOPosionTickSecond->SetActive(true);
        if (auto* status = poisoned.GetComponent<CardStatusManager>()) {
            status->SetPoision(2);
            status->SetDecreaseAttack(1);
        }
        // The stage's own labels belong to its scene's canvas, not to this picture.
        for (GameObject* child : board.gm->Owner().Children())
            if (child->GetComponent<Text>()) child->SetActive(false);
        board.w.Frames(30);  // icons fade in
    }
};

TEST(BoardPicture, DealtBoardShowsEveryPartOfTheCardFace) {
    DressedBoard dressed;
    World& world = dressed.board.world();
    namespace fs = std::filesystem;
    fs::create_directories(GV_E2E_DIR);
    std::string path = std::string(GV_E2E_DIR) + "/board.png";
    ASSERT_TRUE(SdlRenderer::RenderToPng(world, path));

    ScreenLayout layout = ScreenLayout::Build(world, {720, 1280});
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);

    // The attack number sits in the top band of its card, the health in the bottom band, and
    // the boss frame reaches above the face.
    const Card& monster = *dressed.board.At(0, 2);
    const DrawItem* face = layout.Find(&monster.Owner());
    const DrawItem* attack = layout.Find(&monster.TextTopAttack->Owner());
    const DrawItem* health = layout.Find(&monster.TextBotHP->Owner());
    ASSERT_TRUE(face && attack && health);
    EXPECT_NEAR(face->rect.w, 200, 0.5);
    EXPECT_LT(attack->rect.y + attack->rect.h / 2, face->rect.y + 60);
    EXPECT_GT(health->rect.y + health->rect.h / 2, face->rect.y + face->rect.h - 60);
    const DrawItem* frame = layout.Find(dressed.board.At(1, 2)->Owner().Find("BossImageBackground"));
    const DrawItem* bossFace = layout.Find(&dressed.board.At(1, 2)->Owner());
    ASSERT_TRUE(frame && bossFace);
    EXPECT_LT(frame->rect.y, bossFace->rect.y);

    // Outlined digits: the attack label holds both its rim and its fill.
    int bright = 0, dark = 0;
    for (int y = static_cast<int>(attack->rect.y); y < static_cast<int>(attack->rect.y + attack->rect.h); ++y)
        for (int x = static_cast<int>(attack->rect.x); x < static_cast<int>(attack->rect.x + attack->rect.w); ++x) {
            Rgb p = At(rgba, x, y);
            if (p.r + p.g + p.b > 600) ++bright;
            if (p.r + p.g + p.b < 30) ++dark;
        }
    EXPECT_GT(bright, 40) << "light rim around the black attack number";
    EXPECT_GT(dark, 40) << "the number itself";
    // Gold has no attack: no sword drawn in its top band.
    const Card& gold = *dressed.board.At(2, 2);
    const GameObject* sword = gold.TextTopAttack->Owner().Find("IconAttack");
    const DrawItem* swordItem = layout.Find(sword);
    EXPECT_TRUE(swordItem == nullptr) << "sword of an empty attack";
    const DrawItem* tick = layout.Find(monster.GOPosionTickSecond);
    ASSERT_NE(tick, nullptr) << "poison ticks";
    EXPECT_GT(tick->rect.y, layout.Find(monster.GOPosionDisplay)->rect.y);
    SDL_FreeSurface(rgba);
}

TEST(BoardPicture, CardTurningAboutYIsSquashedWithItsFace) {
    DressedBoard dressed;
    World& world = dressed.board.world();
    Card& monster = *dressed.board.At(0, 2);
    monster.GetTransform().localEulerAngles = {0, 60, 0};
    ScreenLayout layout = ScreenLayout::Build(world, {720, 1280});
    const DrawItem* face = layout.Find(&monster.Owner());
    const DrawItem* picture = layout.Find(&monster.ImageCharactor->Owner());
    const DrawItem* sign = layout.Find(monster.Owner().Find("Status/Left"));
    ASSERT_TRUE(face && picture);
    EXPECT_NEAR(face->rect.w, 100, 0.5);
    EXPECT_NEAR(face->rect.h, 280, 0.5);
    EXPECT_NEAR(picture->rect.w, 72, 0.5);
    EXPECT_NEAR(picture->rect.x + picture->rect.w / 2, face->rect.x + face->rect.w / 2, 0.5);
    EXPECT_EQ(sign, nullptr);
    const DrawItem* attack = layout.Find(&monster.TextTopAttack->Owner());
    ASSERT_NE(attack, nullptr);
    EXPECT_NEAR(attack->squash, 0.5, 0.01);
    std::filesystem::create_directories(GV_E2E_DIR);
    EXPECT_TRUE(SdlRenderer::RenderToPng(world, std::string(GV_E2E_DIR) + "/board-turning.png"));
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// The game's own card templates, as the card kinds dress them when they start.
TEST(BoardPicture, GameCardTemplatesDrawTheirFaces) {
    test::TestWorld w(7, test::GameLibrary());
    w->CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 640;
    const char* kinds[] = {"MonsterCard", "BossDragon", "GoldCard", "ThornTrapCard", "BombCard",
                           "MonsterHeal", "PlayerCard", "MagicBoxCard", "FireTrapCard"};
    std::vector<GameObject*> cards;
    for (int i = 0; i < 9; ++i) {
        GameObject* card = w->GetResources().Instantiate(std::string("Prefabs/Cards/") + kinds[i]);
        ASSERT_NE(card, nullptr) << kinds[i];
        card->GetTransform().localPosition = {-220.0f + 220.0f * static_cast<float>(i % 3),
                                              300.0f - 300.0f * static_cast<float>(i / 3), 0};
        cards.push_back(card);
    }
    w.Frames(2);
    std::filesystem::create_directories(GV_E2E_DIR);
    ASSERT_TRUE(SdlRenderer::RenderToPng(w.world(), std::string(GV_E2E_DIR) + "/board-templates.png"));
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* frame = layout.Find(cards[1]->Find("BossImageBackground"));
    ASSERT_NE(frame, nullptr) << "the boss shows its frame";
    EXPECT_GT(frame->rect.h, layout.Find(cards[1])->rect.h);
}

}  // namespace
}  // namespace gv
