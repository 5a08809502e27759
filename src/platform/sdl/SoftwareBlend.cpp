#include "platform/sdl/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gv {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255 (SDL divides by 255 in its blends).
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// A premultiplied pixel p (255 - alpha in the top byte) over an XRGB pixel: d * (255 - a) / 255
// + p per channel, as SDL blends. The spare byte comes out 0, as SDL writes it.
inline Uint32 Over(Uint32 p, Uint32 d) {
    Uint32 inv = p >> 24;
    Uint32 r = ((p >> 16) & 0xFF) + Div255(inv * ((d >> 16) & 0xFF));
    Uint32 g = ((p >> 8) & 0xFF) + Div255(inv * ((d >> 8) & 0xFF));
    Uint32 b = (p & 0xFF) + Div255(inv * (d & 0xFF));
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane: the same sums as Over.
inline __m128i Over4(__m128i p, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i plo = _mm_unpacklo_epi8(p, zero), phi = _mm_unpackhi_epi8(p, zero);
    // Each pixel's 255 - alpha in all four of its lanes.
    __m128i ilo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(plo, 0xFF), 0xFF);
    __m128i ihi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(phi, 0xFF), 0xFF);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ilo);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ihi);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    return _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(lo, hi), rgb), _mm_and_si128(p, rgb));
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define GV_BLEND_AVX2 1
#include <immintrin.h>
// Eight pixels at a time where the processor has AVX2: the same lanes as Over4 and Plain4 side
// by side (the unpacking and packing stay within each half), so the same pixels come out.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i p, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    __m256i plo = _mm256_unpacklo_epi8(p, zero), phi = _mm256_unpackhi_epi8(p, zero);
    __m256i ilo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(plo, 0xFF), 0xFF);
    __m256i ihi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(phi, 0xFF), 0xFF);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ilo);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ihi);
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srli_epi16(hi, 8)), 8);
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    return _mm256_add_epi8(_mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb), _mm256_and_si256(p, rgb));
}

__attribute__((target("avx2"))) inline __m256i Plain8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xFF);
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(slo, alo), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(ff, alo)), 8));
    __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(shi, ahi), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(ff, ahi)), 8));
    __m256i mixed = _mm256_packus_epi16(lo, hi);
    __m256i alpha = _mm256_srli_epi32(s, 24);
    __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(0xFF)), none = _mm256_cmpeq_epi32(alpha, zero);
    mixed = _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, mixed));
    return _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, mixed));
}

// Each row function's first whole eights of pixels; the rest is left to the four-at-a-time path.
__attribute__((target("avx2"))) int FillRow8(Uint32* row, int n, Uint32 p) {
    const __m256i all = _mm256_set1_epi32(static_cast<int>(p));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(row + i);
        _mm256_storeu_si256(at, Over8(all, _mm256_loadu_si256(at)));
    }
    return i;
}

__attribute__((target("avx2"))) int CopyRow8(Uint32* row, int n, const Uint32* source) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(row + i);
        _mm256_storeu_si256(
            at, Over8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)), _mm256_loadu_si256(at)));
    }
    return i;
}

__attribute__((target("avx2"))) int PlainRow8(Uint32* row, int n, const Uint32* source) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        __m256i* at = reinterpret_cast<__m256i*>(row + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1)
            _mm256_storeu_si256(at, s);
        else
            _mm256_storeu_si256(at, Plain8(s, _mm256_loadu_si256(at)));
    }
    return i;
}

// An enlarged art's row as drawn, eight pixels at a time: enlarged, eight drawn pixels sample at
// most eight neighbouring art pixels, picked out of one load. Stops short of the row's end.
__attribute__((target("avx2"))) int SpreadRow8(Uint32* out, int n, const Uint32* source, int sourceW,
                                               const int* columns) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const int base = columns[i];
        if (base + 8 > sourceW) break;
        __m256i pick = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                                        _mm256_set1_epi32(base));
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(pixels, pick));
    }
    return i;
}

__attribute__((target("avx2"))) int SolidRow8(Uint32* row, int n, Uint32 p) {
    const __m256i all = _mm256_set1_epi32(static_cast<int>(p));
    int i = 0;
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), all);
    return i;
}

bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

