#pragma once
// OpenSslCrypto: the cipher port over OpenSSL's EVP interface.

#include "persistence/ICrypto.h"

struct evp_cipher_st;

namespace gv {

class OpenSslCrypto : public ICrypto {
public:
    OpenSslCrypto() = default;
    ~OpenSslCrypto() override;
    OpenSslCrypto(const OpenSslCrypto&) = delete;
    OpenSslCrypto& operator=(const OpenSslCrypto&) = delete;

    std::optional<std::string> EncryptAes256Ecb(std::string_view key,
                                                std::string_view plain) override;
    std::optional<std::string> DecryptAes256Ecb(std::string_view key,
                                                std::string_view cipher) override;
    std::string Base64Encode(std::string_view bytes) override;
    std::optional<std::string> Base64Decode(std::string_view text) override;

private:
    std::optional<std::string> RunCipher(std::string_view key, std::string_view input, int encrypt);
    // Fetched once: looking the cipher up costs more than encrypting a record.
    ::evp_cipher_st* cipher = nullptr;
};

}  // namespace gv
