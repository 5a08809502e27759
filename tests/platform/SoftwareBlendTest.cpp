// Drawing straight into the software renderer's surface must give every pixel SDL's own
// blitters give: the same nearest sampling (enlarged, shrunk, reaching off the screen) and the
// same rounding of tints and blends. Each case draws the same art over the same background once
// through SDL and once straight, and compares the two surfaces.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SoftwareBlend.h"

namespace gv {
namespace {

constexpr int kW = 160, kH = 120;

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas() {
        // A background with every channel moving, so rounding shows wherever it differs.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Uint32 v = static_cast<Uint32>(x * 7 + y * 13);
                At(x, y) = ((v * 3) & 0xFF) << 16 | ((v * 5 + 40) & 0xFF) << 8 | ((255 - v) & 0xFF);
            }
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32& At(int x, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x]; }
};

// A 5 x 4 picture with opaque, see-through and transparent pixels (ARGB8888, as the art is kept).
SDL_Surface* Art() {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 pixels[] = {0xFFD0343C, 0x66D0343C, 0x00000000, 0xFFF6C443, 0xB0140F1A,
                             0x80FFFFFF, 0xFF3F7FD0, 0x01FF0000, 0xFE00FF00, 0x00FFFFFF,
                             0xFF000000, 0x7F92D6F2, 0xFFFFFFFF, 0x40E8782C, 0xC05EA444,
                             0x10FFFFFF, 0xFF46285F, 0xA0B4E05A, 0x00123456, 0xFFE06AA8};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch)[x] = pixels[y * 5 + x];
    return art;
}

int Differences(Canvas& a, Canvas& b) {
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF)) ++differ;
    return differ;
}

// A w x h target in the window's channel order, every pixel a different colour.
SDL_Surface* Patterned(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] =
                static_cast<Uint32>(x * 0x010203 + y * 0x030201) & 0xFFFFFF;
    return surface;
}

// A target's colour at a pixel, its spare byte left out.
Uint32 ColorAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
}

struct CopyCase {
    const char* what;
    SDL_Rect rect;
    SDL_Color tint;
};

TEST(SoftwareBlend, CopiesMatchSdlsBlitters) {
    const CopyCase cases[] = {
        {"tinted, at the art's size", {10, 10, 5, 4}, {255, 255, 255, 153}},
        {"tinted in colour", {10, 10, 5, 4}, {200, 80, 255, 255}},
        {"untinted, at the art's size", {10, 10, 5, 4}, {255, 255, 255, 255}},
        {"enlarged, untinted", {3, 7, 83, 61}, {255, 255, 255, 255}},
        {"shrunk, untinted, off the right", {157, 50, 4, 3}, {255, 255, 255, 255}},
        {"untinted, reaching off every side", {-37, -21, 240, 170}, {255, 255, 255, 255}},
        {"enlarged, tinted", {20, 5, 131, 97}, {77, 64, 115, 200}},
        {"shrunk, tinted", {30, 30, 3, 3}, {255, 0, 0, 100}},
        {"tinted, reaching off every side", {-37, -21, 240, 170}, {255, 255, 255, 153}},
        {"tinted, off the left and top", {-9, -7, 50, 44}, {90, 255, 180, 30}},
    };
    // A wider art, its pixels those of the small one in another order: enlarged, its rows are
    // spread eight drawn pixels at a time where the processor allows.
    const CopyCase wide[] = {
        {"wide, enlarged a little, untinted", {1, 2, 29, 40}, {255, 255, 255, 255}},
        {"wide, enlarged, untinted, reaching off the left", {-17, 9, 150, 30}, {255, 255, 255, 255}},
        {"wide, enlarged, tinted", {4, 60, 157, 50}, {200, 120, 90, 170}},
        {"wide, enlarged, tinted, reaching off the right", {41, 3, 199, 23}, {255, 255, 255, 99}},
    };
    SDL_Surface* small = Art();
    SDL_Surface* wider = SDL_CreateRGBSurfaceWithFormat(0, 23, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < wider->h; ++y)
        for (int x = 0; x < wider->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(wider->pixels) + y * wider->pitch)[x] =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(small->pixels) + ((x + y) % 4) * small->pitch)[(x * 3 + y) % 5];
    auto check = [](SDL_Surface* art, const CopyCase& c) {
        Canvas sdl, straight;
        // Tinted, SDL scales and tints the art as it draws it. Untinted, the game drew a copy
        // made at the drawn size (SDL's blit of an unscaled picture blends in its own way).
        const bool tinted = (c.tint.r & c.tint.g & c.tint.b & c.tint.a) != 255;
        SDL_Surface* sized = nullptr;
        if (!tinted) {
            sized = SDL_CreateRGBSurfaceWithFormat(0, c.rect.w, c.rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(art, nullptr, sized, nullptr);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, sized ? sized : art);
        if (sized) SDL_FreeSurface(sized);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_RenderCopy(sdl.renderer, texture, nullptr, &c.rect);
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(texture);

        SoftwareBlend blend(straight.renderer, straight.surface);
        blend.BeginFrame(kW, kH);
        ASSERT_TRUE(blend.Active()) << c.what;
        blend.Copy(*art, c.rect, c.tint);
        EXPECT_EQ(Differences(sdl, straight), 0) << c.what;
    };
    for (const CopyCase& c : cases) check(small, c);
    for (const CopyCase& c : wide) check(wider, c);
    SDL_FreeSurface(small);
    SDL_FreeSurface(wider);
}