// A row painted one opaque colour, a vector at a time (the compiler stores it a pixel at a time).
void SolidRow(Uint32* row, int n, Uint32 p) {
    int i = 0;
#if defined(GV_BLEND_AVX2)
    if (HasAvx2()) i = SolidRow8(row, n, p);
#endif
#if defined(__SSE2__)
    const __m128i all = _mm_set1_epi32(static_cast<int>(p));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), all);
#endif
    for (; i < n; ++i) row[i] = p;
}

void FillRow(Uint32* row, int n, Uint32 p) {
    int i = 0;
#if defined(GV_BLEND_AVX2)
    if (HasAvx2()) i = FillRow8(row, n, p);
#endif
#if defined(__SSE2__)
    const __m128i all = _mm_set1_epi32(static_cast<int>(p));
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(at, Over4(all, _mm_loadu_si128(at)));
    }
#endif
    for (; i < n; ++i) row[i] = Over(p, row[i]);
}

// A transparent pixel (255 - alpha = 255) leaves the colour as it was and an opaque one puts
// its own: both fall out of the same sum.
void CopyRow(Uint32* row, int n, const Uint32* source) {
    int i = 0;
#if defined(GV_BLEND_AVX2)
    if (HasAvx2()) i = CopyRow8(row, n, source);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(at, Over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), _mm_loadu_si128(at)));
    }
#endif
    for (; i < n; ++i) row[i] = Over(source[i], row[i]);
}

// An untinted ARGB pixel over an XRGB pixel as SDL's blit of an unscaled, unmodulated picture
// blends it (the blit nearly every picture takes): s * a / 256 + d * (255 - a) / 256, rounded
// down each, the pixel itself where opaque and nothing where transparent.
inline Uint32 Plain(Uint32 s, Uint32 d) {
    Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 0xFF) return s;
    Uint32 ia = 255 - a;
    Uint32 r = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * ia) >> 8);
    Uint32 g = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * ia) >> 8);
    Uint32 b = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * ia) >> 8);
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
inline __m128i Plain4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xFF);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(slo, alo), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(ff, alo)), 8));
    __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(shi, ahi), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(ff, ahi)), 8));
    __m128i mixed = _mm_packus_epi16(lo, hi);
    __m128i alpha = _mm_srli_epi32(s, 24);
    __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF)), none = _mm_cmpeq_epi32(alpha, zero);
    mixed = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
    return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed));
}
#endif

void PlainRow(Uint32* row, int n, const Uint32* source) {
    int i = 0;
#if defined(GV_BLEND_AVX2)
    if (HasAvx2()) i = PlainRow8(row, n, source);
#endif
#if defined(__SSE2__)
    // Pixel art is mostly wholly opaque or wholly transparent: four such pixels are a copy or
    // nothing.
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF)
            _mm_storeu_si128(at, s);
        else
            _mm_storeu_si128(at, Plain4(s, _mm_loadu_si128(at)));
    }
#endif
    for (; i < n; ++i) row[i] = Plain(source[i], row[i]);
}

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Where SDL puts a w x h logical picture letterboxed into an ow x oh output, in output pixels (as
// it works the viewport out when a logical size is set, with its default letterbox policy).
SDL_Rect LetterboxOf(int w, int h, int ow, int oh, float& scale) {
    const float want = static_cast<float>(w) / static_cast<float>(h);
    const float real = static_cast<float>(ow) / static_cast<float>(oh);
    if (std::fabs(want - real) < 0.0001f) {
        scale = static_cast<float>(ow) / static_cast<float>(w);
        return {0, 0, ow, oh};
    }
    if (want > real) {
        scale = static_cast<float>(ow) / static_cast<float>(w);
        int vh = static_cast<int>(std::floor(static_cast<float>(h) * scale));
        return {0, (oh - vh) / 2, ow, vh};
    }
    scale = static_cast<float>(oh) / static_cast<float>(h);
    int vw = static_cast<int>(std::floor(static_cast<float>(w) * scale));
    return {(ow - vw) / 2, 0, vw, oh};
}

// SDL's 16.16 step over a drawn length of n for a source length of size, and the source pixel
// the j-th drawn pixel samples (from its middle).
inline Uint32 StepOf(int size, int n) { return (static_cast<Uint32>(size) << 16) / static_cast<Uint32>(n); }
inline int SampleOf(Uint32 step, Uint32 j) { return static_cast<int>((step / 2 + j * step) >> 16); }

}  // namespace

