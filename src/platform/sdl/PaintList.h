#pragma once
// PaintList: the drawings of one frame that go straight into the software renderer's surface
// (see SoftwareBlend). Drawn at once, or, while tracking damage, kept in order and drawn at the
// frame's end only where the picture changed since the last frame: each drawing's hash (what it
// shows, where, in what colour) goes into a DamageGrid, and the tiles whose list of drawings
// changed are cleared and drawn again, every drawing clipped to them. A drawing only SDL's own
// renderer makes (a turned picture, a line) is not clipped: where it is to be drawn again, all it
// may reach is damaged with it, and the damage drawn as one rectangle, so it is drawn once, whole,
// in its turn, over pixels drawn anew.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/ArtCoverage.h"
#include "platform/sdl/DamageGrid.h"
#include "platform/sdl/SoftwareBlend.h"

namespace gv {

class PaintList {
public:
    PaintList(SDL_Renderer* renderer, SoftwareBlend& blend) : renderer(renderer), blend(blend) {}

    // Starts a frame: kept to be drawn by Finish while tracking (the blend active), else drawn
    // at once.
    void Begin(bool track);
    bool Tracking() const { return tracking; }

    // As SDL_RenderClear in colour c (opaque).
    void Clear(SDL_Color c);
    // A fill blended in colour c, or, opaque, as SDL fills it unblended.
    void Fill(const SDL_FRect& rect, SDL_Color c);
    // The art copied into rect tinted (SoftwareBlend::Copy). `identity` names what the art shows
    // (the same pixels always have the same one): the art is not read until the frame is drawn,
    // and must live until then. `opaque`: every pixel of the art is fully opaque.
    void Copy(const SDL_Surface& art, const SDL_FRect& rect, SDL_Color tint, uint64_t identity, bool opaque = false);
    // A drawing SDL's renderer makes (its state set by the call itself), reaching no further than
    // rect turned any way about its middle; `hash` sums up everything its pixels depend on.
    void BySdl(const SDL_FRect& rect, uint64_t hash, std::function<void()> draw);

    // Draws what changed (while tracking); nothing to do otherwise.
    void Finish();
    // Draws what is kept at once, whole, and the rest of the frame as it comes: for a drawing
    // that may let go of pixels a kept one reads. The next frame is drawn whole too.
    void DrawNow();
    // Forgets what the target holds: the next frame is drawn whole.
    void Forget() { grid.Forget(); }
    // Of the last frame, how many target pixels were drawn anew (the whole target when drawn whole).
    int64_t PixelsDrawn() const { return pixelsDrawn; }

    // The identity of a named picture's art.
    static uint64_t IdentityOf(const std::string& name);
    // A rectangle and an angle (or other numbers), mixed into a drawing's hash.
    static uint64_t HashOf(uint64_t hash, const SDL_FRect& rect, float angle);
    // A colour, mixed into a drawing's hash.
    static uint64_t HashOf(uint64_t hash, SDL_Color color);

private:
    struct Paint {
        enum class Kind { Clear, Fill, Copy, Sdl };
        Kind kind;
        SDL_FRect rect;
        SDL_Color color;
        const SDL_Surface* art;
        SDL_Rect area;  // the target pixels it may change
        bool covers;    // paints every pixel of its area opaque
        std::function<void()> draw;
    };
    void Draw(const Paint& paint);

    SDL_Renderer* renderer;
    SoftwareBlend& blend;
    DamageGrid grid;
    bool tracking = false;
    std::vector<Paint> paints;
    int64_t pixelsDrawn = 0;
    // Of the arts copied over several tiles, where they show anything, by identity; let go of
    // once not drawn for a while.
    struct Kept {
        ArtCoverage coverage;
        uint64_t seen;
    };
    const ArtCoverage& CoverageOf(const SDL_Surface& art, uint64_t identity);
    std::unordered_map<uint64_t, Kept> coverages;
    uint64_t frames = 0;
};

}  // namespace gv
