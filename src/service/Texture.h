#pragma once
// Texture: a decoded picture (RGBA, 8 bits per channel, rows top to bottom), the codec port that
// turns bytes into pictures and back, and the World's store of run-time pictures that raw
// pictures (RawImage::texture) name.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gv {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class IImageCodec {
  public:
    virtual ~IImageCodec() = default;
    // Any picture format the platform reads; nothing when the bytes are not a picture.
    virtual std::optional<Texture> Decode(const std::string& bytes) = 0;
    virtual std::optional<std::string> EncodePng(const Texture& texture) = 0;
};

class TextureStore {
  public:
    // Keeps the picture under a fresh name and returns the name.
    std::string Add(std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> Find(const std::string& name) const;
    void Remove(const std::string& name) { textures.erase(name); }
    size_t Count() const { return textures.size(); }
    static TextureStore& Current();

  private:
    std::map<std::string, std::shared_ptr<const Texture>> textures;
    uint64_t next = 1;
};

}  // namespace gv
