/*
 * Refuses requests whose Origin header names a place other than the server itself. intercept()
 * judges the header and isOwn() compares it with the loopback names, the server's own origin and
 * the public one found at construction.
 */
#include "tembra/engine/exposes/mcp/OriginGuard.h"

#include "tembra/Capability.h"
#include "tembra/engine/util/Resolver.h"

namespace tembra::engine {

OriginGuard::OriginGuard(const ServerAdapter& server, RestletPtr next)
    : Guard(std::move(next)), server_(server) {
  const auto* oauth2 =
      dynamic_cast<const spec::OAuth2AuthenticationSpec*>(server.getSpec().authentication.get());
  if (oauth2 && oauth2->resource) {
    publicOrigin_ = origin_of(
        Resolver::resolveMustacheTemplate(*oauth2->resource, server.getCapability().getBindings()));
  }
}

std::optional<Response> OriginGuard::intercept(const Request& head) const {
  const auto origin = head.header("Origin");
  // Of two, a proxy in front may have checked the other.
  if (head.count("Origin") > 1) return error_response(400, "The Origin header is repeated");
  // A request without the header passes, as programs other than browsers usually send none.
  if (!origin || isOwn(*origin)) return std::nullopt;
  return error_response(403, "Requests from this origin are not allowed");
}

bool OriginGuard::isOwn(std::string_view origin) const {
  // The port is asked for at each request, as it may be unknown at construction.
  for (const char* host : {"localhost", "127.0.0.1", "::1"}) {
    if (origin == "http://" + httpserver::authority(host, server_.getPort())) return true;
  }
  return origin == server_.getOrigin() || origin == publicOrigin_;
}

}  // namespace tembra::engine
