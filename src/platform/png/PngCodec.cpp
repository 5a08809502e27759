/*
 * Converts between PNG bytes and tightly packed RGBA textures with libpng's simplified API. Each
 * direction fills a png_image, lets libpng do the conversion in memory and returns nullopt on
 * failure.
 */
#include "platform/png/PngCodec.h"

#include <png.h>

#include <cstring>

namespace gv {

std::optional<Texture> PngCodec::Decode(const std::string& bytes) {
    png_image image;
    // libpng expects the struct zeroed, with its version set, before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Refuse pictures too large to be a promotion (and to allocate blindly).
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the byte count from it: 2 x 3
    // pixels take 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    Texture texture;
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, texture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return texture;
}

std::optional<std::string> PngCodec::EncodePng(const Texture& texture) {
    // libpng is not told the buffer's length, so a size mismatch must be caught here; the size_t
    // cast comes first to keep the product out of int arithmetic.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() != static_cast<size_t>(texture.width) * texture.height * 4)
        return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This first pass writes nothing and only reports the size needed; the second fills the
    // buffer.
    if (!png_image_write_get_memory_size(image, size, 0, texture.rgba.data(), 0, nullptr))
        return std::nullopt;
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.rgba.data(), 0, nullptr))
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace gv
