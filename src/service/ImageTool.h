#pragma once
// ImageTool: the picture cache, PNG files in the "cache" folder of the private data directory,
// one per picture address (CacheNameOf). Only plain names are cached, so no file ever lies
// outside the folder.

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
    // The cache name of a picture address: a hash of the whole address (so two pictures with
    // the same file name on different paths keep apart), then "_" and the address's last path
    // segment cut to plain characters, for a reader of the folder.
    static std::string CacheNameOf(const std::string& url);

    std::string resolvePath(const std::string& name) const;
    bool isCacheExist(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    void saveTexture(const std::string& name, const Texture& texture) const;
    std::shared_ptr<Texture> loadTextureFromCache(const std::string& name) const;
    std::shared_ptr<Texture> loadPNG(const std::string& path) const;
    static void deleteAllCache();
};

}  // namespace gv::Orvane
