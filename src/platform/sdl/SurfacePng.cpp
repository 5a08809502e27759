/*
 * Writes an SDL surface to a PNG file by copying its pixels into a Texture, encoding that in
 * memory and saving the bytes. The error text is set only when it returns false.
 */
#include "platform/sdl/SurfacePng.h"

#include <cstring>
#include <fstream>

#include "platform/png/PngCodec.h"

namespace gv {

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
        error = "not an RGBA picture";
        return false;
    }
    Texture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    // Rows are copied one by one because pitch may include padding, which the tightly packed
    // picture must not have.
    const size_t row = static_cast<size_t>(surface->w) * 4;
    picture.rgba.resize(row * static_cast<size_t>(surface->h));
    // Some surfaces expose their pixels only while locked; the encoder works on the copy, so the
    // lock ends before it.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // ABGR8888 keeps its bytes in R, G, B, A order on a little-endian machine.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<size_t>(surface->pitch) * static_cast<size_t>(y),
                    row);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    PngCodec codec;
    std::optional<std::string> bytes = codec.EncodePng(picture);
    if (!bytes) {
        error = "the picture could not be encoded";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // A failed open, write or final flush all leave the stream in a failed state, so one check
    // after close covers them.
    if (!out) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace gv
