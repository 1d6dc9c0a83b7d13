#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tembra/engine/util/OutputMapping.h"
#include "tembra/engine/util/StepExecutionContext.h"
#include "tembra/spec/exposes/ServerCallSpec.h"

namespace tembra {
class Capability;
}

namespace tembra::engine {

class AggregateFlow;

/// Runs the steps of one operation, for any number of threads.
class OperationStepExecutor {
 public:
  /// Both must outlive this. Throws InvalidArgumentError for an operation that could never run.
  /// Handlers are registered later, so their names are not checked.
  OperationStepExecutor(const Capability& capability, const spec::ServerCallSpec& call);

  /// Runs the steps in order and gives the operation's answer. Throws UpstreamError when a consumed
  /// API is at fault, and InvalidArgumentError when the caller is.
  StepOutput execute(StepExecutionContext& context) const;

 private:
  struct Step {
    const spec::OperationStepSpec& spec;
    std::function<StepOutput(StepExecutionContext&)> run;
  };

  StepOutput executeSteps(StepExecutionContext& context) const;

  const Capability& capability_;
  std::vector<Step> steps_;
  const AggregateFlow* flow_ = nullptr;
  std::optional<OutputMapping> outputMapping_;
};

}  // namespace tembra::engine
