#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbrel {

/// Random bytes that nobody can guess, as hexadecimal text.
std::string RandomHex(std::size_t byteCount);

/// A one-way hash as hexadecimal text. It suits long random secrets; it is no password hash.
std::string HashOf(std::string_view secret);

/// Encrypts texts that have to be kept on the device.
class Vault {
public:
    static std::string NewKey();

    /// Whether the text is a key of the kind that NewKey makes.
    static bool IsKey(std::string_view key);

    /// Raises an error when the key is not one that NewKey makes.
    explicit Vault(std::string_view key);

    /// The Base64 text of a fresh nonce followed by the encrypted, authenticated text.
    std::string Protect(std::string_view text) const;

    /// None when the text was protected with another key, or has been changed.
    std::optional<std::string> Unprotect(std::string_view protectedText) const;

private:
    std::array<unsigned char, 32> m_key{};
};

}  // namespace Nimbrel
