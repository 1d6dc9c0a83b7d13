#include "tembra/engine/exposes/ServerAdapters.h"

#include <algorithm>

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"

namespace tembra::engine {
namespace {

std::unique_ptr<ServerAdapter> make_adapter(Capability& capability, const spec::ServerSpec& spec) {
  if (const auto* mcp = dynamic_cast<const spec::McpServerSpec*>(&spec); mcp && !mcp->port) {
    return std::make_unique<McpServerAdapter>(capability, *mcp);
  }
  throw errors::RuntimeError("HTTP servers are not available yet");
}

}  // namespace

std::vector<std::unique_ptr<ServerAdapter>> make_server_adapters(Capability& capability) {
  const auto& servers = capability.getSpec().capability.exposes;
  if (std::ranges::count_if(servers, [](const auto& server) { return !server->port; }) > 1) {
    throw errors::InvalidArgumentError("Only one server can use standard input and output");
  }
  std::vector<std::unique_ptr<ServerAdapter>> adapters;
  for (const auto& server : servers) adapters.push_back(make_adapter(capability, *server));
  return adapters;
}

}  // namespace tembra::engine
