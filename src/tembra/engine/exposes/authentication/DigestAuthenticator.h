#pragma once

#include <string>

#include "tembra/engine/exposes/Restlet.h"
#include "tembra/engine/exposes/authentication/DigestNonces.h"

namespace tembra::engine {

/// The Digest scheme (RFC 7616) for one user, with SHA-256 and the quality of protection "auth".
/// libmicrohttpd's own gives clients that ask in the same second one nonce to fight over.
class DigestAuthenticator : public Guard {
 public:
  DigestAuthenticator(const http::Credentials& login, RestletPtr next);

 private:
  std::optional<Response> intercept(const Request& head) const override;
  Response challenge(bool is_stale) const;

  /// The hash of the user's name, the realm and the password.
  std::string loginHash_;
  mutable DigestNonces nonces_;
};

}  // namespace tembra::engine
