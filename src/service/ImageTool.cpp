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

bool ImageTool::IsCacheableName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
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
    if (!files || files->Root().empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(files->Root()) / CACHE_DIR, ec);
}

}  // namespace gv::Orvane
