/*
 * Makes random keys and hashes as hexadecimal text, and encrypts short texts with libsodium's
 * secret-key box. A Vault reads its key once, on construction; Protect then packs nonce,
 * authentication tag and ciphertext into one Base64 text, and Unprotect takes that same layout
 * apart. The two must change together, or texts that are already stored become unreadable.
 */
#include "Nimbrel/Secrets.h"

#include <span>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace Nimbrel {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int Base64 = sodium_base64_VARIANT_ORIGINAL;
constexpr std::size_t NonceSize = crypto_secretbox_NONCEBYTES;
// 24 bytes of nonce and 16 of authentication tag: a box is 40 bytes longer than its text.
constexpr std::size_t Overhead = NonceSize + crypto_secretbox_MACBYTES;

void StartSodium() {
    // sodium_init may be called repeatedly: it returns 1 when the library is already running, so
    // just a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string ToHex(std::span<const unsigned char> bytes) {
    // Two digits for each byte, and one more place for the terminating zero that sodium_bin2hex
    // writes.
    std::vector<char> text(bytes.size() * 2 + 1);
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

/// The whole text must be the key's hexadecimal digits, and nothing else.
bool TryReadKey(std::string_view key, std::array<unsigned char, crypto_secretbox_KEYBYTES>& bytes) {
    StartSodium();
    std::size_t size = 0;
    const char* end = nullptr;
    const int status = sodium_hex2bin(bytes.data(), bytes.size(), key.data(), key.size(), nullptr, &size, &end);
    // Given an end pointer, sodium_hex2bin stops at the first character that is no digit and still
    // reports success. The size rejects a key that is too short, and the end rejects trailing
    // text.
    return status == 0 && size == bytes.size() && end == key.data() + key.size();
}

}  // namespace

std::string RandomHex(std::size_t byteCount) {
    StartSodium();
    Bytes bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}

std::string HashOf(std::string_view secret) {
    StartSodium();
    Bytes hash(crypto_generichash_BYTES);
    crypto_generichash(hash.data(), hash.size(), BytesOf(secret), secret.size(), nullptr, 0);
    return ToHex(hash);
}

std::string Vault::NewKey() {
    return RandomHex(crypto_secretbox_KEYBYTES);
}

bool Vault::IsKey(std::string_view key) {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    return TryReadKey(key, bytes);
}

Vault::Vault(std::string_view key) {
    static_assert(sizeof(m_key) == crypto_secretbox_KEYBYTES);
    if (!TryReadKey(key, m_key)) throw std::invalid_argument("The stored encryption key is damaged");
}

std::string Vault::Protect(std::string_view text) const {
    Bytes box(Overhead + text.size());
    // A nonce must not be used twice with one key. At 24 random bytes a repeat is so unlikely that
    // no counter has to be stored.
    randombytes_buf(box.data(), NonceSize);
    crypto_secretbox_easy(box.data() + NonceSize, BytesOf(text), text.size(), box.data(), m_key.data());

    // The length includes the terminating zero: a text of 5 bytes makes a box of 45, which needs
    // 60 Base64 characters and so 61 places.
    std::vector<char> encoded(sodium_base64_encoded_len(box.size(), Base64));
    return sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(), Base64);
}

std::optional<std::string> Vault::Unprotect(std::string_view protectedText) const {
    if (protectedText.empty()) return std::nullopt;
    // Base64 decodes to fewer bytes than it has characters, so the protected text's own length is
    // room enough.
    Bytes box(protectedText.size());
    std::size_t size = 0;
    const int status = sodium_base642bin(box.data(), box.size(), protectedText.data(), protectedText.size(), nullptr,
                                         &size, nullptr, Base64);
    // Without this check a short input would make the unsigned subtraction below wrap around.
    // Exactly 40 bytes pass, and stand for an empty text.
    if (status != 0 || size < Overhead) return std::nullopt;

    std::string text(size - Overhead, '\0');
    auto* const plain = reinterpret_cast<unsigned char*>(text.data());
    // The tag is checked before anything is decrypted, so a wrong key and altered data both end
    // here and cannot be told apart.
    if (crypto_secretbox_open_easy(plain, box.data() + NonceSize, size - NonceSize, box.data(), m_key.data()) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace Nimbrel
