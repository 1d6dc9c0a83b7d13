#pragma once

#include <string>

#include "tembra/spec/consumes/http/tunnel/TunnelConfigSpec.h"

namespace tembra::engine {

/// A route into a private network, through an entrance on this machine.
class Tunnel {
 public:
  virtual ~Tunnel() = default;

  /// May return before the tunnel is ready. The identity is a secret.
  virtual void start(const spec::TunnelConfigSpec& config, const std::string& identity) = 0;
  virtual bool isReady() const = 0;

  /// The "host:port" at which the connections for a URL enter. Called from any thread.
  virtual std::string entranceFor(const std::string& url) const = 0;

  virtual void close() = 0;
};

}  // namespace tembra::engine
