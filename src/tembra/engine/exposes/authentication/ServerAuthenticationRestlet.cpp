#include "tembra/engine/exposes/authentication/ServerAuthenticationRestlet.h"

#include "secrets/Secrets.h"
#include "tembra/engine/exposes/authentication/Challenge.h"
#include "tembra/engine/util/BindingResolver.h"

namespace tembra::engine {

ServerAuthenticationRestlet::ServerAuthenticationRestlet(
    const spec::AuthenticationSpec& authentication, RestletPtr next, json::Value bindings)
    : Guard(std::move(next)),
      apiKey_(dynamic_cast<const spec::ApiKeyAuthenticationSpec*>(&authentication)) {
  if (apiKey_) {
    secret_ = BindingResolver::resolveSecret(apiKey_->apiKey, bindings, "authentication.apiKey");
  } else {
    const auto& bearer = dynamic_cast<const spec::BearerAuthenticationSpec&>(authentication);
    secret_ = BindingResolver::resolveSecret(bearer.token, bindings, "authentication.token");
  }
}

std::optional<Response> ServerAuthenticationRestlet::intercept(const Request& head) const {
  const std::string shown = shownSecret(head);
  if (secrets::equal(shown, secret_)) return std::nullopt;
  if (apiKey_) return unauthorized("ApiKey");
  return unauthorized("Bearer", shown.empty() ? "" : ", error=\"invalid_token\"");
}

// Empty for none, which the secret never is.
std::string ServerAuthenticationRestlet::shownSecret(const Request& head) const {
  if (!apiKey_) return std::string(head.credentials("Bearer").value_or(""));
  if (apiKey_->in == "header") return std::string(head.header(apiKey_->name).value_or(""));
  const auto values = head.query(apiKey_->name);
  return values.size() == 1 ? values.front() : "";
}

}  // namespace tembra::engine
