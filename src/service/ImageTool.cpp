/*
 * Keeps downloaded images as PNG files in one cache directory, reached through the world's file
 * and image codec ports. A URL becomes a file name through CacheNameOf, and saving and cached
 * loading both check that name before it becomes a path. Failures are logged and give a null
 * texture instead of an exception.
 */
#include "service/ImageTool.h"

#include <filesystem>

#include "engine/World.h"
#include "service/Logger.h"

namespace gv::Orvane {

std::string ImageTool::CACHE_PATH() {
    IFiles* files = World::Current().Files();
    return (files ? files->Root() : std::string()) + SLASH + CACHE_DIR;
}

ImageTool::ImageTool() {
    if (IFiles* files = World::Current().Files())
        if (!files->Exists(CACHE_DIR)) files->MakeDirectory(CACHE_DIR);
}

namespace {

bool PlainCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-';
}

}  // namespace

// Accepts 1 to 128 plain characters. Slashes are refused along with "." and "..", so a name cannot
// point outside the cache directory.
bool ImageTool::IsCacheableName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!PlainCharacter(c)) return false;
    return true;
}

// For "a/b/icon 1.png?v=2" the result is 16 hex digits, then "_icon_1.png". The hash covers the
// whole URL, so "?v=3" gets another file, while the readable part drops the query. At most 16 + 1
// + 48 = 65 characters come out, within the limit of IsCacheableName.
std::string ImageTool::CacheNameOf(const std::string& url) {
    // FNV-1a: the same name in every run and build, which a cache on disk needs.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char* hex = "0123456789abcdef";
    std::string name;
    // Takes four bits at a time from the top, keeping leading zeros, so the hash is always 16
    // digits.
    for (int shift = 60; shift >= 0; shift -= 4) name += hex[(hash >> shift) & 0xF];
    std::string path = url.substr(0, url.find_first_of("?#"));
    size_t slash = path.rfind('/');
    std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string readable;
    for (unsigned char c : segment)
        if (readable.size() < 48) readable += PlainCharacter(c) ? static_cast<char>(c) : '_';
    if (!readable.empty()) name += "_" + readable;
    return name;
}

// Paths are relative to the data directory; the file port keeps them inside it.
std::string ImageTool::resolvePath(const std::string& name) const {
    return CACHE_DIR + SLASH + name + EX_PNG;
}

bool ImageTool::isCacheExist(const std::string& name) const {
    return IsCacheableName(name) && isFileExist(resolvePath(name));
}

bool ImageTool::isFileExist(const std::string& path) const {
    IFiles* files = World::Current().Files();
    return files && files->Exists(path);
}

void ImageTool::saveTexture(const std::string& name, const Texture& texture) const {
    World& world = World::Current();
    IFiles* files = world.Files();
    IImageCodec* codec = world.Port<IImageCodec>();
    std::optional<std::string> png;
    // png stays empty for a refused name, a missing port or a failed encode, so the one test below
    // covers them all.
    if (IsCacheableName(name) && files && codec) png = codec->EncodePng(texture);
    if (!png || !files->Write(resolvePath(name), *png)) Logger::error("Save cache image FAIL.");
}

std::shared_ptr<Texture> ImageTool::loadTextureFromCache(const std::string& name) const {
    if (!isCacheExist(name)) {
        Logger::debug("There is no cached file.");
        return nullptr;
    }
    return loadPNG(resolvePath(name));
}

std::shared_ptr<Texture> ImageTool::loadPNG(const std::string& path) const {
    World& world = World::Current();
    IFiles* files = world.Files();
    IImageCodec* codec = world.Port<IImageCodec>();
    std::optional<std::string> bytes = files ? files->Read(path) : std::nullopt;
    std::optional<Texture> texture;
    if (bytes && codec) texture = codec->Decode(*bytes);
    if (!texture) {
        Logger::error("Cached file load FAIL");
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*texture));
}

void ImageTool::deleteAllCache() {
    IFiles* files = World::Current().Files();
    // With an empty root the path would be relative to the working directory, and the removal
    // would hit whatever lies there.
    if (!files || files->Root().empty()) return;
    std::error_code ec;
    // The error_code form reports a failure without throwing. The directory itself goes too, and
    // in this class only the constructor creates it.
    std::filesystem::remove_all(std::filesystem::path(files->Root()) / CACHE_DIR, ec);
}

}  // namespace gv::Orvane
