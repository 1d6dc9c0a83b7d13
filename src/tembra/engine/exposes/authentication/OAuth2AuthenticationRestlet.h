#pragma once

#include <string>

#include "http/Client.h"
#include "tembra/engine/exposes/Restlet.h"
#include "tembra/engine/exposes/authentication/JwkSetCache.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"

namespace tembra::engine {

/// Demands a bearer token (RFC 6750) that the issuer has signed for the audience.
class OAuth2AuthenticationRestlet : public Guard {
 public:
  /// The templates of `spec` must be filled. A key set that is given in advance, as JSON,
  /// stands in for the one at "jwksUri". Throws InvalidArgumentError for an unusable address.
  OAuth2AuthenticationRestlet(spec::OAuth2AuthenticationSpec spec, RestletPtr next,
                              std::optional<std::string> jwk_set = std::nullopt);

 protected:
  std::optional<Response> intercept(const Request& head) const override;

  /// For every challenge; each begins with ", ".
  virtual std::string challengeParameters() const { return ""; }

  const spec::OAuth2AuthenticationSpec spec_;

 private:
  void verify(std::string_view compact) const;
  std::string fetchJwkSet() const;

  http::Client httpClient_;
  mutable JwkSetCache jwkSets_;
};

}  // namespace tembra::engine
