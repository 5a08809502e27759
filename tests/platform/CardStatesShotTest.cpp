// The states a card draws, reached through the rules on a board of the game's own card kinds
// and drawn by the real renderer: a raised shield, a frozen monster, the shimmer of precious
// cards, the fire trap's description. Each check hides the picture the state must show and
// counts the pixels that change where the layout put it. The pictures are kept in the build
// folder (e2e-screenshots/card-states/) for people to look at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "cards/CardBoard.h"
#include "cards/GoldStoneCard.h"
#include "cards/PlayerCard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/sdl/SdlRenderer.h"
#include "presentation/CardParticleManager.h"

namespace gv {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

std::string ShotPath(const std::string& name) {
    std::string dir = std::string(GV_E2E_DIR) + "/card-states";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

Surface Render(World& world, const std::string& name) {
    Surface none(nullptr, SDL_FreeSurface);
    std::string path = ShotPath(name);
    if (!SdlRenderer::RenderToPng(world, path)) return none;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return none;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return Surface(rgba, SDL_FreeSurface);
}

// The board drawn one unit to a pixel with its middle cell at the middle of the screen.
void AimCamera(test::CardBoard& board) {
    GameObject* camera = board.gm->Owner().Find("Main Camera");
    if (!camera->GetComponent<Camera>()) camera->AddComponent<Camera>();
    camera->GetComponent<Camera>()->orthographicSize = 640;
    Vector3 mid = board.At(1, 1)->Owner().WorldPosition();
    camera->GetTransform().localPosition = {mid.x, mid.y, -10};
    // The stage's own labels belong to its scene's canvas, not to these pictures.
    for (GameObject* child : board.gm->Owner().Children())
        if (child->GetComponent<Text>()) child->SetActive(false);
}

// How many pixels inside the object's drawn rectangle the object itself puts there: the frame
// drawn with it and without it, compared.
int Contribution(World& world, GameObject& object, const std::string& name) {
    ScreenLayout layout = ScreenLayout::Build(world, {720, 1280});
    const DrawItem* item = layout.Find(&object);
    if (!item) {
        ADD_FAILURE() << name << ": " << object.Name() << " is not drawn";
        return 0;
    }
    Surface with = Render(world, name);
    object.SetActive(false);
    Surface without = Render(world, name + "-without");
    object.SetActive(true);
    if (!with || !without) {
        ADD_FAILURE() << name << ": could not draw the board";
        return 0;
    }
    int changed = 0;
    int x0 = std::max(0, static_cast<int>(item->rect.x)),
        y0 = std::max(0, static_cast<int>(item->rect.y));
    int x1 = std::min(with->w, static_cast<int>(item->rect.x + item->rect.w)),
        y1 = std::min(with->h, static_cast<int>(item->rect.y + item->rect.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Uint8* a = static_cast<const Uint8*>(with->pixels) + y * with->pitch + x * 4;
            const Uint8* b = static_cast<const Uint8*>(without->pixels) + y * without->pitch + x * 4;
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) ++changed;
        }
    return changed;
}

TEST(CardStates, AShieldPotionRaisesTheShieldOverThePlayer) {
    test::CardBoard board({". . .", ". . .", "P DivineShieldPortionCard ."});
    AimCamera(board);
    ASSERT_TRUE(board.Move({1, 0}));
    board.w.Frames(40);  // the shield fades in
    PlayerCard* player = board.Player();
    ASSERT_TRUE(player->IsEnableDivineShield);
    GameObject* shield = player->Owner().Find("ImageDivineShield");
    ASSERT_TRUE(shield && shield->ActiveSelf()) << "the shield's picture is switched on";
    EXPECT_GT(Contribution(board.world(), *shield, "shield"), 2000);

    // A blocked hit breaks it: the picture fades out and goes.
    player->DecreaseValue(3, true);
    player->VisualUpdate();
    board.w.Frames(60);
    EXPECT_FALSE(shield->ActiveSelf());
}

TEST(CardStates, AnIceStaffsHitFreezesTheMonsterAndItsFrostGrowsAndMelts) {
    test::CardBoardOptions options;
    options.specials = {"Staff of frost"};
    test::CardBoard board({". . .", "MonsterCard . .", "P . ."}, options);
    AimCamera(board);
    Card* monster = board.At(0, 1);
    auto* effects = monster->GetComponent<CardParticleManager>();
    GameObject* frost = monster->Owner().Find("ImageIsInFrozen");
    ASSERT_TRUE(effects && frost);
    board.gm->PlayerMove({0, 1});
    // The frost picture grows to the card's size with the hit, then melts over a second.
    bool grown = false;
    for (int frame = 0; frame < 600 && !grown; ++frame) {
        board.w.Frames(1);
        grown = board.OnBoard(monster) && frost->ActiveSelf() && effects->frozenScale >= 1;
    }
    ASSERT_TRUE(grown) << "the frost picture reached full size";
    EXPECT_FLOAT_EQ(frost->GetTransform().localScale.x, 1);
    EXPECT_GT(Contribution(board.world(), *frost, "frost"), 2000);
    board.w.Frames(20);
    float melting = frost->GetTransform().localScale.x;
    EXPECT_LT(melting, 1) << "the drawn size follows the melt";
    EXPECT_GT(melting, 0);
    board.w.Frames(90);
    EXPECT_FALSE(frost->ActiveSelf()) << "gone once melted";
}

TEST(CardStates, JewelsAndGoldStonesShimmer) {
    test::CardBoard board({". . .", "JewelCard GoldStoneCard .", "P . ."});
    AimCamera(board);
    board.w.Frames(60);  // the glow brightens towards half opacity
    for (Card* card : {board.At(0, 1), board.At(1, 1)}) {
        GameObject* glow = card->Owner().Find("ImageSpecialBlushingBackground");
        ASSERT_TRUE(glow && glow->ActiveSelf()) << card->CardName;
        EXPECT_GT(Contribution(board.world(), *glow, "glow-" + card->CardName), 1500)
            << card->CardName;
    }
}

TEST(CardStates, TheFireTrapsDescriptionShowsItsFlamesOverItsPicture) {
    test::CardBoard board({". . .", "FireTrapCard . .", "P . ."});
    board.gm->ShowCardDesc(board.At(0, 1));
    board.w.Frames(2);
    GameObject* flames = board.gm->CanvasCardDescPanel->Find("CardDescPicture/FireOnDesc");
    ASSERT_NE(flames, nullptr);
    EXPECT_GT(Contribution(board.world(), *flames, "fire-trap-description"), 1000);
}

// The player's health with a heal scheduled: the heal's badge sits clear of "3/10", and the
// digits keep clear of the card's edge.
TEST(CardStates, BadgesKeepClearOfTheHealthAndItsDigitsOfTheEdge) {
    test::CardBoard board({". . .", "GradualHealingPortionCard . .", "P . ."});
    AimCamera(board);
    PlayerCard* player = board.Player();
    player->SetValue(3);
    ASSERT_TRUE(board.Move({0, 1}));
    board.w.Frames(60);  // the heal's icons fade in
    GameObject* badge = player->Owner().Find("Status/TextHealthStatusValue");
    ASSERT_TRUE(badge && badge->ActiveSelf()) << "a heal is scheduled";
    ScreenLayout layout = ScreenLayout::Build(board.world(), {720, 1280});
    const DrawItem* health = layout.Find(&player->TextBotHP->Owner());
    const DrawItem* mark = layout.Find(badge);
    const DrawItem* face = layout.Find(&player->Owner());
    ASSERT_TRUE(health && mark && face);
    const ScreenRect& a = health->rect;
    const ScreenRect& b = mark->rect;
    bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    EXPECT_FALSE(overlap) << "the heal's badge lies over \"" << player->TextBotHP->text << "\"";
    for (const GameObject* icon : player->Owner().Find("Status/Right")->Children())
        if (const DrawItem* drawn = layout.Find(icon)) {
            const ScreenRect& c = drawn->rect;
            EXPECT_FALSE(a.x < c.x + c.w && c.x < a.x + a.w && a.y < c.y + c.h && c.y < a.y + a.h)
                << "a status icon lies over the health";
        }

    // Full health, "10/10": the last lit digit pixel stays well inside the face.
    player->SetValue(player->MaxHealth());
    Surface shot = Render(board.world(), "health-digits");
    ASSERT_TRUE(shot);
    int right = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(a.y + a.h); ++y)
        for (int x = static_cast<int>(a.x); x < std::min(shot->w, static_cast<int>(face->rect.x + face->rect.w)); ++x) {
            const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
            if (p[0] > 220 && p[1] > 200 && p[2] > 150) right = std::max(right, x);
        }
    EXPECT_GT(right, 0) << "the digits are drawn";
    EXPECT_LE(right, static_cast<int>(face->rect.x + face->rect.w) - 12)
        << "\"" << player->TextBotHP->text << "\" runs up to the card's edge";
}

// One frame as the renderer draws it, with where each text's letters went.
ScreenLayout Drawn(World& world) {
    ScreenLayout layout;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (soft) {
        SdlRenderer drawer(soft, world.GetResources().Library());
        drawer.Render(world);
        layout = drawer.Layout();
        SDL_DestroyRenderer(soft);
    }
    if (surface) SDL_FreeSurface(surface);
    return layout;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Statuses the rules set leave the amounts their badges show and the card's own numbers in
// sight: a player healing over time while poisoned, and a self-healing monster whose attack a
// frost staff's hit has cut.
TEST(CardStates, StatusIconsKeepOffTheBadgesAndTheNumbers) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::string> rows;
        std::vector<std::string> specials;
        std::vector<Vector2Int> moves;
        Vector2Int cell;  // the card looked at, once the moves are made
    };
    const Case cases[] = {
        {"healing while poisoned", "heal-poison",
         {". . .", ". GradualPosionPortionCard .", "P GradualHealingPortionCard ."}, {}, {{1, 0}, {0, 1}}, {1, 1}},
        {"a healing monster hit by frost", "heal-frost", {". . .", "MonsterHeal . .", "P . ."}, {"Staff of frost"}, {{0, 1}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CardBoardOptions options;
        options.specials = c.specials;
        test::CardBoard board(c.rows, options);
        AimCamera(board);
        if (Card* monster = board.At(c.cell.x, c.cell.y); monster && monster != board.Player())
            monster->SetValue(40);  // it outlives the fight
        for (Vector2Int move : c.moves) ASSERT_TRUE(board.Move(move));
        board.w.Frames(60);  // icons and badges fade in
        Card* card = board.At(c.cell.x, c.cell.y);
        ASSERT_NE(card, nullptr);
        ScreenLayout layout = Drawn(board.world());
        Render(board.world(), std::string("statuses-") + c.file);
        auto shown = [&](const GameObject* object) -> const DrawItem* {
            const DrawItem* item = object ? layout.Find(object) : nullptr;
            if (!item || item->alpha < 0.05f) return nullptr;
            if (item->image && item->image->color.a < 0.05f) return nullptr;
            if (item->text && (item->text->text.empty() || item->text->color.a < 0.05f)) return nullptr;
            return item;
        };
        std::vector<std::pair<std::string, ScreenRect>> numbers;
        int badges = 0;
        for (const char* path : {"TextTopAttack", "TextBotHP", "Status/TextWeaponStatusValue",
                                 "Status/TextHealthStatusValue"})
            if (const DrawItem* item = shown(card->Owner().Find(path))) {
                numbers.push_back({path + std::string(" \"") + item->text->text + "\"", item->ink});
                badges += std::string(path).rfind("Status/", 0) == 0;
            }
        EXPECT_GE(badges, 1) << "an amount is due next turn";
        int icons = 0;
        for (const char* side : {"Status/Left", "Status/Right"})
            for (const GameObject* icon : card->Owner().Find(side)->Children())
                if (const DrawItem* drawn = shown(icon)) {
                    ++icons;
                    for (const auto& [what, ink] : numbers)
                        EXPECT_FALSE(Overlap(drawn->rect, ink)) << "a status icon lies over " << what;
                }
        EXPECT_GE(icons, 2) << "both statuses are shown";
    }
}

}  // namespace
}  // namespace gv
