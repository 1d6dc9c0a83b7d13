#pragma once

#include <string>

#include "json/Value.h"
#include "tembra/engine/exposes/Restlet.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"

namespace tembra::engine {

/// Demands one fixed secret: an API key or a bearer token.
class ServerAuthenticationRestlet : public Guard {
 public:
  /// `spec` must outlive this. Throws InvalidArgumentError for a secret that is empty or
  /// not bound.
  ServerAuthenticationRestlet(const spec::AuthenticationSpec& authentication, RestletPtr next,
                              json::Value bindings);

 private:
  std::optional<Response> intercept(const Request& head) const override;
  std::string shownSecret(const Request& head) const;

  /// Null for a bearer token.
  const spec::ApiKeyAuthenticationSpec* apiKey_;
  std::string secret_;
};

}  // namespace tembra::engine
