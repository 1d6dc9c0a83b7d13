/*
 * Chooses an adapter class for each entry of the "exposes" section by the entry's run-time type
 * and builds the adapters without starting them. The limit on servers without a port is checked
 * first, so a refused spec builds none.
 */
#include "tembra/engine/exposes/ServerAdapters.h"

#include <algorithm>

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/exposes/control/ControlServerAdapter.h"
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"
#include "tembra/engine/exposes/rest/RestServerAdapter.h"
#include "tembra/engine/exposes/skill/SkillServerAdapter.h"

namespace tembra::engine {
namespace {

std::unique_ptr<ServerAdapter> make_adapter(Capability& capability, const spec::ServerSpec& spec) {
  if (const auto* mcp = dynamic_cast<const spec::McpServerSpec*>(&spec)) {
    return std::make_unique<McpServerAdapter>(capability, *mcp);
  }
  if (const auto* rest = dynamic_cast<const spec::RestServerSpec*>(&spec)) {
    return std::make_unique<RestServerAdapter>(capability, *rest);
  }
  if (const auto* skill = dynamic_cast<const spec::SkillServerSpec*>(&spec)) {
    return std::make_unique<SkillServerAdapter>(capability, *skill);
  }
  // A cast to a reference, unlike the pointer casts above: a spec of yet another type throws
  // std::bad_cast here.
  const auto& control = dynamic_cast<const spec::ControlServerSpec&>(spec);
  return std::make_unique<ControlServerAdapter>(capability, control);
}

}  // namespace

std::vector<std::unique_ptr<ServerAdapter>> make_server_adapters(Capability& capability) {
  const auto& servers = capability.getSpec().capability.exposes;
  // An entry without a port counts as one on standard input and output. One such entry beside port
  // 8080 passes; two give a count of 2 and throw.
  if (std::ranges::count_if(servers, [](const auto& server) { return !server->port; }) > 1) {
    throw errors::InvalidArgumentError("Only one server can use standard input and output");
  }
  std::vector<std::unique_ptr<ServerAdapter>> adapters;
  for (const auto& server : servers) adapters.push_back(make_adapter(capability, *server));
  return adapters;
}

}  // namespace tembra::engine
