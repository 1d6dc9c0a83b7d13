#pragma once

#include <memory>

#include "tembra/spec/exposes/ServerSpec.h"
#include "tembra/spec/observability/ObservabilitySpec.h"

namespace tembra::spec {

/// Holds for the script steps of the whole capability.
struct ScriptingManagementSpec {
  bool enabled = true;
};

/// The server through which operators watch a capability.
struct ControlServerSpec : ServerSpec {
  std::shared_ptr<ServerSpec> clone() const override {
    return std::make_shared<ControlServerSpec>(*this);
  }

  ScriptingManagementSpec scripting;
  ObservabilitySpec observability;

  static std::shared_ptr<ControlServerSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
