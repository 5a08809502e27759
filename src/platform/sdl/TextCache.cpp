#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace gv {
namespace {

const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool Readable(const char* path) {
    if (FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text drawing is off: ") + TTF_GetError());
        return;
    }
    for (const char* candidate : kFontCandidates) {
        if (Readable(candidate)) {
            fontPath = candidate;
            break;
        }
    }
    if (fontPath.empty()) Log::Error("Text drawing is off: the DejaVu font is not installed (fonts-dejavu-core)");
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int size) {
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) Log::Error(std::string("Could not open ") + fontPath + ": " + TTF_GetError());
    fonts[size] = font;
    return font;
}

SDL_Texture* TextCache::Get(const std::string& text, int size, SDL_Color color, int wrapWidth,
                            int& w, int& h) {
    if (text.empty() || !Ready()) return nullptr;
    size = std::clamp(size, 4, 256);
    Uint32 packed = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    Key key{size, packed, wrapWidth, text};
    Uint32 now = SDL_GetTicks();
    auto it = entries.find(key);
    if (it == entries.end()) {
        TTF_Font* font = Font(size);
        if (!font) return nullptr;
        SDL_Surface* surface = wrapWidth > 0
                                   ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), color);
        Entry entry;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
        }
        it = entries.emplace(key, entry).first;
    }
    it->second.lastUsed = now;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

void TextCache::Sweep(Uint32 now) {
    if (now - lastSweep < 1000) return;
    lastSweep = now;
    for (auto it = entries.begin(); it != entries.end();) {
        if (now - it->second.lastUsed > 3000) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gv
