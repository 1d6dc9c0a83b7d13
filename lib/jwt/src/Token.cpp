#include "jwt/Token.h"

#include <algorithm>
#include <cmath>

#include "json/Readers.h"
#include "text/Base64.h"
#include "text/Unicode.h"

namespace jwt {
namespace {

constexpr const char* kMalformed = "The token is malformed";

// A token is often valid from the second of its making, by a clock that may be ahead of ours.
constexpr double kEarlySeconds = 30;

void require(bool condition, const char* complaint) {
  if (!condition) throw InvalidTokenError(complaint);
}

// Only in the one spelling of its bytes, so that no two texts are the same token: without padding
// (RFC 7515 §2) and with the unused bits of the last character zero (RFC 4648 §3.5).
std::string decode(std::string_view part) {
  auto bytes = text::base64_decode(part, text::Base64::Url);
  require(bytes && text::base64_encode(*bytes, text::Base64::Url) == part, kMalformed);
  return std::move(*bytes);
}

// 1e400 is read as infinity, and a token that expires then never would.
bool is_time(json::Value claim) { return claim.isNumber() && std::isfinite(claim.asDouble()); }

json::Tree read_object(std::string_view part) {
  try {
    json::Tree tree = json::read_whole_json(decode(part));
    require(tree.root().isObject(), kMalformed);
    return tree;
  } catch (const json::ParseError&) {
    throw InvalidTokenError(kMalformed);
  }
}

bool is_or_holds(json::Value claim, std::string_view expected) {
  const json::Value wanted = json::Value::borrowed(expected);
  return claim == wanted || std::ranges::count(claim.elements(), wanted) > 0;
}

}  // namespace

Token::Token(std::string_view compact) : compact_(compact) {
  const auto parts = text::split(compact, '.');
  require(parts.size() == 3, kMalformed);
  header_ = read_object(parts[0]);
  claims_ = read_object(parts[1]);

  const json::Value header = header_.root();
  const std::string_view algorithm = header["alg"].asString();
  require(algorithm == "RS256" || algorithm == "PS256" || algorithm == "ES256",
          "The token's algorithm is not accepted");
  require(header["crit"].isMissing(), "The token needs an extension that is not supported");
  require(header["kid"].isMissing() || header["kid"].isString(), kMalformed);
  require(!decode(parts[2]).empty(), kMalformed);
}

std::optional<std::string_view> Token::keyId() const {
  const json::Value id = header_.root()["kid"];
  return id.isString() ? std::optional(id.asString()) : std::nullopt;
}

void Token::verify(const KeySet& keys, const Expectations& expected,
                   std::chrono::system_clock::time_point now) const {
  require(keys.verifies(compact_, header_.root()["alg"].asString(), keyId()),
          "The token's signature is not valid");

  const json::Value claims = claims_.root();
  const json::Value expiry = claims["exp"];
  const json::Value start = claims["nbf"];
  const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  require(is_time(expiry), "The token has no expiry");
  require(seconds < expiry.asDouble(), "The token has expired");
  require(start.isMissing() || (is_time(start) && start.asDouble() <= seconds + kEarlySeconds),
          "The token is not valid yet");
  require(claims["iss"] == json::Value::borrowed(expected.issuer),
          "The token is from another issuer");
  require(is_or_holds(claims["aud"], expected.audience), "The token is for another audience");
}

}  // namespace jwt
