/*
 * Runs the steps of one operation and maps their outputs to its answer. The constructor turns each
 * step into a function and refuses some faults early, such as a lookup in a later step. execute()
 * then runs the functions in order, or a referenced flow in their place, with one context that
 * gathers each output under its step's name for later templates. The functions refer to the
 * capability and the step specs without copying them, so both must outlive this object.
 */
#include "tembra/engine/util/OperationStepExecutor.h"

#include <algorithm>

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/scripting/ScriptStepExecutor.h"
#include "tembra/engine/util/FailureContext.h"
#include "tembra/engine/util/Resolver.h"
#include "tembra/engine/util/steps/HandlingContext.h"
#include "tembra/engine/util/steps/Lookup.h"

namespace tembra::engine {
namespace {

using Run = std::function<StepExecutionResult(StepExecutionContext&)>;

// The bytes of a binary answer are no JSON value: passed to anything but the caller, they would be
// a null that passes for an answer.
constexpr std::string_view kUnmappable = "Output parameters cannot map the binary answer of ";
constexpr std::string_view kUnfollowable = "Steps cannot follow the binary answer of ";

/// Fills a step's templates from the bindings, the arguments and the earlier outputs.
json::Tree mergeWithParameters(const json::Tree& templates, const Capability& capability,
                               StepExecutionContext& context) {
  return Resolver::resolveValue(templates.root(), context.variables(capability.getBindings()));
}

Run handler_call(const Capability& capability, const spec::OperationStepCallSpec& step) {
  return [&](StepExecutionContext& context) {
    // Looked up at each run and not at the build, so an unknown handler, or no registry at all,
    // fails only when the step runs.
    const auto registry = capability.getStepHandlerRegistry();
    const auto handler = registry ? registry->find(step.call) : nullptr;
    if (!handler) throw errors::RuntimeError("Unknown step handler: " + step.call);
    const json::Tree input = mergeWithParameters(step.inputParameters, capability, context);
    return StepExecutionResult{handler->execute(input.root())};
  };
}

struct Consumed {
  const HttpClientAdapter* adapter = nullptr;
  const ConsumedOperation* operation = nullptr;
};

Consumed find_consumed(const Capability& capability, const std::string& call) {
  for (const auto& client : capability.getClientAdapters()) {
    // Clients that are no HTTP adapter are passed over; the first one that knows the operation
    // wins.
    const auto* adapter = dynamic_cast<const HttpClientAdapter*>(client.get());
    const ConsumedOperation* operation = adapter ? adapter->getOperationSpec(call) : nullptr;
    if (operation) return {adapter, operation};
  }
  return {};
}

/// The name of the consumed operation that the step calls, when it answers with bytes.
std::optional<std::string> binary_operation_of(const Capability& capability,
                                               const spec::OperationStepSpec& step) {
  const auto* calling = dynamic_cast<const spec::OperationStepCallSpec*>(&step);
  if (!calling || calling->callsHandler()) return std::nullopt;
  const ConsumedOperation* operation = find_consumed(capability, calling->call).operation;
  // Without a converter the answer stays bytes. An unknown operation needs no error here, since
  // prepare() has dealt with it before.
  if (!operation || operation->converter()) return std::nullopt;
  return operation->name();
}

// Has three outcomes: a known operation is called, one in the namespace of an unsupported consumer
// type fails when the step runs, and anything else fails the build.
Run findClientRequestFor(const Capability& capability, const spec::OperationStepCallSpec& step) {
  if (const Consumed found = find_consumed(capability, step.call); found.operation) {
    const auto* adapter = found.adapter;
    const auto* operation = found.operation;
    operation->checkNames(step.inputParameters.root());
    // The two pointers are locals, so they are copied into the function; the references lead to
    // objects that live on.
    return [&, adapter, operation](StepExecutionContext& context) {
      const json::Tree input = mergeWithParameters(step.inputParameters, capability, context);
      return HandlingContext(*adapter, *operation, input.root()).handle(context.maxBinaryBytes);
    };
  }
  for (const auto& consumer : capability.getSpec().capability.consumes) {
    // The slash keeps a namespace "pet" from claiming "pets/list".
    if (consumer->type == "http" || !step.call.starts_with(consumer->namespaceName + '/')) continue;
    return [&step, type = consumer->type](StepExecutionContext&) -> StepExecutionResult {
      throw errors::RuntimeError("Cannot call " + step.call + ": consumers of type '" + type +
                                 "' are not supported");
    };
  }
  throw errors::InvalidArgumentError("Unknown consumed operation: " + step.call);
}

Run lookup(const Capability& capability, const spec::OperationStepLookupSpec& step,
           const spec::ServerCallSpec& call) {
  const auto is_source = [&](const auto& other) {
    // For a step "pets", the sources "pets" and "pets.items" fit but "petshop" does not.
    return step.source == other->name || step.source.starts_with(other->name + '.');
  };
  // Finds this step by its address; the range before it holds just the earlier steps, so a step
  // cannot search its own output.
  const auto position = std::ranges::find(call.steps, &step, [](auto& each) { return each.get(); });
  if (std::none_of(call.steps.begin(), position, is_source)) {
    throw errors::InvalidArgumentError("The source " + step.source + " is no earlier step");
  }
  Resolver::checkTemplates(step.value.root());
  return [&](StepExecutionContext& context) {
    const json::Tree wanted = mergeWithParameters(step.value, capability, context);
    // The wanted value may come from a binding, but the searched variables are taken without the
    // bindings.
    return StepExecutionResult{look_up(step, context.variables(), wanted.root())};
  };
}

Run script_run(const Capability& capability, const spec::OperationStepScriptSpec& step) {
  ScriptStepExecutor executor(step);
  executor.setScriptingSpec(capability.getScriptingSpec());
  // Without the bindings: a script has no need of secrets.
  return [executor](StepExecutionContext& context) {
    return StepExecutionResult{executor.execute(context.variables())};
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
  // The cast to a reference throws std::bad_cast for a further type of step, which building() lets
  // through, as it catches only errors::Error.
  return script_run(capability, dynamic_cast<const spec::OperationStepScriptSpec&>(step));
}

}  // namespace

OperationStepExecutor::OperationStepExecutor(const Capability& capability,
                                             const spec::ServerCallSpec& call,
                                             std::string_view name)
    : capability_(capability) {
  const std::string place = "Operation '" + std::string(name.empty() ? call.name : name) + "'";
  // Of the last step.
  std::optional<std::string> bytes;
  for (const auto& step : call.steps) {
    building(place + ", step '" + step->name + "'", [&] {
      // Checked before this step is prepared, while the name still belongs to the step before:
      // with a binary first step, the second is refused.
      if (bytes) throw errors::InvalidArgumentError(std::string(kUnfollowable) + *bytes);
      steps_.push_back({*step, prepare(capability, *step, call)});
      bytes = binary_operation_of(capability, *step);
    });
  }
  building(place, [&] {
    // A referenced flow replaces the steps at execution, so its answer decides whether there are
    // bytes.
    if (call.ref) flow_ = &capability.lookupFlow(*call.ref);
    if (flow_) bytes = flow_->binaryOperation();
    if (call.outputParameters.empty()) {
      binaryOperation_ = std::move(bytes);
    } else if (bytes) {
      throw errors::InvalidArgumentError(std::string(kUnmappable) + *bytes);
    } else {
      outputMapping_.emplace(call.outputParameters);
    }
  });
}

StepExecutionResult OperationStepExecutor::execute(StepExecutionContext& context) const {
  StepExecutionResult last = flow_ ? flow_->execute(context) : executeSteps(context);
  // Bytes come only from the last step, and never where there is an output mapping: the build
  // refuses both.
  if (!outputMapping_) return last;
  // Taken after the run, so that the mappings see the outputs the steps have added.
  const json::Value variables = context.variables(capability_.getBindings());
  return {outputMapping_->applyOutputMappings(last.value.root(), variables)};
}

StepExecutionResult OperationStepExecutor::executeSteps(StepExecutionContext& context) const {
  StepExecutionResult last;
  for (const Step& step : steps_) {
    const auto began = std::chrono::steady_clock::now();
    const auto record = [&](bool failed) {
      context.records.push_back(
          {step.spec.name, step.spec.type, std::chrono::steady_clock::now() - began, failed});
    };
    try {
      last = step.run(context);
    } catch (...) {
      // A failed step is recorded with its time too, then the exception goes on, so its output is
      // not added and no later step runs.
      record(true);
      throw;
    }
    record(false);
    // Must come before the next step runs, whose templates or lookup may name this output.
    context.addOutput(step.spec.name, last.value);
  }
  return last;
}

}  // namespace tembra::engine
