#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "errors/Errors.h"
#include "tembra/engine/consumes/tunnel/Tunnel.h"
#include "text/Unicode.h"

namespace tembra::engine {

/// The tunnel of each host that has one. Copies share the tunnels.
class TunnelRouteTable {
 public:
  /// Throws InvalidArgumentError when the host has a tunnel already.
  void registerTunnel(std::string_view host, std::shared_ptr<Tunnel> tunnel) {
    if (!byHost_.try_emplace(normalize(host), std::move(tunnel)).second) {
      throw errors::InvalidArgumentError(
          "Two consumers declare a tunnel for one host; declared once, it serves both");
    }
  }

  /// Null for a host that is reached directly.
  std::shared_ptr<Tunnel> find(std::string_view host) const {
    const auto route = byHost_.find(normalize(host));
    return route != byHost_.end() ? route->second : nullptr;
  }

  static std::string normalize(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    return text::to_lower(host);
  }

 private:
  std::map<std::string, std::shared_ptr<Tunnel>> byHost_;
};

}  // namespace tembra::engine
