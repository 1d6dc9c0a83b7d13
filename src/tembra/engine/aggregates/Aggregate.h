#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tembra/engine/util/OperationStepExecutor.h"
#include "tembra/spec/aggregates/AggregateSpec.h"

namespace tembra::engine {

/// One function of an aggregate. It runs in the context of the operation that refers to it.
class AggregateFlow {
 public:
  AggregateFlow(const spec::AggregateFlowSpec& spec, const Capability& capability)
      : spec_(spec), stepExecutor_(capability, spec) {}

  const std::string& getName() const { return spec_.name; }
  const auto& getInputParameters() const { return spec_.inputParameters; }

  StepExecutionResult execute(StepExecutionContext& context) const {
    return stepExecutor_.execute(context);
  }

  const std::optional<std::string>& binaryOperation() const {
    return stepExecutor_.binaryOperation();
  }

 private:
  const spec::AggregateFlowSpec& spec_;
  OperationStepExecutor stepExecutor_;
};

/// The running form of an entry of "aggregates".
class Aggregate {
 public:
  /// Both must outlive this. Throws for a function that could never run.
  Aggregate(const spec::AggregateSpec& spec, const Capability& capability)
      : namespace_(spec.namespaceName) {
    for (const auto& function : spec.functions) flows_.emplace_back(function, capability);
  }
  Aggregate(Aggregate&&) = default;

  const std::string& getNamespace() const { return namespace_; }

  /// Null when there is none.
  const AggregateFlow* findFlow(std::string_view name) const {
    const auto found = std::ranges::find(flows_, name, &AggregateFlow::getName);
    return found != flows_.end() ? &*found : nullptr;
  }

 private:
  std::string namespace_;
  std::vector<AggregateFlow> flows_;
};

}  // namespace tembra::engine
