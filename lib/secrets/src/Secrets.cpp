/*
 * Computes SHA-256 hashes, HMACs, random keys and constant-time comparisons with functions taken
 * from libcrypto at run time. Digests and keys are built in a 32-byte Block, and require throws on
 * a reported failure before the block is read.
 */
#include "secrets/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

#include "dynlib/Library.h"
#include "errors/Errors.h"

namespace secrets {
namespace {

using Block = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

struct Libcrypto : dynlib::Library {
  Libcrypto() : Library("libcrypto.so.3") {}

  DYNLIB_SYMBOL(CRYPTO_memcmp);
  DYNLIB_SYMBOL(EVP_sha256);
  DYNLIB_SYMBOL(HMAC);
  DYNLIB_SYMBOL(RAND_bytes);
  DYNLIB_SYMBOL(SHA256);
};

const Libcrypto& libcrypto() { return dynlib::open<Libcrypto>(); }

const unsigned char* data_of(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

void require(bool succeeded) {
  if (!succeeded) throw errors::RuntimeError("The cryptography library failed");
}

Block hash(std::string_view bytes) {
  Block block;
  require(libcrypto().SHA256(data_of(bytes), bytes.size(), block.data()) != nullptr);
  return block;
}

std::string in_hex(const Block& block) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string digits;
  // The high half comes first: 0xAF gives digit 10, "a", then digit 15, "f".
  for (const unsigned char byte : block) digits += {kDigits[byte >> 4], kDigits[byte & 15]};
  return digits;
}

}  // namespace

std::string sha256(std::string_view bytes) { return in_hex(hash(bytes)); }

std::string hmac_sha256(std::string_view key, std::string_view bytes) {
  Block block;
  // The pointer for the length may be null, since SHA-256 fixes it at the size of the block.
  require(libcrypto().HMAC(libcrypto().EVP_sha256(), key.data(), static_cast<int>(key.size()),
                           data_of(bytes), bytes.size(), block.data(), nullptr) != nullptr);
  return in_hex(block);
}

std::string random_key() {
  Block block;
  // Only 1 means success; a test for non-zero would also accept -1.
  require(libcrypto().RAND_bytes(block.data(), block.size()) == 1);
  return in_hex(block);
}

bool equal(std::string_view left, std::string_view right) {
  // CRYPTO_memcmp needs two buffers of one size, and hashing gives 32 bytes for each text whatever
  // its length.
  return libcrypto().CRYPTO_memcmp(hash(left).data(), hash(right).data(), sizeof(Block)) == 0;
}

}  // namespace secrets
