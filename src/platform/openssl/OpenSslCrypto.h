#pragma once
// OpenSslCrypto: the cipher port over OpenSSL's EVP interface.

#include "persistence/ICrypto.h"

namespace gv {

class OpenSslCrypto : public ICrypto {
public:
    std::optional<std::string> EncryptAes256Ecb(std::string_view key,
                                                std::string_view plain) override;
    std::optional<std::string> DecryptAes256Ecb(std::string_view key,
                                                std::string_view cipher) override;
    std::string Base64Encode(std::string_view bytes) override;
    std::optional<std::string> Base64Decode(std::string_view text) override;
};

}  // namespace gv
