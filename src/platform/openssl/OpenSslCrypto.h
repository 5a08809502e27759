#pragma once
// OpenSslCrypto: the cipher port over OpenSSL's EVP interface.

#include "persistence/ICrypto.h"

namespace gv {

class OpenSslCrypto : public ICrypto {
public:
    // Looks the cipher up ahead of its first use (the first lookup starts OpenSSL, which takes
    // longer than the record's whole decryption); safe to call from any thread, at most once
    // worth of work.
    static void Prepare();

    std::optional<std::string> EncryptAes256Ecb(std::string_view key,
                                                std::string_view plain) override;
    std::optional<std::string> DecryptAes256Ecb(std::string_view key,
                                                std::string_view cipher) override;
    std::string Base64Encode(std::string_view bytes) override;
    std::optional<std::string> Base64Decode(std::string_view text) override;

private:
    std::optional<std::string> RunCipher(std::string_view key, std::string_view input, int encrypt);
};

}  // namespace gv
