#pragma once

#include <optional>
#include <string>

namespace tembra::spec {

/// The variables of a running capability, from which bindings without a file take their values.
class ExecutionContext {
 public:
  virtual ~ExecutionContext() = default;

  virtual std::optional<std::string> getVariable(const std::string& name) const = 0;
};

}  // namespace tembra::spec
