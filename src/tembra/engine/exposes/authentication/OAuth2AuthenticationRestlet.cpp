/*
 * Checks a request's bearer token against the issuer's keys: intercept() gives no response for a
 * token that verifies and a 401 for one that is absent or refused. The keys come from jwkSets_,
 * which calls back into this class when it needs a set. If none can be had, the token is refused
 * like a bad one.
 */
#include "tembra/engine/exposes/authentication/OAuth2AuthenticationRestlet.h"

#include "jwt/Token.h"
#include "tembra/engine/exposes/authentication/Challenge.h"

namespace tembra::engine {
namespace {

// Shorter than the cache's pause, so that the requests that queue behind a fetch start no other.
constexpr std::chrono::seconds kFetchTimeout{5};
constexpr std::size_t kMaxJwkSetSize = 1 << 20;

void require_url(const std::string& url, const std::string& member) {
  const bool is_http = url.starts_with("http://") || url.starts_with("https://");
  if (!is_http || url.find_first_of(" \t\r\n\"\\") != std::string::npos) {
    throw errors::InvalidArgumentError("authentication." + member +
                                       " must be an http or https URL");
  }
}

}  // namespace

// The callback captures `this`, so the object must stay where it was built. With a key set given
// in advance, jwksUri is neither checked nor fetched.
OAuth2AuthenticationRestlet::OAuth2AuthenticationRestlet(spec::OAuth2AuthenticationSpec spec,
                                                         RestletPtr next,
                                                         std::optional<std::string> jwk_set)
    : Guard(std::move(next)),
      spec_(std::move(spec)),
      httpClient_(kFetchTimeout),
      jwkSets_([this, jwk_set] { return jwk_set ? *jwk_set : fetchJwkSet(); }) {
  if (!jwk_set) require_url(spec_.jwksUri, "jwksUri");
  if (spec_.resource) require_url(*spec_.resource, "resource");
}

std::optional<Response> OAuth2AuthenticationRestlet::intercept(const Request& head) const {
  const auto token = head.credentials("Bearer");
  // Without a token the challenge names no error, as RFC 6750 advises; "invalid_token" is for one
  // that was shown.
  if (!token) return unauthorized("Bearer", challengeParameters());
  try {
    verify(*token);
    return std::nullopt;
  } catch (const jwt::InvalidTokenError& refusal) {
    return unauthorized("Bearer", ", error=\"invalid_token\"" + challengeParameters(),
                        refusal.what());
  }
}

void OAuth2AuthenticationRestlet::verify(std::string_view compact) const {
  const jwt::Token token(compact);
  const auto keys = jwkSets_.get(token.keyId(), std::chrono::steady_clock::now());
  if (!keys) throw jwt::InvalidTokenError("The issuer's keys are not available");
  // A token's times are calendar times, so this takes the system clock. The cache measures age on
  // the steady clock, which a change of the system's time does not move.
  token.verify(*keys, {spec_.issuer, spec_.audience}, std::chrono::system_clock::now());
}

std::string OAuth2AuthenticationRestlet::fetchJwkSet() const {
  http::Response response = httpClient_.send({.url = spec_.jwksUri, .maxBodySize = kMaxJwkSetSize});
  if (response.status != 200) {
    // Throwing leaves JwkSetCache::refresh() before it stores anything, so the set it holds stays
    // as it was.
    throw errors::IoError("The issuer answered with status " + std::to_string(response.status));
  }
  return std::move(response.body);
}

}  // namespace tembra::engine
