#pragma once

#include <string>
#include <string_view>

// What checking a secret takes. OpenSSL's libcrypto is opened on first use; all throw RuntimeError
// when it fails. Hashes and keys are in lower-case hexadecimal digits.
namespace secrets {

std::string sha256(std::string_view bytes);

std::string hmac_sha256(std::string_view key, std::string_view bytes);

/// 256 random bits.
std::string random_key();

/// Takes a time that tells neither where the two differ nor whether their lengths do.
bool equal(std::string_view left, std::string_view right);

}  // namespace secrets
