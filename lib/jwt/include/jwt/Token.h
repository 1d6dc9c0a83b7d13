#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "errors/Errors.h"
#include "json/Tree.h"
#include "jwt/KeySet.h"

namespace jwt {

/// Its message is a fixed sentence that quotes nothing of the token.
class InvalidTokenError : public errors::InvalidArgumentError {
 public:
  using InvalidArgumentError::InvalidArgumentError;
};

struct Expectations {
  std::string issuer;
  std::string audience;
};

/// A JSON Web Token (RFC 7519) that is signed with RS256, PS256 or ES256.
class Token {
 public:
  /// Checks only the form. Throws InvalidTokenError.
  explicit Token(std::string_view compact);

  std::optional<std::string_view> keyId() const;

  /// Checks the signature, then "exp" (required), "nbf", "iss" and "aud". Throws InvalidTokenError.
  void verify(const KeySet& keys, const Expectations& expected,
              std::chrono::system_clock::time_point now) const;

 private:
  std::string compact_;
  json::Tree header_;
  json::Tree claims_;
};

}  // namespace jwt
