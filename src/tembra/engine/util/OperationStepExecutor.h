#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tembra/engine/util/StepExecutionContext.h"
#include "tembra/engine/util/steps/OutputMapping.h"
#include "tembra/spec/exposes/ServerCallSpec.h"

namespace tembra {
class Capability;
}

namespace tembra::engine {

class AggregateFlow;

/// Runs the steps of one operation, for any number of threads.
class OperationStepExecutor {
 public:
  /// Both must outlive this. Throws InvalidArgumentError for an operation that could never run,
  /// naming it `name`, or its own name when that is empty. Handlers are registered later, so
  /// their names are not checked.
  OperationStepExecutor(const Capability& capability, const spec::ServerCallSpec& call,
                        std::string_view name = "");

  /// Runs the steps in order and gives the operation's answer. Throws UpstreamError when a consumed
  /// API is at fault, and InvalidArgumentError when the caller is.
  StepExecutionResult execute(StepExecutionContext& context) const;

  /// The name of the consumed operation of format "binary" whose bytes are the answer.
  const std::optional<std::string>& binaryOperation() const { return binaryOperation_; }

 private:
  struct Step {
    const spec::OperationStepSpec& spec;
    std::function<StepExecutionResult(StepExecutionContext&)> run;
  };

  StepExecutionResult executeSteps(StepExecutionContext& context) const;

  const Capability& capability_;
  std::vector<Step> steps_;
  const AggregateFlow* flow_ = nullptr;
  std::optional<OutputMapping> outputMapping_;
  std::optional<std::string> binaryOperation_;
};

}  // namespace tembra::engine
