/*
 * Encrypts and decrypts byte strings with AES-256 in ECB mode and converts bytes to and from
 * Base64 through OpenSSL's EVP calls. Both cipher directions run through RunCipher, which makes a
 * new context per call and shares only the fetched cipher. Rejected input or a failed OpenSSL call
 * yields nullopt, except in Base64Encode, which returns an empty string.
 */
#include "platform/openssl/OpenSslCrypto.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace gv {

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kBlockBytes = 16;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Fetched once for the process and kept: looking the cipher up costs more than encrypting a
// record.
const EVP_CIPHER* SharedCipher() {
    // The static is initialised once even when threads race here. A failed fetch is kept too: the
    // null stays for the process and each later RunCipher returns nullopt.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    return cipher;
}

}  // namespace

void OpenSslCrypto::Prepare() {
    SharedCipher();
}

std::optional<std::string> OpenSslCrypto::RunCipher(std::string_view key, std::string_view input,
                                                    int encrypt) {
    // EVP lengths are ints, so the input must leave room for one more block of padding below
    // INT_MAX.
    if (key.size() != kKeyBytes || input.size() > static_cast<size_t>(INT_MAX) - kBlockBytes)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const EVP_CIPHER* cipher = SharedCipher();
    if (!cipher) return std::nullopt;
    // The IV is null because ECB uses none. Padding stays at EVP's default, PKCS#7, so encryption
    // always adds 1 to 16 bytes.
    if (EVP_CipherInit_ex2(ctx.get(), cipher, keyBytes, nullptr, encrypt, nullptr) != 1)
        return std::nullopt;
    // One spare block holds the padding: 20 plain bytes give 16 from the update and 16 from the
    // final call, cut to 32 below.
    std::string out(input.size() + kBlockBytes, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // When decrypting, this step checks the padding, so damaged data or a wrong key usually fails
    // here.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::optional<std::string> OpenSslCrypto::EncryptAes256Ecb(std::string_view key,
                                                           std::string_view plain) {
    return RunCipher(key, plain, 1);
}

std::optional<std::string> OpenSslCrypto::DecryptAes256Ecb(std::string_view key,
                                                           std::string_view cipher) {
    if (cipher.empty() || cipher.size() % kBlockBytes != 0) return std::nullopt;
    return RunCipher(key, cipher, 0);
}

std::string OpenSslCrypto::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters per started group of three bytes, plus the terminating NUL EVP_EncodeBlock
    // writes: 5 bytes need 8 + 1.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::string> OpenSslCrypto::Base64Decode(std::string_view text) {
    if (text.empty()) return std::string();
    // EVP_DecodeBlock accepts surrounding whitespace and does not check the length itself.
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here: "TWE="
    // reports 3 bytes, less one "=", leaving the 2 bytes "Ma".
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace gv
