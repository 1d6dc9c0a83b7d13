/*
 * Compares the secret that a request shows with one that the constructor has resolved from the
 * bindings. intercept() gives no response on a match and a 400 or 401 otherwise. Whether apiKey_
 * is null decides, in both methods, between the bearer token and the API key.
 */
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
    // A cast to a reference, so a spec of neither type throws std::bad_cast here instead of
    // leaving secret_ unset.
    const auto& bearer = dynamic_cast<const spec::BearerAuthenticationSpec&>(authentication);
    secret_ = BindingResolver::resolveSecret(bearer.token, bindings, "authentication.token");
  }
}

std::optional<Response> ServerAuthenticationRestlet::intercept(const Request& head) const {
  // A proxy in front may read another of them (RFC 9110, 5.3).
  if (apiKey_ && apiKey_->in == "header" && head.count(apiKey_->name) > 1) {
    return error_response(400, "The " + apiKey_->name + " header is repeated");
  }
  const std::string shown = shownSecret(head);
  if (secrets::equal(shown, secret_)) return std::nullopt;
  if (apiKey_) return unauthorized("ApiKey");
  return unauthorized(BEARER_SCHEME, shown.empty() ? "" : ", error=\"invalid_token\"");
}

// Empty for none, which the secret never is.
std::string ServerAuthenticationRestlet::shownSecret(const Request& head) const {
  if (!apiKey_) return std::string(head.credentials(BEARER_SCHEME).value_or(""));
  if (apiKey_->in == "header") return std::string(head.header(apiKey_->name).value_or(""));
  // Any place other than "header" means the query. A parameter given twice, as in key=a&key=b,
  // counts as not shown, while a repeated header has already been answered with 400.
  const auto values = head.query(apiKey_->name);
  return values.size() == 1 ? values.front() : "";
}

}  // namespace tembra::engine
