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
    if (face) TTF_CloseFont(face);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int size, int outline) {
    if (!face && !faceFailed) {
        face = TTF_OpenFont(fontPath.c_str(), size);
        faceFailed = !face;
        if (!face) Log::Error(std::string("Could not open ") + fontPath + ": " + TTF_GetError());
        faceSize = size;
    }
    if (!face) return nullptr;
    if (faceSize != size) {
        if (TTF_SetFontSize(face, size) != 0) return nullptr;
        faceSize = size;
    }
    if (faceOutline != outline) {
        TTF_SetFontOutline(face, outline);
        faceOutline = outline;
    }
    return face;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth,
                               int align) {
    TTF_SetFontWrappedAlign(font, align);
    return wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapWidth))
                         : TTF_RenderUTF8_Blended(font, text.c_str(), color);
}

namespace {
Uint32 Pack(SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; }
}  // namespace

SDL_Texture* TextCache::Get(const std::string& text, int size, SDL_Color color, int wrapWidth,
                            int& w, int& h, int outline, SDL_Color outlineColor, int align) {
    if (text.empty() || !Ready()) return nullptr;
    size = std::clamp(size, 4, 256);
    outline = std::clamp(outline, 0, 16);
    Key key{size, Pack(color), wrapWidth, outline, outline > 0 ? Pack(outlineColor) : 0, align, text};
    Uint32 now = SDL_GetTicks();
    auto it = entries.find(key);
    if (it == entries.end()) {
        TTF_Font* font = Font(size, 0);
        if (!font) return nullptr;
        SDL_Surface* surface = Render(font, text, color, wrapWidth, align);
        ++rasterised;
        if (surface && outline > 0) {
            // The rim is the same text set with an outline on the face; the fill goes on top.
            TTF_Font* rimFont = Font(size, outline);
            SDL_Surface* rim = rimFont ? Render(rimFont, text, outlineColor, wrapWidth, align) : nullptr;
            if (rim) {
                SDL_Rect at{outline, outline, surface->w, surface->h};
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(surface, nullptr, rim, &at);
                SDL_FreeSurface(surface);
                surface = rim;
            }
        }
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
