#pragma once
// SdlRenderer: draws the World's object tree with an SDL renderer at the logical size of the
// game (720 x 1280): pictures from the pixel art with colour, alpha, scale and rotation, texts
// through the text cache (with their outline), in the order the screen layout gives. It draws
// into whatever the SDL renderer targets, a window or an off-screen surface. Drawing straight
// into the software renderer's surface, it draws again only the parts of the picture that
// change from one frame to the next (PaintList), unless told to draw every frame whole.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ports.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/sdl/PaintList.h"
#include "platform/sdl/SoftwareBlend.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"

namespace gv {

class ResourceLibrary;
struct DrawItem;

class SdlRenderer : public IRenderer {
public:
    static constexpr int kLogicalWidth = 720;
    static constexpr int kLogicalHeight = 1280;
    // The smallest size a text is shrunk to so that it fits its box (logical pixels): smaller
    // is hard to read on a phone. A text authored smaller keeps its size.
    static constexpr int kMinTextSize = 22;

    // `target`: the surface a renderer made by SDL_CreateSoftwareRenderer draws into, so that
    // the slow kinds of drawing can go straight into it (a window's is found by itself).
    SdlRenderer(SDL_Renderer* renderer, const ResourceLibrary* library, SDL_Surface* target = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    void Render(World& world) override;
    // The layout of the last frame drawn: what the pointer touches.
    const ScreenLayout& Layout() const { return layout; }
    // The player's text size for texts on canvases.
    void SetTextScale(float scale) { textScale = scale; }
    float TextScale() const { return textScale; }
    // The control the keyboard works on gets a ring (0: none).
    void SetFocus(uint64_t objectId) { focusId = objectId; }
    // When the frame began (SDL's performance counter): a frame under a cover sets the texts
    // beneath it while the frame is short of kPresetUntilMs.
    void SetFrameStart(Uint64 counter) { frameStart = counter; }
    // How long into a frame texts under a cover may still be set (tests under a loaded machine
    // give it room; the game keeps kPresetUntilMs).
    void SetPresetBudget(double ms) { presetUntilMs = ms; }
    uint64_t Focus() const { return focusId; }
    // Whether only what changed is drawn again (on by default; off, every frame is drawn whole).
    void SetDamageTracking(bool on) { tracking = on; }
    // Of the last frame, how many pixels of the target were drawn anew.
    int64_t PixelsDrawn() const { return paints.PixelsDrawn(); }

    // How many times a text has been set into pixels (what a label's animation costs).
    size_t TextsSet() const { return texts.Rasterised(); }

    // Draws one frame of the World into a 720 x 1280 surface and writes it as PNG; false (with
    // the reason logged) when that fails. For looking at screens without a window.
    static bool RenderToPng(World& world, const std::string& path);

private:
    void Draw(DrawItem& item);
    // Whether the item paints every pixel of its rectangle fully opaque.
    bool PaintsOpaque(const DrawItem& item);
    // Marks the items that a later opaque picture hides entirely (a stack of book pages).
    void FindHidden(size_t first);
    void DrawPicture(const DrawItem& item);
    // Sets a label and records, on the item, the size it was set at and where its letters went.
    void DrawLabel(DrawItem& item);
    void DrawFocusRing();
    // The size a label is set at: as it stands while it keeps still or stands at its own scale;
    // while its scale moves below its own size, its own size drawn shrunk (stretch, shrunk set),
    // and above it the next step up of a coarse ladder drawn scaled, so an animation sets one or a
    // few sizes once instead of a new one every frame.
    int LabelSize(const DrawItem& item, float exact, float& stretch, bool& shrunk);
    // The text cache's fit of a label's text to its box, without fitting it again while only
    // the box's height moves and the answer is sure to stay the same.
    TextCache::Fitted FitLabel(const DrawItem& item, const std::string& text, int size, int minSize, int boxW,
                               int boxH, int rim, bool words);

    SDL_Renderer* renderer;
    SpriteTextures sprites;
    SoftwareBlend blend;
    PaintList paints;
    bool tracking = true;
    // A window resized since the last frame: its surface is made anew, whatever it looks like.
    static int WindowChanged(void* self, SDL_Event* event);
    std::atomic<bool> resized{false};
    TextCache texts;
    ScreenLayout layout;
    float textScale = 1;
    uint64_t focusId = 0;
    Uint32 now = 0;  // milliseconds of the frame being drawn, by the frames drawn before it
    Uint64 framesDrawn = 0;
    struct LabelScale {
        float scale = 1;
        Uint32 seen = 0;
    };
    std::unordered_map<uint64_t, LabelScale> labelScales;  // by object, last frame's scale
    struct LastFit {
        std::string text;
        int size = 0, minSize = 0, boxW = 0, boxH = 0, rim = 0;
        bool words = false;
        TextCache::Fitted fit;
        Uint32 seen = 0;
    };
    std::unordered_map<uint64_t, LastFit> lastFits;  // by object, the last fit of its text
    std::vector<bool> hidden;  // per layout item, this frame
    // Letters of texts set this frame for labels zooming in from under half their size.
    size_t zoomLettersSet = 0;
    // Past this many, such a label not yet set waits for a later frame: a panel of three long
    // descriptions opening sets them over two or three frames instead of all in its first.
    static constexpr size_t kZoomLettersAFrame = 120;
    // Sets the texts of the labels under a cover as they would be drawn, while the frame is
    // short of kPresetUntilMs: a scene opening from black then draws its first frame with them
    // set. Nothing a label keeps between frames changes.
    void PresetCovered(size_t cover);
    Uint64 frameStart = 0;
    bool presetOnly = false;  // DrawLabel sets the text and draws nothing
    // The menu's covered frames spend 1.5 ms or more loading its scene: with less room than
    // this they set nothing, and its first visible frame set all its texts (3-5 ms).
    static constexpr double kPresetUntilMs = 2.0;
    double presetUntilMs = kPresetUntilMs;
};

}  // namespace gv
