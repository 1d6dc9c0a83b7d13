#include "tembra/engine/util/OperationStepExecutor.h"

#include <algorithm>

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/scripting/ScriptStepExecutor.h"
#include "tembra/engine/util/FailureContext.h"
#include "tembra/engine/util/HandlingContext.h"
#include "tembra/engine/util/Lookup.h"
#include "tembra/engine/util/Resolver.h"

namespace tembra::engine {
namespace {

using Run = std::function<StepOutput(StepExecutionContext&)>;

json::Tree fill(const json::Tree& templates, const Capability& capability,
                StepExecutionContext& context) {
  return Resolver::resolveValue(templates.root(), context.variables(capability.getBindings()));
}

Run handler_call(const Capability& capability, const spec::OperationStepCallSpec& step) {
  return [&](StepExecutionContext& context) {
    const auto registry = capability.getStepHandlerRegistry();
    const auto handler = registry ? registry->find(step.call) : nullptr;
    if (!handler) throw errors::RuntimeError("Unknown step handler: " + step.call);
    const json::Tree input = fill(step.inputParameters, capability, context);
    return StepOutput{handler->execute(input.root())};
  };
}

Run findClientRequestFor(const Capability& capability, const spec::OperationStepCallSpec& step) {
  for (const auto& client : capability.getClientAdapters()) {
    const auto* adapter = dynamic_cast<const HttpClientAdapter*>(client.get());
    const ConsumedOperation* operation = adapter ? adapter->findOperation(step.call) : nullptr;
    if (!operation) continue;
    operation->checkNames(step.inputParameters.root());
    return [&, adapter, operation](StepExecutionContext& context) {
      const json::Tree input = fill(step.inputParameters, capability, context);
      return HandlingContext(*adapter, *operation, input.root()).handle(context.maxBinaryBytes);
    };
  }
  for (const auto& consumer : capability.getSpec().capability.consumes) {
    if (consumer->type == "http" || !step.call.starts_with(consumer->namespaceName + '/')) continue;
    return [&step, type = consumer->type](StepExecutionContext&) -> StepOutput {
      throw errors::RuntimeError("Cannot call " + step.call + ": consumers of type '" + type +
                                 "' are not supported");
    };
  }
  throw errors::InvalidArgumentError("Unknown consumed operation: " + step.call);
}

Run lookup(const Capability& capability, const spec::OperationStepLookupSpec& step,
           const spec::ServerCallSpec& call) {
  const auto is_source = [&](const auto& other) {
    return step.source == other->name || step.source.starts_with(other->name + '.');
  };
  const auto position = std::ranges::find(call.steps, &step, [](auto& each) { return each.get(); });
  if (std::none_of(call.steps.begin(), position, is_source)) {
    throw errors::InvalidArgumentError("The source " + step.source + " is no earlier step");
  }
  Resolver::checkTemplates(step.value.root());
  return [&](StepExecutionContext& context) {
    const json::Tree wanted = fill(step.value, capability, context);
    return StepOutput{look_up(step, context.variables(), wanted.root())};
  };
}

Run script_run(const Capability& capability, const spec::OperationStepScriptSpec& step) {
  ScriptStepExecutor executor(step);
  executor.setScriptingSpec(capability.getScriptingSpec());
  // Without the bindings: a script has no need of secrets.
  return [executor](StepExecutionContext& context) {
    return StepOutput{executor.execute(context.variables())};
  };
}

Run prepare(const Capability& capability, const spec::OperationStepSpec& step,
            const spec::ServerCallSpec& call) {
  if (const auto* calling = dynamic_cast<const spec::OperationStepCallSpec*>(&step)) {
    Resolver::checkTemplates(calling->inputParameters.root());
    return calling->callsHandler() ? handler_call(capability, *calling)
                                   : findClientRequestFor(capability, *calling);
  }
  if (const auto* looking = dynamic_cast<const spec::OperationStepLookupSpec*>(&step)) {
    return lookup(capability, *looking, call);
  }
  return script_run(capability, dynamic_cast<const spec::OperationStepScriptSpec&>(step));
}

}  // namespace

OperationStepExecutor::OperationStepExecutor(const Capability& capability,
                                             const spec::ServerCallSpec& call)
    : capability_(capability) {
  const std::string place = "Operation '" + call.name + "'";
  for (const auto& step : call.steps) {
    building(place + ", step '" + step->name + "'", [&] {
      steps_.push_back({*step, prepare(capability, *step, call)});
    });
  }
  building(place, [&] {
    if (call.ref) flow_ = &capability.lookupFlow(*call.ref);
    if (!call.outputParameters.empty()) outputMapping_.emplace(call.outputParameters);
  });
}

StepOutput OperationStepExecutor::execute(StepExecutionContext& context) const {
  StepOutput last = flow_ ? flow_->execute(context) : executeSteps(context);
  if (!outputMapping_) return last;
  const json::Value variables = context.variables(capability_.getBindings());
  return {outputMapping_->applyOutputMappings(last.value.root(), variables)};
}

StepOutput OperationStepExecutor::executeSteps(StepExecutionContext& context) const {
  StepOutput last;
  for (const Step& step : steps_) {
    const auto began = std::chrono::steady_clock::now();
    const auto record = [&](bool failed) {
      context.records.push_back(
          {step.spec.name, step.spec.type, std::chrono::steady_clock::now() - began, failed});
    };
    try {
      last = step.run(context);
    } catch (...) {
      record(true);
      throw;
    }
    record(false);
    context.addOutput(step.spec.name, last.value);
  }
  return last;
}

}  // namespace tembra::engine