void SoftwareBlend::Sampled(const SDL_Rect& rect, int artW, int artH, const SDL_Rect& part, int& x0, int& y0,
                            int& x1, int& y1) {
    const Uint32 stepX = StepOf(artW, rect.w), stepY = StepOf(artH, rect.h);
    x0 = SampleOf(stepX, static_cast<Uint32>(part.x - rect.x));
    x1 = SampleOf(stepX, static_cast<Uint32>(part.x + part.w - 1 - rect.x));
    y0 = SampleOf(stepY, static_cast<Uint32>(part.y - rect.y));
    y1 = SampleOf(stepY, static_cast<Uint32>(part.y + part.h - 1 - rect.y));
}

void SoftwareBlend::BeginFrame(int w, int h) {
    target = nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0) return;
    if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0 || w <= 0 || h <= 0) return;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (lw == 0 && lh == 0) {
        if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != w || view.h != h || ow != w || oh != h)
            return;
        viewport = {0, 0, w, h};
    } else {
        // With a logical size SDL scales every drawing by its factor into its letterboxed
        // viewport (a window of another size than the picture). Drawn straight, the same way.
        if (lw != w || lh != h || SDL_RenderGetIntegerScale(renderer)) return;
        float scale = 0;
        SDL_Rect box = LetterboxOf(w, h, ow, oh, scale);
        auto logical = [](int v, float f) { return static_cast<int>(std::floor(static_cast<float>(v) / f)); };
        if (sx != scale || sy != scale || view.x != logical(box.x, sx) || view.y != logical(box.y, sy) ||
            view.w != logical(box.w, sx) || view.h != logical(box.h, sy))
            return;
        viewport = box;
    }
    SDL_Surface* surface = given;
    if (!surface) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!surface || surface->w != ow || surface->h != oh || surface->format->format != SDL_PIXELFORMAT_RGB888) return;
    scaleX = sx;
    scaleY = sy;
    target = surface;
    hasClip = false;
    bounds = viewport;
}

void SoftwareBlend::SetClip(const SDL_Rect* to) {
    hasClip = to != nullptr;
    if (to) clip = *to;
    bounds = viewport;
    if (hasClip && !SDL_IntersectRect(&viewport, &clip, &bounds)) bounds = {0, 0, 0, 0};
}

void SoftwareBlend::Clear(SDL_Color c) {
    SDL_Rect all{0, 0, target->w, target->h}, area = all;
    if (hasClip && !SDL_IntersectRect(&all, &clip, &area)) return;
    SDL_RenderFlush(renderer);
    const Uint32 p = (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | c.b;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = area.y; y < area.y + area.h; ++y) SolidRow(Row(target, y) + area.x, area.w, p);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

SDL_Rect SoftwareBlend::FillRect(const SDL_FRect& rect) const {
    // The software renderer rounds a filled rectangle as a copy, but to a pixel at least.
    SDL_Rect r = ToOutput(rect);
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    return r;
}

SDL_Rect SoftwareBlend::CopyArea(const SDL_FRect& rect) const {
    SDL_Rect r = ToOutput(rect), area{0, 0, 0, 0};
    if (r.w > 0 && r.h > 0 && !SDL_IntersectRect(&r, &viewport, &area)) area = {0, 0, 0, 0};
    return area;
}

SDL_Rect SoftwareBlend::FillArea(const SDL_FRect& rect) const {
    SDL_Rect r = FillRect(rect), area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &viewport, &area)) area = {0, 0, 0, 0};
    return area;
}

SDL_Rect SoftwareBlend::ToOutput(const SDL_FRect& r) const {
    // As SDL queues a copy: the rectangle scaled in floats, cut to whole pixels, then moved by
    // the viewport.
    return {static_cast<int>(r.x * scaleX) + viewport.x, static_cast<int>(r.y * scaleY) + viewport.y,
            static_cast<int>(r.w * scaleX), static_cast<int>(r.h * scaleY)};
}

