#pragma once

#include <cjose/jws.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace support {

/// A fresh key, and the tokens that it signs.
class TokenSigner {
 public:
  static TokenSigner rsa(std::size_t bits = 2048) {
    return TokenSigner(cjose_jwk_create_RSA_random(bits, nullptr, 0, nullptr));
  }
  static TokenSigner elliptic(cjose_jwk_ec_curve curve = CJOSE_JWK_EC_P_256) {
    return TokenSigner(cjose_jwk_create_EC_random(curve, nullptr));
  }
  static TokenSigner shared(const std::string& secret) {
    return TokenSigner(cjose_jwk_create_oct_spec(bytesOf(secret), secret.size(), nullptr));
  }

  /// The public key. Each of `members` ends with a comma.
  std::string jwk(const std::string& id, const std::string& members = "") const {
    const std::unique_ptr<char, void (*)(void*)> written(
        cjose_jwk_to_json(key_.get(), false, nullptr), std::free);
    return R"({"kid":")" + id + "\"," + members + (written.get() + 1);
  }

  /// An empty id is left out.
  std::string sign(const char* algorithm, const std::string& id, const std::string& claims) const {
    cjose_header_t* header = cjose_header_new(nullptr);
    cjose_header_set(header, "alg", algorithm, nullptr);
    if (!id.empty()) cjose_header_set(header, "kid", id.c_str(), nullptr);
    cjose_jws_t* token =
        cjose_jws_sign(key_.get(), header, bytesOf(claims), claims.size(), nullptr);
    const char* written = nullptr;
    cjose_jws_export(token, &written, nullptr);
    std::string compact = written;
    cjose_jws_release(token);
    cjose_header_release(header);
    return compact;
  }

 private:
  explicit TokenSigner(cjose_jwk_t* key) : key_(key, cjose_jwk_release) {}

  static const std::uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
  }

  std::shared_ptr<cjose_jwk_t> key_;
};

inline std::string key_set(const std::string& keys) { return R"({"keys":[)" + keys + "]}"; }

}  // namespace support
