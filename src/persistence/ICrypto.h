#pragma once
// ICrypto: the cipher and text encoding the game record is stored with. The game only sees this
// port; the platform installs an adapter (platform/openssl) on the World.

#include <optional>
#include <string>
#include <string_view>

namespace gv {

class ICrypto {
public:
    virtual ~ICrypto() = default;
    // AES-256 in ECB mode with PKCS#7 padding. The key must be exactly 32 bytes; nullopt when it
    // is not or the cipher fails.
    virtual std::optional<std::string> EncryptAes256Ecb(std::string_view key,
                                                        std::string_view plain) = 0;
    // nullopt on a wrong key length, a length that is not whole blocks, or bad padding.
    virtual std::optional<std::string> DecryptAes256Ecb(std::string_view key,
                                                        std::string_view cipher) = 0;
    // Standard Base64 with "=" padding and no line breaks.
    virtual std::string Base64Encode(std::string_view bytes) = 0;
    // nullopt on anything that is not padded standard Base64 without whitespace.
    virtual std::optional<std::string> Base64Decode(std::string_view text) = 0;
};

}  // namespace gv
