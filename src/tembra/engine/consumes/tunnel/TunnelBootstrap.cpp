#include "tembra/engine/consumes/tunnel/TunnelBootstrap.h"

#include <thread>

#include "logging/Logger.h"
#include "tembra/engine/util/BindingResolver.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLogger("TunnelBootstrap");
constexpr std::chrono::milliseconds kPollInterval{10};

std::string resolveIdentity(const spec::TunnelConfigSpec& config, json::Value bindings) {
  if (!config.identity) return "";
  return BindingResolver::resolveSecret(*config.identity, bindings, "The tunnel's identity");
}

bool waitReady(const Tunnel& tunnel, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!tunnel.isReady()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void closeQuietly(Tunnel* tunnel) {
  const std::unique_ptr<Tunnel> owned(tunnel);
  try {
    owned->close();
  } catch (const std::exception&) {
    kLogger.warn("A tunnel did not close cleanly");
  }
}

}  // namespace

TunnelRouteTable TunnelBootstrap::discoverAndStart(std::span<const Declaration> tunnels,
                                                   std::chrono::milliseconds timeout,
                                                   json::Value bindings) const {
  TunnelRouteTable routes;
  for (const auto& [host, config] : tunnels) {
    const std::shared_ptr<Tunnel> tunnel = loadTunnel(config.getType());
    routes.registerTunnel(host, tunnel);
    tunnel->start(config, resolveIdentity(config, bindings));
    if (!waitReady(*tunnel, timeout)) {
      throw errors::IoError("The " + config.getType() + " tunnel was not ready within " +
                            std::to_string(timeout.count()) + " ms");
    }
  }
  return routes;
}

std::shared_ptr<Tunnel> TunnelBootstrap::loadTunnel(const std::string& type) const {
  const auto provider = providers_.find(type);
  if (provider == providers_.end()) {
    throw errors::RuntimeError("Tunnels of type '" + type + "' are not supported");
  }
  return {provider->second().release(), closeQuietly};
}

}  // namespace tembra::engine
