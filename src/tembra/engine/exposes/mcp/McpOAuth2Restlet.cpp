/*
 * Answers requests for the protected resource metadata itself and leaves the others to the OAuth 2
 * check of the base class. The path, the URI in the challenge and the document all derive from
 * resource(), so they agree with each other.
 */
#include "tembra/engine/exposes/mcp/McpOAuth2Restlet.h"

#include "json/Builder.h"
#include "tembra/engine/exposes/mcp/McpServerResource.h"
#include "tembra/engine/exposes/mcp/OriginGuard.h"

namespace tembra::engine {
namespace {

constexpr std::string_view kWellKnown = "/.well-known/oauth-protected-resource";

}  // namespace

// A client that has not seen a challenge tries the bare well-known path too.
std::optional<Response> McpOAuth2Restlet::intercept(const Request& head) const {
  // This comes before the base class looks at the request, so a client without a token can read
  // the metadata.
  if (head.path() != kWellKnown && head.path() != metadataPath()) {
    return OAuth2AuthenticationRestlet::intercept(head);
  }
  if (head.method == "GET" || head.method == "HEAD") return buildProtectedResourceMetadata();
  return method_not_allowed("GET, HEAD");
}

std::string McpOAuth2Restlet::challengeParameters() const {
  return ", resource_metadata=\"" + metadataUri() + '"';
}

std::string McpOAuth2Restlet::resource() const {
  return spec_.resource.value_or(server_.getOrigin() + std::string(McpServerResource::kPath));
}

std::string McpOAuth2Restlet::metadataPath() const {
  const std::string url = resource();
  // A resource with the path "/mcp" gives "/.well-known/oauth-protected-resource/mcp"; one with no
  // path, or just "/", gives the bare well-known path.
  const std::string path = url.substr(origin_of(url).size());
  return std::string(kWellKnown) + (path == "/" ? "" : path);
}

std::string McpOAuth2Restlet::metadataUri() const { return origin_of(resource()) + metadataPath(); }

Response McpOAuth2Restlet::buildProtectedResourceMetadata() const {
  json::Builder builder;
  return json_response(builder.object({
      {"resource", builder.string(resource())},
      {"authorization_servers", builder.array({builder.string(spec_.issuer)})},
      {"bearer_methods_supported", builder.array({builder.string("header")})},
  }));
}

}  // namespace tembra::engine
