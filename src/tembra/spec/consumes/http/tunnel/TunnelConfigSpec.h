#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// The private network through which a consumer is reached.
struct TunnelConfigSpec {
  virtual ~TunnelConfigSpec() = default;

  std::string type;
  /// A template over the bindings.
  std::optional<std::string> identity;

  const std::string& getType() const { return type; }

  /// Null when the node is absent.
  static std::shared_ptr<const TunnelConfigSpec> read(const SpecNode& node);
};

struct ZitiTunnelConfigSpec : TunnelConfigSpec {
  std::optional<std::string> service;
};

}  // namespace tembra::spec