TEST(SoftwareBlend, FillsMatchSdlsBlend) {
    const struct {
        SDL_FRect rect;
        SDL_Color color;
    } cases[] = {
        {{0, 0, kW, kH}, {20, 15, 26, 176}},
        {{-30.5f, 10.7f, 81.2f, 0.4f}, {0, 0, 0, 153}},
        {{12.9f, -4, 301, 77.5f}, {255, 255, 255, 1}},
        {{7, 7, 3, 3}, {208, 52, 60, 254}},
        // Opaque: as SDL fills unblended (a backdrop, the background).
        {{-3.2f, 20.6f, 99.9f, 41.3f}, {208, 52, 60, 255}},
        {{0, 0, kW, kH}, {18, 15, 26, 255}},
    };
    for (const auto& c : cases) {
        Canvas sdl, straight;
        SDL_SetRenderDrawBlendMode(sdl.renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(sdl.renderer, &c.rect);
        SDL_RenderFlush(sdl.renderer);

        SoftwareBlend blend(straight.renderer, straight.surface);
        blend.BeginFrame(kW, kH);
        blend.Fill(c.rect, c.color);
        EXPECT_EQ(Differences(sdl, straight), 0) << "alpha " << int(c.color.a);
    }
}

// In a window of another size SDL scales every drawing by the logical size into its letterboxed
// viewport; drawn straight, tinted pictures and see-through fills land on the same pixels with
// the same values, and nothing lands on the bars.
TEST(SoftwareBlend, ScaledByTheLogicalSizeMatchesSdl) {
    const struct {
        int w, h;
    } outputs[] = {{120, 90}, {200, 120}, {160, 200}, {97, 300}};
    const CopyCase copies[] = {
        {"tinted", {10, 10, 5, 4}, {255, 255, 255, 153}},
        {"enlarged, tinted", {20, 5, 131, 97}, {77, 64, 115, 200}},
        {"shrunk, tinted in colour", {30, 30, 3, 3}, {255, 0, 0, 100}},
    };
    const SDL_FRect fills[] = {{0, 0, kW, kH}, {-30.5f, 10.7f, 81.2f, 0.4f}, {12.9f, -4, 301, 77.5f}};
    SDL_Surface* art = Art();
    for (const auto& out : outputs) {
        auto draw = [&](bool straight, auto&& each) {
            SDL_Surface* surface = Patterned(out.w, out.h);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            SDL_RenderSetLogicalSize(renderer, kW, kH);
            SoftwareBlend blend(renderer, surface);
            blend.BeginFrame(kW, kH);
            EXPECT_TRUE(blend.Active()) << out.w << "x" << out.h;
            each(renderer, straight ? &blend : nullptr);
            SDL_RenderFlush(renderer);
            SDL_DestroyRenderer(renderer);
            return surface;
        };
        auto compare = [&](SDL_Surface* a, SDL_Surface* b, const std::string& what) {
            int differ = 0;
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    if (ColorAt(a, x, y) != ColorAt(b, x, y)) ++differ;
            EXPECT_EQ(differ, 0) << what << " in " << out.w << "x" << out.h;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        };
        for (const CopyCase& c : copies) {
            auto each = [&](SDL_Renderer* renderer, SoftwareBlend* blend) {
                if (blend) return blend->Copy(*art, c.rect, c.tint);
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, art);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
                SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(texture, c.tint.a);
                SDL_RenderCopy(renderer, texture, nullptr, &c.rect);
                SDL_RenderFlush(renderer);
                SDL_DestroyTexture(texture);
            };
            compare(draw(false, each), draw(true, each), c.what);
        }
        for (const SDL_FRect& f : fills) {
            const SDL_Color color{20, 15, 26, 176};
            auto each = [&](SDL_Renderer* renderer, SoftwareBlend* blend) {
                if (blend) return blend->Fill(f, color);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(renderer, &f);
            };
            compare(draw(false, each), draw(true, each), "a fill");
        }
    }
    SDL_FreeSurface(art);
}

