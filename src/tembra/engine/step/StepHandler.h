#pragma once

#include "json/Tree.h"

namespace tembra::engine {

/// Program code that a "call" step reaches by name, possibly from several threads at once.
class StepHandler {
 public:
  virtual ~StepHandler() = default;

  /// `input` is the object of the step's filled input parameters. An InvalidArgumentError refuses
  /// the call as the caller's mistake; any other error is a failure of the operation.
  virtual json::Tree execute(json::Value input) const = 0;
};

}  // namespace tembra::engine
