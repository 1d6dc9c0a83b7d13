#include "tembra/engine/consumes/ClientAdapters.h"

#include <map>
#include <string>

#include "errors/Errors.h"

#include "tembra/Capability.h"
#include "tembra/engine/consumes/http/HttpClientAdapter.h"
#include "tembra/engine/util/FailureContext.h"

namespace tembra::engine {
namespace {

constexpr std::chrono::seconds kTunnelTimeout{30};

void for_each_http_consumer(const Capability& capability, auto work) {
  for (const auto& consumer : capability.getSpec().capability.consumes) {
    const auto* http = dynamic_cast<const spec::HttpClientSpec*>(consumer.get());
    if (http) building("Consumer " + http->shownName(), [&] { work(*http); });
  }
}

// A call reaches the first operation of its name, and the others would go unused without a word. A
// slash in a namespace or a name lets two different operations have one. A consumer of another
// type answers every call below its namespace.
void require_one_operation_per_name(const spec::CapabilitySpec& capability) {
  std::map<std::string, std::string> owners;
  for (const auto& consumer : capability.consumes) {
    const auto* http = dynamic_cast<const spec::HttpClientSpec*>(consumer.get());
    if (!http) continue;
    for (const spec::HttpClientResourceSpec& resource : http->resources) {
      for (const spec::HttpClientOperationSpec& operation : resource.operations) {
        std::string owner = "operation '" + operation.name + "' of resource '" + resource.name +
                            "' of consumer " + http->shownName();
        const std::string name = http->namespaceName + '/' + resource.name + '/' + operation.name;
        const auto [earlier, added] = owners.emplace(name, owner);
        if (!added) {
          throw errors::InvalidArgumentError("Two consumed operations are called " + name + ": " +
                                             earlier->second + ", and " + owner);
        }
      }
    }
  }
  for (const auto& consumer : capability.consumes) {
    if (consumer->type == "http" || consumer->isImport()) continue;
    const std::string below = consumer->namespaceName + '/';
    for (const auto& [name, owner] : owners) {
      if (!name.starts_with(below)) continue;
      throw errors::InvalidArgumentError("A call of " + name + " would name both " + owner +
                                         ", and consumer " + consumer->shownName() + " of type '" +
                                         consumer->type + "'");
    }
  }
}

}  // namespace

std::vector<std::unique_ptr<ClientAdapter>> make_client_adapters(const Capability& capability,
                                                                 const TunnelProviders& providers) {
  require_one_operation_per_name(capability.getSpec().capability);
  const json::Value bindings = capability.getBindings();
  std::vector<TunnelBootstrap::Declaration> tunnels;
  for_each_http_consumer(capability, [&](const spec::HttpClientSpec& spec) {
    if (spec.tunnel)
      tunnels.push_back({HttpClientAdapter::extractHost(spec, bindings), *spec.tunnel});
  });
  const TunnelRouteTable routes =
      TunnelBootstrap(providers).discoverAndStart(tunnels, kTunnelTimeout, bindings);

  std::vector<std::unique_ptr<ClientAdapter>> adapters;
  for_each_http_consumer(capability, [&](const spec::HttpClientSpec& spec) {
    adapters.push_back(std::make_unique<HttpClientAdapter>(capability, spec, bindings, routes));
  });
  return adapters;
}

}  // namespace tembra::engine
