// art_sheet: draws every picture of the game's pixel art, scaled up and named, into one PNG so
// that an author can look at the whole set the way the front end turns it into textures.
//
//   art_sheet [--data DIR] [--out FILE] [--prefix cards/] [--cell PIXELS] [--columns N]
//
// Pictures are grouped by folder and drawn over a checker board so transparency shows. Runs
// without a window (software renderer onto a surface).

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

struct Options {
    std::string data = GV_SOURCE_DATA_DIR;
    std::string out = "art_sheet.png";
    std::string prefix;
    int cell = 112;
    int columns = 10;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "art_sheet: %s needs a value\n", arg.c_str());
            return false;
        }
        std::string value = argv[++i];
        try {
            if (arg == "--data") options.data = value;
            else if (arg == "--out") options.out = value;
            else if (arg == "--prefix") options.prefix = value;
            else if (arg == "--cell") options.cell = std::max(16, std::stoi(value));
            else if (arg == "--columns") options.columns = std::max(1, std::stoi(value));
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

void Checker(SDL_Renderer* renderer, const SDL_Rect& area) {
    const int square = 8;
    for (int y = area.y; y < area.y + area.h; y += square) {
        for (int x = area.x; x < area.x + area.w; x += square) {
            bool dark = ((x - area.x) / square + (y - area.y) / square) % 2 == 0;
            SDL_SetRenderDrawColor(renderer, dark ? 52 : 64, dark ? 50 : 62, dark ? 60 : 72, 255);
            SDL_Rect r{x, y, std::min(square, area.x + area.w - x), std::min(square, area.y + area.h - y)};
            SDL_RenderFillRect(renderer, &r);
        }
    }
}

void Label(SDL_Renderer* renderer, gv::TextCache& texts, const std::string& text, int size,
           SDL_Color color, int x, int y, int maxWidth) {
    int w = 0, h = 0;
    SDL_Texture* texture = texts.Get(text, size, color, maxWidth, w, h);
    if (!texture) return;
    SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

std::string FolderOf(const std::string& name) {
    size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

}  // namespace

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
    int rows = 0, headings = 0, column = options.columns;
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
    int width = margin * 2 + options.columns * (cellW + margin);
    int height = margin + headings * headingHeight + rows * (cellH + margin);

    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "art_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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

        int y = margin - cellH - margin;
        column = options.columns;
        folder = "\n";
        for (const std::string& name : names) {
            if (FolderOf(name) != folder) {
                folder = FolderOf(name);
                y += (column == 0 ? 0 : cellH + margin);
                Label(renderer, texts, folder.empty() ? "(top)" : folder + "/", 20,
                      SDL_Color{255, 214, 120, 255}, margin, y + 2, width);
                y += headingHeight - cellH - margin;
                column = options.columns;
            }
            if (column == options.columns) {
                y += cellH + margin;
                column = 0;
            }
            int x = margin + column * (cellW + margin);
            ++column;

            SDL_Rect area{x, y, cellW, options.cell};
            Checker(renderer, area);
            SDL_Texture* texture = sprites.Get(name);
            if (!texture) {
                std::fprintf(stderr, "art_sheet: %s could not be made into a picture\n", name.c_str());
                result = 1;
                continue;
            }
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            int scale = std::max(1, std::min(options.cell / std::max(w, 1), options.cell / std::max(h, 1)));
            SDL_Rect dst{x + (cellW - w * scale) / 2, y + (options.cell - h * scale) / 2, w * scale, h * scale};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
            std::string label = name.substr(folder.empty() ? 0 : folder.size() + 1);
            Label(renderer, texts, label + "  " + std::to_string(w) + "x" + std::to_string(h), 11,
                  SDL_Color{220, 220, 230, 255}, x, y + options.cell + 2, cellW);
        }
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(sheet, options.out.c_str()) != 0) {
            std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", options.out.c_str(), IMG_GetError());
            result = 1;
        } else {
            std::printf("art_sheet: %zu pictures into %s (%dx%d)\n", names.size(), options.out.c_str(),
                        width, height);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return result;
}
