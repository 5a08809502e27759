#pragma once
// ImageTool: the picture cache, PNG files in the "cache" folder of the private data directory,
// one per file name (the last segment of the picture's address). Only plain names are cached.

#include <memory>
#include <string>

#include "service/Texture.h"

namespace gv::Orvane {

class ImageTool {
  public:
    static inline const std::string SLASH = "/";
    static inline const std::string EX_PNG = ".png";
    static inline const std::string CACHE_DIR = "cache";
    // The cache directory on disk, for messages.
    static std::string CACHE_PATH();

    // Creates the cache directory when missing.
    ImageTool();

    // Letters, digits, ".", "_" and "-", 1 to 128 characters, not "." or "..".
    static bool IsCacheableName(const std::string& name);

    std::string resolvePath(const std::string& name) const;
    bool isCacheExist(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    void saveTexture(const std::string& name, const Texture& texture) const;
    std::shared_ptr<Texture> loadTextureFromCache(const std::string& name) const;
    std::shared_ptr<Texture> loadPNG(const std::string& path) const;
    static void deleteAllCache();
};

}  // namespace gv::Orvane
