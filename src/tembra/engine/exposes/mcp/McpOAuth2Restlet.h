#pragma once

#include <string>

#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/engine/exposes/authentication/OAuth2AuthenticationRestlet.h"

namespace tembra::engine {

/// Also tells clients where to get a token: it serves the protected resource metadata (RFC 9728) to
/// anyone, and names it in its challenges.
class McpOAuth2Restlet : public OAuth2AuthenticationRestlet {
 public:
  /// Without a "resource", the metadata names the address that `server` listens on.
  McpOAuth2Restlet(spec::OAuth2AuthenticationSpec spec, RestletPtr next,
                   const ServerAdapter& server, std::optional<std::string> jwk_set = std::nullopt)
      : OAuth2AuthenticationRestlet(std::move(spec), std::move(next), std::move(jwk_set)),
        server_(server) {}

 private:
  std::optional<Response> intercept(const Request& head) const override;
  std::string challengeParameters() const override;

  // These are not kept, since the port may be known only once the server has started.
  std::string resource() const;
  std::string metadataPath() const;
  std::string metadataUri() const;
  Response buildProtectedResourceMetadata() const;

  const ServerAdapter& server_;
};

}  // namespace tembra::engine