// Drawn clipped (a damaged part of the screen drawn again), every pixel inside the clip comes
// out as drawn without it, sampled over the whole rectangle, and none outside it changes: at 1:1
// and letterboxed, for pictures enlarged, shrunk and tinted, fills and the clear.
TEST(SoftwareBlend, ClippedDrawsExactlyThePixelsInsideTheClip) {
    const SDL_Rect clips[] = {{0, 0, 32, 32}, {37, 13, 41, 29}, {-10, 50, 64, 200}, {150, 110, 40, 40}};
    const CopyCase copies[] = {
        {"enlarged, untinted", {3, 7, 83, 61}, {255, 255, 255, 255}},
        {"enlarged, tinted", {20, 5, 131, 97}, {77, 64, 115, 200}},
        {"untinted, reaching off every side", {-37, -21, 240, 170}, {255, 255, 255, 255}},
        {"tinted, at the art's size", {40, 20, 5, 4}, {255, 255, 255, 153}},
    };
    SDL_Surface* art = Art();
    for (const auto out : {SDL_Point{kW, kH}, SDL_Point{97, 300}}) {
        auto draw = [&](const SDL_Rect* clip, auto&& each) {
            SDL_Surface* surface = Patterned(out.x, out.y);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            SDL_RenderSetLogicalSize(renderer, kW, kH);
            SoftwareBlend blend(renderer, surface);
            blend.BeginFrame(kW, kH);
            EXPECT_TRUE(blend.Active());
            blend.SetClip(clip);
            each(blend);
            SDL_DestroyRenderer(renderer);
            return surface;
        };
        auto check = [&](auto&& each, const std::string& what) {
            SDL_Surface* before = draw(nullptr, [](SoftwareBlend&) {});
            SDL_Surface* whole = draw(nullptr, each);
            for (const SDL_Rect& clip : clips) {
                SDL_Surface* part = draw(&clip, each);
                int wrong = 0;
                for (int y = 0; y < out.y; ++y)
                    for (int x = 0; x < out.x; ++x) {
                        const SDL_Point p{x, y};
                        if (ColorAt(part, x, y) != ColorAt(SDL_PointInRect(&p, &clip) ? whole : before, x, y))
                            ++wrong;
                    }
                EXPECT_EQ(wrong, 0) << what << " clipped to " << clip.x << ", " << clip.y << ", " << clip.w << " x "
                                    << clip.h << " in " << out.x << "x" << out.y;
                SDL_FreeSurface(part);
            }
            SDL_FreeSurface(before);
            SDL_FreeSurface(whole);
        };
        for (const CopyCase& c : copies) check([&](SoftwareBlend& b) { b.Copy(*art, c.rect, c.tint); }, c.what);
        check([](SoftwareBlend& b) { b.Fill({-30.5f, 10.7f, 81.2f, 40.4f}, {20, 15, 26, 176}); }, "a see-through fill");
        check([](SoftwareBlend& b) { b.Fill({12.9f, -4, 301, 77.5f}, {208, 52, 60, 255}); }, "an opaque fill");
        check([](SoftwareBlend& b) { b.Clear({0, 0, 0, 255}); }, "the clear");
    }
    SDL_FreeSurface(art);
}

// Anything but 1:1 drawing into a surface in the window's channel order is left to SDL.
TEST(SoftwareBlend, StandsAsideUnlessDrawingOneToOne) {
    Canvas canvas;
    SoftwareBlend blend(canvas.renderer, canvas.surface);
    blend.BeginFrame(kW, kH);
    EXPECT_TRUE(blend.Active());
    SDL_RenderSetScale(canvas.renderer, 0.5f, 0.5f);
    blend.BeginFrame(kW, kH);
    EXPECT_FALSE(blend.Active()) << "scaled by hand, not by a logical size";
    SDL_RenderSetScale(canvas.renderer, 1, 1);
    blend.BeginFrame(kW * 2, kH);
    EXPECT_FALSE(blend.Active()) << "another size than the target's";
    SoftwareBlend unknown(canvas.renderer, nullptr);
    unknown.BeginFrame(kW, kH);
    EXPECT_FALSE(unknown.Active()) << "an off-screen renderer whose surface was not given";

    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(rgba);
    SoftwareBlend otherOrder(other, rgba);
    otherOrder.BeginFrame(kW, kH);
    EXPECT_FALSE(otherOrder.Active()) << "another channel order";
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace gv
