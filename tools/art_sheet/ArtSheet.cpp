// art_sheet: draws every picture of the game's pixel art, scaled up and named, into one PNG so
// that an author can look at the whole set the way the front end turns it into textures.
//
//   art_sheet [--data DIR] [--out FILE] [--prefix cards/] [--cell PIXELS] [--columns N]
//             [--board FILE] [--menu FILE] [--gray]
//
// Pictures are grouped by folder and drawn over a checker board so transparency shows. --board
// also writes a mock-up of the in-game board at the game's logical size (cards 200 x 280), to
// judge the art the way a player sees it; --gray writes both in grey, to check that nothing is told
// by colour alone. Runs without a window (software renderer onto a
// surface). --menu does the same for the main menu's stage book, the shop row and a fate choice.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"

namespace {

// What a run without arguments uses. An empty prefix takes in the whole art folder, and an empty
// board or menu path means that mock-up is not written.
struct Options {
    std::string data = GV_SOURCE_DATA_DIR;
    std::string out = "art_sheet.png";
    std::string prefix;
    int cell = 112;
    int columns = 10;
    std::string board;
    std::string menu;
    bool gray = false;
};

// Walks the arguments as name and value pairs, with --gray as the one option that stands alone. It
// stops at the first bad argument after printing the reason, and main then exits with 2. Options
// read before that point are already stored, so the struct is only meant for use when this returns
// true.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Handled before the check for a value, so that --gray may be the last argument and never
        // swallows the one after it.
        if (arg == "--gray") {
            options.gray = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "art_sheet: %s needs a value\n", arg.c_str());
            return false;
        }
        // The next argument is taken whatever it looks like: "--out --gray" names a file "--gray"
        // and leaves the colours on.
        std::string value = argv[++i];
        // std::stoi throws both for text without a number and for a number too large for int, and
        // either ends in the message below. Small numbers are raised instead of refused: --cell 5
        // becomes 16 and --columns 0 becomes 1, so a row always has room for a picture.
        try {
            if (arg == "--data")
                options.data = value;
            else if (arg == "--out")
                options.out = value;
            else if (arg == "--prefix")
                options.prefix = value;
            else if (arg == "--board")
                options.board = value;
            else if (arg == "--menu")
                options.menu = value;
            else if (arg == "--cell")
                options.cell = std::max(16, std::stoi(value));
            else if (arg == "--columns")
                options.columns = std::max(1, std::stoi(value));
            else {
                std::fprintf(stderr, "art_sheet: unknown option %s\n", arg.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "art_sheet: %s expects a number, got \"%s\"\n", arg.c_str(),
                         value.c_str());
            return false;
        }
    }
    return true;
}

// Fills the area with two dark tones in squares of 8 pixels. The pattern is counted from the
// area's own corner, so each cell starts with the same tone wherever it lies on the sheet.
void Checker(SDL_Renderer* renderer, const SDL_Rect& area) {
    const int square = 8;
    for (int y = area.y; y < area.y + area.h; y += square) {
        for (int x = area.x; x < area.x + area.w; x += square) {
            bool dark = ((x - area.x) / square + (y - area.y) / square) % 2 == 0;
            SDL_SetRenderDrawColor(renderer, dark ? 52 : 64, dark ? 50 : 62, dark ? 60 : 72, 255);
            // The last square of a row or column is cut at the edge of the area: a cell of 100
            // pixels gets twelve full squares and one of 4, and nothing spills into the
            // neighbouring cell.
            SDL_Rect r{x, y, std::min(square, area.x + area.w - x),
                       std::min(square, area.y + area.h - y)};
            SDL_RenderFillRect(renderer, &r);
        }
    }
}

