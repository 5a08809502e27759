#pragma once
// TextCache: whole strings rendered once with SDL2_ttf and kept, keyed by size, colour, wrap
// width and text: as their ARGB pixels where they are drawn straight into the software
// renderer's surface, as textures where the renderer draws them. Screens redraw their texts
// every frame, so without it every frame would render every string again. It also fits a text to its box: broken into lines at word
// gaps and set smaller, down to a floor, until it fits. Entries unused for a second and a half are
// dropped, and sooner, the longest unused first, while those not drawn in the last frame hold more
// than a budget of pixels: a label that scales or refits passes through a size a frame, and a
// second and a half of such steps had held 4-5 MB of pictures never drawn again.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gv {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool Ready() const { return fontPath.size() > 0; }
    // The texture of the text (nullptr for an empty text or when no font could be loaded); its
    // size is written to w and h. With outline > 0 the glyphs get a rim of that many pixels in
    // outlineColor, and the texture grows by the rim on every side. Wrapped lines line up by
    // align (TTF_WRAPPED_ALIGN_LEFT, _CENTER or _RIGHT).
    SDL_Texture* Get(const std::string& text, int size, SDL_Color color, int wrapWidth, int& w, int& h,
                     int outline = 0, SDL_Color outlineColor = {0, 0, 0, 255},
                     int align = TTF_WRAPPED_ALIGN_LEFT);
    // The same text as its ARGB8888 pixels (not premultiplied), for drawing it straight. A text
    // kept only as a texture is set again (a label that stops turning); one kept as pixels makes
    // its texture from them.
    const SDL_Surface* Pixels(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline = 0,
                              SDL_Color outlineColor = {0, 0, 0, 255}, int align = TTF_WRAPPED_ALIGN_LEFT);
    // Whether the text is kept set (as pixels or a texture), so asking for it sets nothing.
    bool Has(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline = 0,
             SDL_Color outlineColor = {0, 0, 0, 255}, int align = TTF_WRAPPED_ALIGN_LEFT) const;
    // A text set to fit a box: its size and its lines (joined by line breaks), and the size of
    // the block they make, rim included.
    struct Fitted {
        int size = 0;
        std::string lines;
        int w = 0, h = 0;
    };
    // The largest size from size down to minSize at which the text fits boxW x boxH, broken at
    // word gaps (and at its own line breaks) when wrap is set; minSize when none does. A word
    // is never broken.
    Fitted Fit(const std::string& text, int size, int minSize, int boxW, int boxH, int outline, bool wrap);
    // Ends a frame at the given time (milliseconds, the renderer's clock): drops entries not used
    // for a second and a half of it, and the longest unused of those not used in this frame
    // while they hold more than kIdleBytes. Entries made or used until the next call carry this
    // time.
    void Sweep(Uint32 now);
    // The pixel bytes kept for texts not drawn in the last frame, at most (past a Sweep).
    static constexpr size_t kIdleBytes = 1 << 18;
    // The pixel bytes of every text kept.
    size_t KeptBytes() const { return keptBytes; }
    // How many times a text was set into pixels.
    size_t Rasterised() const { return rasterised; }

private:
    struct Entry {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        Uint32 lastUsed = 0;
        uint64_t usedFrame = 0;  // the count of Sweeps when last used
        bool failed = false;     // could not be set or made into a texture: not tried again
        size_t Bytes() const {
            return static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * ((pixels ? 1 : 0) + (texture ? 1 : 0));
        }
    };
    using Key = std::tuple<int, Uint32, int, int, Uint32, int, std::string>;
    using FitKey = std::tuple<int, int, int, int, int, bool, std::string>;
    struct FitEntry {
        Fitted fitted;
        Uint32 lastUsed = 0;
    };
    // A face of the font at a size and rim. Setting a face to another size or rim empties its
    // glyph cache, and making a glyph costs five to ten times drawing it from the cache (a rim
    // the most), so texts are set with a few faces kept at their sizes, the least recently used
    // set to a new one, and fits are measured with a face of their own: a panel of three rimmed
    // descriptions after its rimmed titles then makes each letter once, not for every text.
    TTF_Font* Font(int size, int outline);
    TTF_Font* MeasureFont(int size);
    // The width of a line at a size, measured once while it is in use: a fit breaks a text at
    // every size it tries, measuring each line as it grows, and a box that moves (a card
    // dealt) fits it again; measuring shapes the line and loads its glyphs each time.
    int LineWidth(int size, const std::string& line);
    // Greedy breaking at spaces: as many words on a line as fit maxWidth; a word wider than
    // that stands alone on its line. The text's own line breaks are kept.
    std::vector<std::string> BreakLines(int size, const std::string& text, int maxWidth, bool wrap);
    struct Metrics {
        int lineSkip = 0, height = 0;
    };
    // The font's line skip and height at a size (nullptr when no face opens).
    const Metrics* MetricsAt(int size);
    // A face of the font, opened once and then only set anew; nullptr when it cannot be opened.
    TTF_Font* Open(int size);
    SDL_Surface* Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth,
                        int align);
    // The text set into pixels, with its rim (nullptr when it cannot be).
    SDL_Surface* Set(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                     SDL_Color outlineColor, int align);
    // The key of a text set so (its rim colour counts only with a rim).
    static Key KeyOf(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                     SDL_Color outlineColor, int align);
    // The entry of the text, made (without pixels or texture yet) when new, marked used now.
    Entry& Find(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                SDL_Color outlineColor, int align);
    // Changes an entry's kept pixels or texture, keeping the byte counts right.
    void Keep(Entry& entry, SDL_Surface* pixels, SDL_Texture* texture);
    void Free(Entry& entry);
    // Drops the entries unused in the frame now ending, the longest unused first, until those
    // left hold at most kIdleBytes.
    void DropIdle();

    SDL_Renderer* renderer;
    std::string fontPath;
    std::vector<unsigned char> fontData;  // the font file, read once
    // The size the measuring face is first opened at, before the first frame.
    static constexpr int kFirstSize = 30;
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0, outline = 0;
        uint64_t used = 0;
    };
    static constexpr size_t kFaces = 6;
    std::vector<Face> faces;  // for setting texts, up to kFaces
    Face measure;
    uint64_t faceUses = 0;
    bool faceFailed = false;
    std::map<Key, Entry> entries;
    std::map<FitKey, FitEntry> fits;
    using WidthKey = std::pair<int, std::string>;
    struct Width {
        int w = 0;
        Uint32 lastUsed = 0;
    };
    std::map<WidthKey, Width> widths;
    std::map<int, Metrics> metrics;
    Uint32 lastSweep = 0;
    Uint32 clock = 0;
    size_t rasterised = 0;
    uint64_t frame = 0;  // Sweeps so far
    size_t keptBytes = 0;
    size_t frameBytes = 0;  // of the entries used since the last Sweep
};

}  // namespace gv
