#pragma once

#include "tembra/engine/util/StepExecutionContext.h"
#include "tembra/spec/exposes/ServerCallSpec.h"

namespace tembra {
class Capability;
}

namespace tembra::engine {

/// Runs the steps of operations, for any number of threads.
class OperationStepExecutor {
 public:
  explicit OperationStepExecutor(const Capability& capability) : capability_(capability) {}

  /// Throws for an operation that could never run. Handlers are registered later, so their names
  /// are not checked.
  void check(const spec::ServerCallSpec& call) const;

  /// Runs the steps in order and gives the operation's answer.
  StepOutput execute(const spec::ServerCallSpec& call, StepExecutionContext& context) const;

 private:
  StepOutput executeSteps(const spec::ServerCallSpec& call, StepExecutionContext& context) const;
  StepOutput executeStep(const spec::OperationStepSpec& step, StepExecutionContext& context) const;
  json::Tree callHandler(const std::string& name, json::Value input) const;

  const Capability& capability_;
};

}  // namespace tembra::engine
