#pragma once

#include <string>

#include "secrets/Secrets.h"
#include "tembra/engine/exposes/authentication/Challenge.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"
#include "text/Base64.h"

namespace tembra::engine {

/// The Basic scheme (RFC 7617) for one user.
class BasicAuthenticator : public Guard {
 public:
  /// Throws InvalidArgumentError for a user name that the scheme cannot carry.
  BasicAuthenticator(const http::Credentials& login, RestletPtr next)
      : Guard(std::move(next)), expected_(login.username + ':' + login.password) {
    spec::BasicAuthenticationSpec::checkUsername(login.username, "authentication.username");
  }

 private:
  std::optional<Response> intercept(const Request& head) const override {
    const auto shown = text::base64_decode(head.credentials("Basic").value_or(""));
    if (shown && secrets::equal(*shown, expected_)) return std::nullopt;
    return unauthorized("Basic", ", charset=\"UTF-8\"");
  }

  std::string expected_;
};

}  // namespace tembra::engine