// Draws text with its top left corner at x, y, unlike Number, which centres it. The cache reports
// the size of the finished texture through w and h, and text without a texture is left out.
void Label(SDL_Renderer* renderer, gv::TextCache& texts, const std::string& text, int size,
           SDL_Color color, int x, int y, int maxWidth) {
    int w = 0, h = 0;
    SDL_Texture* texture = texts.Get(text, size, color, maxWidth, w, h);
    if (!texture) return;
    SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

// The part before the first slash only: "a/b/c" gives "a", and a name without a slash gives the
// empty string, which the sheet heads as "(top)".
std::string FolderOf(const std::string& name) {
    size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

// Turns the surface into its luminance, keeping alpha.
void ToGray(SDL_Surface* surface) {
    // Rows are reached through pitch, which counts bytes and may be larger than the width times
    // four. The cast to Uint32 needs a surface of 32 bits per pixel, which is what the callers
    // create.
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            // The weights add up to 1000, so white stays 255 and the result always fits a byte.
            // The red of the board's turn counter (255, 90, 90) becomes 139335 / 1000 = 139.
            Uint8 l = static_cast<Uint8>((r * 299 + g * 587 + b * 114) / 1000);
            row[x] = SDL_MapRGBA(surface->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(surface);
}

// One card of the mock-up: its picture and what lies on its face.
struct MockCard {
    // An empty attack or health leaves out both the icon and the number. The flags choose
    // overlays, and sideSigns may hold at most four entries, because its index also picks an
    // offset from tables of four.
    std::string picture;
    std::string attack, health;
    bool boss = false, marked = false, frost = false, shield = false;
    std::vector<std::string> leftIcons, rightIcons;
    std::vector<std::string> sideSigns;  // top, right, bottom, left; empty for none
};

// Stretches the sprite to dst and turns it clockwise about the middle of dst. A sprite that cannot
// be had is skipped without a message, so a gap in a mock-up does not change the exit code,
// whereas the sheet in main reports it.
void Draw(SDL_Renderer* renderer, gv::SpriteTextures& sprites, const std::string& name,
          SDL_Rect dst, double angle = 0) {
    SDL_Texture* texture = sprites.Get(name);
    if (texture) SDL_RenderCopyEx(renderer, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

// Centres the text on cx, cy at the fixed size 36, so a longer number grows evenly to both sides
// and the callers need not know its width.
void Number(SDL_Renderer* renderer, gv::TextCache& texts, const std::string& text, SDL_Color color,
            int cx, int cy) {
    int w = 0, h = 0;
    SDL_Texture* texture = texts.Get(text, 36, color, 0, w, h);
    if (!texture) return;
    SDL_Rect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

// The main menu at the logical size of the game: currencies, the two book tabs, a stage-book
// page with its boss, lock and cleared stamp, page buttons, a shop row and a fate choice.
int WriteMenu(const gv::ResourceLibrary& library, const std::string& out, bool gray) {
    // All positions below are fixed pixels on this canvas, and later draws cover earlier ones, so
    // the order of the calls is part of the layout.
    const int width = 720, height = 1280;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer) return 1;
    // The inner block ends the lives of sprites and texts before the renderer they were built on
    // is destroyed.
    int result = 0;
    {
        gv::SpriteTextures sprites(renderer, &library);
        gv::TextCache texts(renderer);
        SDL_SetRenderDrawColor(renderer, 24, 20, 30, 255);
        SDL_RenderClear(renderer);
        const SDL_Color light{255, 248, 230, 255}, ink{60, 40, 30, 255};
        Draw(renderer, sprites, "ui/Coin", {24, 40, 48, 48});
        Number(renderer, texts, "1250", SDL_Color{255, 214, 120, 255}, 130, 64);
        Draw(renderer, sprites, "ui/Jewel", {240, 40, 48, 48});
        Number(renderer, texts, "35", SDL_Color{255, 200, 230, 255}, 325, 64);
        Draw(renderer, sprites, "ui/EnchantStone", {420, 40, 48, 48});
        Number(renderer, texts, "7", SDL_Color{190, 230, 255, 255}, 500, 64);
        Draw(renderer, sprites, "ui/ButtonSettings", {628, 28, 72, 72});
        Draw(renderer, sprites, "ui/TabActive", {120, 130, 220, 72});
        Draw(renderer, sprites, "ui/BookNormal", {136, 146, 40, 40});
        Draw(renderer, sprites, "ui/Tab", {380, 130, 220, 72});
        Draw(renderer, sprites, "ui/BookInfinite", {396, 146, 40, 40});
        // two pages: a cleared one and a locked one
        Draw(renderer, sprites, "ui/BookPage", {60, 230, 288, 384});
        // The boss is centred across its page: the page spans 60 to 348 with its middle at 204,
        // and 108 + 192 / 2 is 204 as well. The count below uses the same middle.
        Draw(renderer, sprites, "bosses/BossDragon_0", {108, 290, 192, 192});
        Number(renderer, texts, "x5", ink, 204, 520);
        Draw(renderer, sprites, "ui/Stamp", {236, 500, 96, 96});
        Draw(renderer, sprites, "ui/BookPage", {372, 230, 288, 384});
        Draw(renderer, sprites, "bosses/BossCard_0", {420, 290, 192, 192});
        // Drawn after the page and its boss so that it dims both, set in by 12 pixels on each
        // side: 372 + 12, 230 + 12, 288 - 24 and 384 - 24. The lock follows so that it stays
        // bright.
        Draw(renderer, sprites, "ui/Dark", {384, 242, 264, 360});
        Draw(renderer, sprites, "ui/Lock", {468, 350, 96, 96});
        Draw(renderer, sprites, "ui/ButtonPrev", {8, 380, 48, 48});
        Draw(renderer, sprites, "ui/ButtonNext", {664, 380, 48, 48});
        Draw(renderer, sprites, "ui/ButtonGreen", {200, 640, 320, 100});
        Number(renderer, texts, "Play", light, 360, 684);
        // shop row with price tags
        const char* goods[] = {"ui/ShopGoldSmall", "ui/ShopGoldLarge", "ui/ShopEnchantSmall",
                               "ui/ShopEnchantLarge", "ui/ShopJewelVideo"};
        // Five columns 140 apart fill the width: the last panel starts at 20 + 4 * 140 = 580 and
        // ends at 710 of 720. Each picture sits 13 pixels inside its panel.
        for (int k = 0; k < 5; ++k) {
            Draw(renderer, sprites, "ui/PanelLight", {20 + k * 140, 780, 130, 130});
            Draw(renderer, sprites, goods[k], {33 + k * 140, 790, 104, 104});
            Draw(renderer, sprites, "ui/PriceTag", {35 + k * 140, 920, 100, 38});
        }
        // fate choice: backs, one good and one bad result
        for (int k = 0; k < 4; ++k)
            Draw(renderer, sprites, "ui/FateCard", {40 + k * 165, 990, 150, 210});
        // The results lie over the second and third card, whose left edges are 40 + 165 = 205 and
        // 40 + 330 = 370. Adding 15 centres a picture of 120 on a card of 150. The outer two cards
        // keep showing their backs.
        Draw(renderer, sprites, "ui/ResultGood", {55 + 165, 1055, 120, 120});
        Draw(renderer, sprites, "ui/ResultBad", {55 + 330, 1055, 120, 120});
        Draw(renderer, sprites, "ui/ButtonHome", {20, 1210, 60, 60});
        Draw(renderer, sprites, "ui/ButtonShop", {100, 1210, 60, 60});
        Draw(renderer, sprites, "ui/ButtonVideo", {180, 1210, 60, 60});
        Draw(renderer, sprites, "ui/ToggleOn", {520, 1218, 84, 42});
        Draw(renderer, sprites, "ui/ToggleOff", {620, 1218, 84, 42});
        // SDL may hold draw calls back in a queue. Presenting carries them out, so the surface has
        // the full picture before it is turned grey or saved.
        SDL_RenderPresent(renderer);
        if (gray) ToGray(sheet);
        if (IMG_SavePNG(sheet, out.c_str()) != 0) {
            std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
            result = 1;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    return result;
}

// The board at the logical size of the game (720 x 1280), three by three cards of 200 x 280.
int WriteBoard(const gv::ResourceLibrary& library, const std::string& out, bool gray) {
    // The sizes meet the canvas exactly: three cards and two gaps take 632 of the 720 pixels,
    // which leaves 44 on either side.
    const int width = 720, height = 1280, cardW = 200, cardH = 280, gap = 16;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer) return 1;
    int result = 0;
    {
        gv::SpriteTextures sprites(renderer, &library);
        gv::TextCache texts(renderer);
        SDL_SetRenderDrawColor(renderer, 24, 20, 30, 255);
        SDL_RenderClear(renderer);
        // One example for each look a card can have: icons on both sides, a boss, a card with a
        // single number, a marked trap, frost, a shield, a card without numbers, and trap signs on
        // either pair of opposite sides.
        std::vector<MockCard> cards = {
            {"cards/MonsterCard_0",
             "4",
             "12",
             false,
             false,
             false,
             false,
             {"status/Poison"},
             {"status/AttackUp"},
             {}},
            {"bosses/BossDragon_0", "9", "48", true, false, false, false, {"status/Fire"}, {}, {}},
            {"cards/GoldCard_0", "", "15", false, false, false, false, {}, {}, {}},
            {"cards/ThornTrapCard",
             "6",
             "",
             false,
             true,
             false,
             false,
             {},
             {},
             {"ui/TrapSignThorn", "", "ui/TrapSignThorn", ""}},
            {"cards/BombCard_0", "8", "", false, false, false, false, {}, {}, {}},
            {"cards/MonsterHeal_1",
             "3",
             "20",
             false,
             false,
             true,
             false,
             {"status/Heal"},
             {"status/Frost"},
             {}},
            {"cards/PlayerCard_0",
             "5",
             "30",
             false,
             false,
             false,
             true,
             {"status/Shield"},
             {"status/AttackDown"},
             {}},
            {"cards/MagicBoxCard_0", "", "", false, false, false, false, {}, {}, {}},
            {"cards/FireTrapCard",
             "7",
             "",
             false,
             false,
             false,
             false,
             {},
             {},
             {"", "ui/TrapSignFire", "", "ui/TrapSignFire"}},
        };
        const int left = (width - 3 * cardW - 2 * gap) / 2, top = 230;
        for (size_t i = 0; i < cards.size(); ++i) {
            const MockCard& card = cards[i];
            // Cards fill the grid row by row. Card 4 is in column 1 of row 1, so it starts at 44 +
            // 216 = 260 and 230 + 296 = 526. The last row ends at 230 + 2 * 296 + 280 = 1102,
            // above the book strip at 1130.
            int x = left + static_cast<int>(i % 3) * (cardW + gap);
            int y = top + static_cast<int>(i / 3) * (cardH + gap);
            Draw(renderer, sprites, "ui/CardFace", {x, y, cardW, cardH});
            Draw(renderer, sprites, card.picture, {x + 28, y + 64, 144, 144});
            for (size_t side = 0; side < card.sideSigns.size(); ++side) {
                // The index of an entry is its side, so a side without a sign needs an empty
                // string to hold its place.
                if (card.sideSigns[side].empty()) continue;
                // The sign is drawn for the top side; the others are the same turned clockwise.
                int cx = x + cardW / 2, cy = y + cardH / 2;
                // Offsets from the card's middle to the middle of each sign. The rectangle is
                // always 80 x 40 before turning; at 90 or 270 degrees it covers 40 x 80, so the
                // right sign spans x + 160 to x + 200 and ends flush with the card's edge.
                int dx[] = {0, 80, 0, -80}, dy[] = {-76, 0, 76, 0};
                Draw(renderer, sprites, card.sideSigns[side],
                     {cx + dx[side] - 40, cy + dy[side] - 20, 80, 40},
                     90.0 * static_cast<double>(side));
            }
            // Overlays go over the picture and the signs but under the icons and numbers, which
            // therefore stay readable on a frozen or shielded card.
            if (card.frost) Draw(renderer, sprites, "ui/FrostOverlay", {x, y, cardW, cardH});
            if (card.shield) Draw(renderer, sprites, "ui/ShieldOverlay", {x, y, cardW, cardH});
            // The frame stands out 20 pixels above and below the face, more than the gap of 16. On
            // the boss in the first row it reaches from 210 to 530, and the card below, drawn
            // later, begins at 526.
            if (card.boss) Draw(renderer, sprites, "ui/BossFrame", {x, y - 20, cardW, cardH + 40});
            // Icons are stacked downwards in steps of 44, which is 40 for the icon and 4 between
            // two of them. Both columns keep 12 pixels from their edge of the card.
            for (size_t k = 0; k < card.leftIcons.size(); ++k)
                Draw(renderer, sprites, card.leftIcons[k],
                     {x + 12, y + 70 + static_cast<int>(k) * 44, 40, 40});
            for (size_t k = 0; k < card.rightIcons.size(); ++k)
                Draw(renderer, sprites, card.rightIcons[k],
                     {x + cardW - 52, y + 70 + static_cast<int>(k) * 44, 40, 40});
            if (!card.attack.empty()) {
                Draw(renderer, sprites, "ui/IconAttack", {x + 44, y + 18, 32, 32});
                Number(renderer, texts, card.attack, SDL_Color{255, 240, 200, 255},
                       x + cardW / 2 + 8, y + 36);
            }
            if (!card.health.empty()) {
                Draw(renderer, sprites, "ui/IconHealth", {x + 44, y + cardH - 56, 32, 32});
                Number(renderer, texts, card.health, SDL_Color{255, 240, 200, 255},
                       x + cardW / 2 + 8, y + cardH - 38);
            }
            // Last of all, so that the marker lies over everything else on the card.
            if (card.marked) Draw(renderer, sprites, "ui/RedCellMarker", {x, y, cardW, cardH});
        }
        // Top bar: currencies and turns; bottom: the book strip and a few buttons.
        Draw(renderer, sprites, "ui/Coin", {24, 40, 48, 48});
        Number(renderer, texts, "1250", SDL_Color{255, 214, 120, 255}, 130, 64);
        Draw(renderer, sprites, "ui/Jewel", {220, 40, 48, 48});
        Number(renderer, texts, "35", SDL_Color{255, 200, 230, 255}, 305, 64);
        Draw(renderer, sprites, "ui/EnchantStone", {380, 40, 48, 48});
        Number(renderer, texts, "7", SDL_Color{190, 230, 255, 255}, 460, 64);
        Draw(renderer, sprites, "ui/IconTurn", {540, 40, 48, 48});
        Number(renderer, texts, "16/20", SDL_Color{255, 90, 90, 255}, 650, 64);
        // The two strips run the full height and cover what is already there, such as the left
        // part of the coin. The settings button is drawn later and so lies over the right strip.
        Draw(renderer, sprites, "ui/Danger_0", {0, 0, 60, height});
        Draw(renderer, sprites, "ui/Danger_1", {width - 60, 0, 60, height});
        // Each book of 48 is centred in its circle of 96 by an offset of 24 in both directions.
        // The sprite names count from 1 while k counts from 0.
        for (int k = 0; k < 3; ++k) {
            Draw(renderer, sprites, "weapons/" + std::to_string(k + 1) + "_circle_0",
                 {60 + k * 120, 1130, 96, 96});
            Draw(renderer, sprites, "weapons/" + std::to_string(k + 1) + "_book",
                 {84 + k * 120, 1154, 48, 48});
        }
        Draw(renderer, sprites, "skills/Heal", {460, 1146, 64, 64});
        Draw(renderer, sprites, "skills/Blast", {540, 1146, 64, 64});
        Draw(renderer, sprites, "ui/ButtonSettings", {624, 1146, 64, 64});
        Draw(renderer, sprites, "ui/Button", {200, 110, 320, 90});
        Number(renderer, texts, "Stage 4", SDL_Color{255, 248, 230, 255}, 360, 153);
        SDL_RenderPresent(renderer);
        if (gray) ToGray(sheet);
        if (IMG_SavePNG(sheet, out.c_str()) != 0) {
            std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
            result = 1;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    return result;
}

}  // namespace

// Exits with 2 for a bad command line and 1 when anything could not be loaded, drawn or written. A
// picture that fails does not stop the run: the rest of the sheet and the mock-ups are still
// written, and the failure only shows in the exit code.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    std::shared_ptr<gv::ResourceLibrary> library;
    try {
        library = gv::ResourceLibrary::LoadDirectory(options.data);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "art_sheet: %s\n", error.what());
        return 1;
    }

    // Only JSON objects with a "pixels" entry count as pictures; other documents in the folder are
    // passed over. Dropping the 4 characters of "art/" turns a path into the name that the sprites
    // are asked for.
    std::vector<std::string> names;
    for (const std::string& path : library->PathsUnder("art/" + options.prefix)) {
        const gv::Json* document = library->Document(path);
        if (document && document->is_object() && document->contains("pixels"))
            names.push_back(path.substr(4));
    }
    if (names.empty()) {
        std::fprintf(stderr, "art_sheet: no pictures under %s/art/%s\n", options.data.c_str(),
                     options.prefix.c_str());
        return 1;
    }

    // One row of cells per run of pictures, a heading line whenever the folder changes.
    const int labelHeight = 28, headingHeight = 30, margin = 8;
    const int cellW = options.cell, cellH = options.cell + labelHeight;
    // A dry run of the layout, needed because the surface must have its final size before anything
    // is drawn. Its rules for a new heading and a new row have to match the drawing loop below, or
    // pictures would fall off the sheet. A full column count means that the next picture opens a
    // row.
    int rows = 0, headings = 0, column = options.columns;
    // No picture's folder is a line break, so the first picture always opens a heading, even one
    // without a folder, whose name would equal an empty start value.
    std::string folder = "\n";
    for (const std::string& name : names) {
        if (FolderOf(name) != folder) {
            folder = FolderOf(name);
            ++headings;
            column = options.columns;
        }
        if (column == options.columns) {
            ++rows;
            column = 0;
        }
        ++column;
    }
    // With the default cell of 112 and ten columns the width is 16 + 10 * 120 = 1216. One folder
    // with one row is 8 + 30 + 148 = 186 high.
    int width = margin * 2 + options.columns * (cellW + margin);
    int height = margin + headings * headingHeight + rows * (cellH + margin);

    // No SDL subsystem is asked for, since the software renderer paints into a surface and needs
    // no video driver. IMG_Init returns the formats it has ready, so 0 means that PNG is not among
    // them.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "art_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "art_sheet: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        gv::SpriteTextures sprites(renderer, library.get());
        gv::TextCache texts(renderer);
        SDL_SetRenderDrawColor(renderer, 24, 22, 30, 255);
        SDL_RenderClear(renderer);

        // Starts one row above the sheet, because opening a heading first steps past the previous
        // row. With the defaults y is -140, the step of 148 puts the first heading at 8, the line
        // after the label takes y to -110, and the new row brings it to 38, just below the
        // heading's 30 pixels.
        int y = margin - cellH - margin;
        column = options.columns;
        folder = "\n";
        for (const std::string& name : names) {
            if (FolderOf(name) != folder) {
                folder = FolderOf(name);
                y += (column == 0 ? 0 : cellH + margin);
                Label(renderer, texts, folder.empty() ? "(top)" : folder + "/", 20,
                      SDL_Color{255, 214, 120, 255}, margin, y + 2, width);
                // Takes back one row's step in advance, because the full column set next makes the
                // row check add it again.
                y += headingHeight - cellH - margin;
                column = options.columns;
            }
            if (column == options.columns) {
                y += cellH + margin;
                column = 0;
            }
            int x = margin + column * (cellW + margin);
            // Counted before the picture is tried, so one that fails leaves an empty checker cell
            // and the others stay where the dry run put them.
            ++column;

            SDL_Rect area{x, y, cellW, options.cell};
            Checker(renderer, area);
            SDL_Texture* texture = sprites.Get(name);
            if (!texture) {
                std::fprintf(stderr, "art_sheet: %s could not be made into a picture\n",
                             name.c_str());
                result = 1;
                continue;
            }
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            // Whole factors only, so that all pixels of a picture grow alike. In a cell of 112 a
            // 16 x 24 picture could grow 7 times across but 4 times down, so it is drawn at 64 x
            // 96 and centred. A picture larger than the cell keeps factor 1, and the inner max
            // prevents a division by zero.
            int scale =
                std::max(1, std::min(options.cell / std::max(w, 1), options.cell / std::max(h, 1)));
            SDL_Rect dst{x + (cellW - w * scale) / 2, y + (options.cell - h * scale) / 2, w * scale,
                         h * scale};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
            std::string label = name.substr(folder.empty() ? 0 : folder.size() + 1);
            Label(renderer, texts, label + "  " + std::to_string(w) + "x" + std::to_string(h), 11,
                  SDL_Color{220, 220, 230, 255}, x, y + options.cell + 2, cellW);
        }
        SDL_RenderPresent(renderer);
        if (options.gray) ToGray(sheet);
        if (IMG_SavePNG(sheet, options.out.c_str()) != 0) {
            std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", options.out.c_str(),
                         IMG_GetError());
            result = 1;
        } else {
            std::printf("art_sheet: %zu pictures into %s (%dx%d)\n", names.size(),
                        options.out.c_str(), width, height);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    // The mock-ups have surfaces and renderers of their own, so the sheet's are freed first, but
    // they still need SDL and the PNG support, which are shut down afterwards.
    if (!options.menu.empty() && WriteMenu(*library, options.menu, options.gray) != 0) result = 1;
    if (!options.board.empty() && WriteBoard(*library, options.board, options.gray) != 0)
        result = 1;
    IMG_Quit();
    SDL_Quit();
    return result;
}
