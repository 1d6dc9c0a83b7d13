#include "jwt/KeySet.h"

#include <cjose/jws.h>

#include <algorithm>
#include <bit>

#include "dynlib/Library.h"
#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "text/Base64.h"

namespace jwt {
namespace {

constexpr std::size_t kMinRsaBits = 2048;

struct Cjose : dynlib::Library {
  Cjose() : Library("libcjose.so.0") {}

  DYNLIB_SYMBOL(cjose_header_get);
  DYNLIB_SYMBOL(cjose_jwk_get_keysize);
  DYNLIB_SYMBOL(cjose_jwk_import);
  DYNLIB_SYMBOL(cjose_jwk_release);
  DYNLIB_SYMBOL(cjose_jws_get_protected);
  DYNLIB_SYMBOL(cjose_jws_import);
  DYNLIB_SYMBOL(cjose_jws_release);
  DYNLIB_SYMBOL(cjose_jws_verify);
};

const Cjose& cjose() { return dynlib::open<Cjose>(); }

struct Release {
  void operator()(cjose_jwk_t* key) const { cjose().cjose_jwk_release(key); }
  void operator()(cjose_jws_t* token) const { cjose().cjose_jws_release(token); }
};

using Jwk = std::unique_ptr<cjose_jwk_t, Release>;
using Jws = std::unique_ptr<cjose_jws_t, Release>;

// The library takes a key with members missing, and fails only when it is used.
Jwk import_members(json::Value key, std::initializer_list<std::string_view> names) {
  std::vector<json::Member> members;
  for (const std::string_view name : names) {
    if (key[name].asString().empty()) return nullptr;
    members.push_back({name, key[name]});
  }
  json::Builder builder;
  const std::string written = json::write_compact(builder.object(members));
  return Jwk(cjose().cjose_jwk_import(written.data(), written.size(), nullptr));
}

// The library gives an RSA key's size in whole bytes, so that a key of 2047 bits would pass for
// 2048. Zeros before the modulus add nothing to it.
std::size_t modulus_bits(json::Value key) {
  const auto modulus = text::base64_decode(key["n"].asString(), text::Base64::Url);
  if (!modulus) return 0;
  const std::size_t first = modulus->find_first_not_of('\0');
  if (first == std::string::npos) return 0;
  const auto top = static_cast<unsigned char>((*modulus)[first]);
  return 8 * (modulus->size() - first - 1) + std::bit_width(top);
}

// Null for a key that is not for us. A shared secret in a public set would let anyone sign.
Jwk import_signing_key(json::Value key) {
  if (!key["use"].isMissing() && key["use"].asString() != "sig") return nullptr;
  const std::string_view type = key["kty"].asString();
  if (type == "EC" && key["crv"].asString() == "P-256") {
    return import_members(key, {"kty", "crv", "x", "y"});
  }
  Jwk rsa = type == "RSA" ? import_members(key, {"kty", "n", "e"}) : nullptr;
  if (rsa && modulus_bits(key) < kMinRsaBits) return nullptr;
  return rsa;
}

json::Tree read_set(std::string text) {
  try {
    return json::read_whole_json(std::move(text));
  } catch (const json::ParseError&) {
    throw errors::IoError("The key set is not JSON");
  }
}

}  // namespace

class KeySet::Key {
 public:
  Key(json::Value key, Jwk imported)
      : id_(key["kid"].asString()),
        algorithm_(key["alg"].asString()),
        isRsa_(key["kty"].asString() == "RSA"),
        imported_(std::move(imported)) {
    const std::size_t bytes = (cjose().cjose_jwk_get_keysize(imported_.get(), nullptr) + 7) / 8;
    signatureSize_ = isRsa_ ? bytes : 2 * bytes;
  }

  const std::string& id() const { return id_; }

  // The library takes a P-256 signature with bytes after its 64 and an RSA one without its leading
  // zeros, which would give one token many spellings (RFC 7518 §3.4, RFC 8017 §8.1.2).
  bool suits(std::string_view algorithm, std::size_t signature_size) const {
    if (!algorithm_.empty() && algorithm_ != algorithm) return false;
    if (signature_size != signatureSize_) return false;
    return isRsa_ ? algorithm == "RS256" || algorithm == "PS256" : algorithm == "ES256";
  }

  bool hasSigned(std::string_view token, std::string_view algorithm) const {
    const Jws parsed(cjose().cjose_jws_import(token.data(), token.size(), nullptr));
    if (!parsed) return false;
    // The library reads the header for itself, and must have found what the caller did.
    const char* named =
        cjose().cjose_header_get(cjose().cjose_jws_get_protected(parsed.get()), "alg", nullptr);
    return named != nullptr && named == algorithm &&
           cjose().cjose_jws_verify(parsed.get(), imported_.get(), nullptr);
  }

 private:
  std::string id_;
  std::string algorithm_;
  bool isRsa_;
  Jwk imported_;
  std::size_t signatureSize_;
};

KeySet::KeySet(std::string json) {
  const json::Tree set = read_set(std::move(json));
  for (const json::Value key : set.root()["keys"].elements()) {
    if (Jwk imported = import_signing_key(key)) {
      keys_.push_back(std::make_shared<Key>(key, std::move(imported)));
    }
  }
  if (keys_.empty()) throw errors::IoError("The key set has no usable key");
}

bool KeySet::has(std::string_view key_id) const {
  return std::ranges::any_of(keys_, [&](const auto& key) { return key->id() == key_id; });
}

bool KeySet::verifies(std::string_view token, std::string_view algorithm,
                      std::optional<std::string_view> key_id) const {
  const auto signature = text::base64_decode(token.substr(token.rfind('.') + 1), text::Base64::Url);
  if (!signature) return false;
  return std::ranges::any_of(keys_, [&](const auto& key) {
    return (!key_id || key->id() == *key_id) && key->suits(algorithm, signature->size()) &&
           key->hasSigned(token, algorithm);
  });
}

}  // namespace jwt
