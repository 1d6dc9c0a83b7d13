#pragma once

#include <string_view>

#include "tembra/engine/exposes/Router.h"
#include "tembra/engine/exposes/mcp/ProtocolDispatcher.h"

namespace tembra::engine {

/// The Streamable HTTP transport, without sessions and server-sent events: one message per POST.
class McpServerResource : public ServerResource {
 public:
  static constexpr std::string_view kPath = "/mcp";

  explicit McpServerResource(const ProtocolDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  Response handle(const Request& request, const PathVariables& variables) const override;
  bool readsBody() const override { return true; }
  std::optional<Response> refuseHead(const Request& head) const override;

 private:
  const ProtocolDispatcher& dispatcher_;
};

}  // namespace tembra::engine
