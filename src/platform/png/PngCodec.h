#pragma once
// PngCodec: the picture codec over libpng (PNG in, PNG out, RGBA 8 bits per channel).

#include "service/Texture.h"

namespace gv {

class PngCodec : public IImageCodec {
  public:
    std::optional<Texture> Decode(const std::string& bytes) override;
    std::optional<std::string> EncodePng(const Texture& texture) override;
};

}  // namespace gv
