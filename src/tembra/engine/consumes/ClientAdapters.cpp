#include "tembra/engine/consumes/ClientAdapters.h"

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

}  // namespace

std::vector<std::unique_ptr<ClientAdapter>> make_client_adapters(const Capability& capability,
                                                                 const TunnelProviders& providers) {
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