void SoftwareBlend::Fill(const SDL_FRect& rect, SDL_Color c) {
    SDL_Rect r = FillRect(rect);
    SDL_Rect area;
    if (!SDL_IntersectRect(&r, &bounds, &area)) return;
    // What the renderer has queued lands first.
    SDL_RenderFlush(renderer);
    auto mul = [](Uint32 x, Uint32 a) { return x * a / 255; };
    Uint32 p = ((255u - c.a) << 24) | (mul(c.r, c.a) << 16) | (mul(c.g, c.a) << 8) | mul(c.b, c.a);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // Opaque, the blend's sum is the colour itself (the spare byte 0, as SDL writes it).
    if (c.a == 255)
        for (int y = area.y; y < area.y + area.h; ++y) SolidRow(Row(target, y) + area.x, area.w, p);
    else
        for (int y = area.y; y < area.y + area.h; ++y) FillRow(Row(target, y) + area.x, area.w, p);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SoftwareBlend::Copy(const SDL_Surface& art, const SDL_Rect& logical, SDL_Color tint) {
    Copy(art,
         SDL_FRect{static_cast<float>(logical.x), static_cast<float>(logical.y), static_cast<float>(logical.w),
                   static_cast<float>(logical.h)},
         tint);
}

void SoftwareBlend::Copy(const SDL_Surface& art, const SDL_FRect& logical, SDL_Color tint) {
    const SDL_Rect rect = ToOutput(logical);
    if (rect.w <= 0 || rect.h <= 0 || art.w <= 0 || art.h <= 0) return;
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&rect, &bounds, &clipped)) return;
    SDL_RenderFlush(renderer);
    // Tinted, the art as SDL tints it: colour and alpha scaled by the modulation, then the
    // colour by its alpha. Untinted, the art as it is.
    const bool plain = (tint.r & tint.g & tint.b & tint.a) == 255;
    // Nearest sampling from the middle of each pixel, in SDL's 16.16 steps over the whole
    // rectangle (what lies off the target is sampled as if it were drawn).
    const Uint32 stepX = StepOf(art.w, rect.w), stepY = StepOf(art.h, rect.h);
    columns.resize(static_cast<size_t>(clipped.w));
    for (int i = 0; i < clipped.w; ++i)
        columns[static_cast<size_t>(i)] = SampleOf(stepX, static_cast<Uint32>(clipped.x - rect.x + i));
    auto rowOf = [&](int y) { return SampleOf(stepY, static_cast<Uint32>(y - rect.y)); };
    const Uint32* pixels = nullptr;
    int pitch = art.w;
    if (plain) {
        pixels = static_cast<const Uint32*>(art.pixels);
        pitch = art.pitch / 4;
    } else {
        // Only the part of the art sampled (a picture drawn again in a small damaged part of the
        // screen samples a little of it).
        const int x0 = columns.front(), x1 = columns.back(), y0 = rowOf(clipped.y), y1 = rowOf(clipped.y + clipped.h - 1);
        tinted.resize(static_cast<size_t>(art.w) * static_cast<size_t>(art.h));
        for (int y = y0; y <= y1; ++y) {
            const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(art.pixels) + y * art.pitch);
            Uint32* out = tinted.data() + static_cast<size_t>(y) * static_cast<size_t>(art.w);
            for (int x = x0; x <= x1; ++x) {
                Uint32 s = in[x];
                Uint32 a = (s >> 24) * tint.a / 255;
                Uint32 r = ((s >> 16) & 0xFF) * tint.r / 255, g = ((s >> 8) & 0xFF) * tint.g / 255,
                       b = (s & 0xFF) * tint.b / 255;
                if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
                out[x] = ((255 - a) << 24) | (r << 16) | (g << 8) | b;
            }
        }
        pixels = tinted.data();
    }
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // The art's row as drawn, made again only where the row sampled changes (an enlarged
    // picture repeats each row several times).
    spread.resize(static_cast<size_t>(clipped.w));
    int spreadRow = -1;
    // At its own width (a text, most pictures) the art's row is drawn as it lies.
    const bool across = stepX == (1u << 16);
    [[maybe_unused]] const bool enlarged = stepX < (1u << 16);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        int row = rowOf(y);
        const Uint32* source = pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        if (across) {
            source += columns[0];
        } else {
            if (row != spreadRow) {
                size_t i = 0;
#if defined(GV_BLEND_AVX2)
                if (enlarged && HasAvx2())
                    i = static_cast<size_t>(SpreadRow8(spread.data(), clipped.w, source, art.w, columns.data()));
#endif
                for (; i < spread.size(); ++i) spread[i] = source[columns[i]];
                spreadRow = row;
            }
            source = spread.data();
        }
        if (plain)
            PlainRow(Row(target, y) + clipped.x, clipped.w, source);
        else
            CopyRow(Row(target, y) + clipped.x, clipped.w, source);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace gv
