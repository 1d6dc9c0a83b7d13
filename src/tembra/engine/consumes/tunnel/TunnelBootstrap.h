#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "json/Value.h"
#include "tembra/engine/consumes/tunnel/TunnelRouteTable.h"

namespace tembra::engine {

/// The tunnel implementations by type name. The engine brings none of its own.
using TunnelProviders = std::map<std::string, std::function<std::unique_ptr<Tunnel>()>>;

/// Starts the tunnels of a capability.
class TunnelBootstrap {
 public:
  struct Declaration {
    std::string host;
    const spec::TunnelConfigSpec& config;
  };

  explicit TunnelBootstrap(TunnelProviders providers) : providers_(std::move(providers)) {}

  /// Returns when all are ready, and throws unless they get so: there is no falling back to a
  /// direct connection. A tunnel is closed when the last of its users lets go of it.
  TunnelRouteTable discoverAndStart(std::span<const Declaration> tunnels,
                                    std::chrono::milliseconds timeout, json::Value bindings) const;

 private:
  std::shared_ptr<Tunnel> loadTunnel(const std::string& type) const;

  TunnelProviders providers_;
};

}  // namespace tembra::engine
