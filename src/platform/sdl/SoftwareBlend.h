#pragma once
// SoftwareBlend: draws straight into the software renderer's target the drawings its own
// blitters are slowest at: pixel art scaled (nearest) or tinted by colour and alpha, and
// see-through fills. SDL takes its generic per-pixel blitter for those (about 6 ns a pixel for a
// tinted picture, 1.4 ms for a see-through fill over the screen); this does the same arithmetic
// (the same sampling, the same rounding), so every pixel comes out as SDL would have made it.
// Used only where the renderer is the software one drawing into a surface it can name, 1:1 or
// scaled by the window's logical size.
// With it no picture needs a copy at its drawn size: the art is sampled as it is drawn.

#include <SDL.h>

#include <vector>

namespace gv {

class SoftwareBlend {
public:
    // `given` is the surface a renderer made by SDL_CreateSoftwareRenderer draws into (SDL does
    // not say which); a window's software renderer draws into the window's surface.
    SoftwareBlend(SDL_Renderer* renderer, SDL_Surface* given) : renderer(renderer), given(given) {}

    // Looks once a frame whether drawing straight is possible: the software renderer, no render
    // target texture, no clipping, in the window surface's channel order (XRGB), drawing a w x h
    // picture either 1:1 into the whole target or, in a window of another size, scaled by the
    // logical size SDL letterboxes it with. Rectangles are given in the picture's pixels.
    void BeginFrame(int w, int h);
    bool Active() const { return target != nullptr; }

    // Draws from now on only into this rectangle of the target (its own pixels, not the
    // picture's), or everywhere again with nullptr. What is drawn inside it comes out exactly as
    // drawn without it: only the pixels outside are left alone.
    void SetClip(const SDL_Rect* clip);
    // As SDL_RenderClear in colour c (opaque): the whole target, the letterbox's bars included.
    void Clear(SDL_Color c);
    // As SDL_RenderFillRectF with SDL_BLENDMODE_BLEND in colour c (opaque, the same as
    // SDL_BLENDMODE_NONE).
    void Fill(const SDL_FRect& rect, SDL_Color c);
    // As SDL_RenderCopy of the art's texture (ARGB8888, nearest, blended) into rect with colour
    // and alpha modulation `tint`, sampled as SDL samples it (from the middle of each pixel,
    // over the whole rectangle however much of it is off the target). Untinted, it blends as
    // SDL's blit of an unscaled picture does, so a picture comes out as SDL drew it from a copy
    // made at its drawn size; SDL's scaling blitter rounds a half-transparent pixel differently
    // (by one level at most).
    void Copy(const SDL_Surface& art, const SDL_Rect& rect, SDL_Color tint);
    // The same into a rectangle of fractional pixels, cut to whole ones as SDL_RenderCopyF
    // cuts it (a text placed by its pivot).
    void Copy(const SDL_Surface& art, const SDL_FRect& rect, SDL_Color tint);

    // The rectangle of the target's pixels a copy into rect is sampled over (off the target or
    // not), and that of a fill: what decides every pixel they paint besides their art and colour.
    SDL_Rect CopyRect(const SDL_FRect& rect) const { return ToOutput(rect); }
    SDL_Rect FillRect(const SDL_FRect& rect) const;
    // The target's pixels they may change (empty where none).
    SDL_Rect CopyArea(const SDL_FRect& rect) const;
    SDL_Rect FillArea(const SDL_FRect& rect) const;
    // The art's columns and rows (first and last, inclusive) a copy sampled over `rect` (a
    // CopyRect) reads for the target's pixels in `part` (within rect), as Copy samples them.
    static void Sampled(const SDL_Rect& rect, int artW, int artH, const SDL_Rect& part, int& x0, int& y0, int& x1,
                        int& y1);
    // The surface drawn into (while Active) and where the picture lands on it.
    const SDL_Surface* Target() const { return target; }
    const SDL_Rect& Viewport() const { return viewport; }

private:
    // A rectangle of the picture in the target's pixels, rounded as SDL rounds a copy.
    SDL_Rect ToOutput(const SDL_FRect& r) const;
    // The viewport within the clip: where drawings land.
    SDL_Rect bounds{};
    SDL_Rect clip{};
    bool hasClip = false;
    SDL_Renderer* renderer;
    SDL_Surface* given;
    SDL_Surface* target = nullptr;
    SDL_Rect viewport{};  // where the picture lands on the target, in its pixels
    float scaleX = 1, scaleY = 1;
    // The art's pixels tinted and premultiplied, with 255 - alpha in the top byte; for each
    // column drawn, the art column it shows; and one row of the art as drawn.
    std::vector<Uint32> tinted;
    std::vector<int> columns;
    std::vector<Uint32> spread;
};

}  // namespace gv
