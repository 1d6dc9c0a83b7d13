#include "tembra/engine/util/OperationStepExecutor.h"

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/util/Resolver.h"

namespace tembra::engine {

void OperationStepExecutor::check(const spec::ServerCallSpec& call) const {
  if (call.ref || !call.outputParameters.empty()) {
    throw errors::RuntimeError("References and output parameters are not available yet");
  }
  for (const auto& step : call.steps) {
    const auto* call_step = dynamic_cast<const spec::OperationStepCallSpec*>(step.get());
    if (!call_step || !call_step->callsHandler()) {
      throw errors::RuntimeError("Only steps that call a handler are available yet");
    }
    Resolver::checkTemplates(call_step->inputParameters.root());
  }
}

StepOutput OperationStepExecutor::execute(const spec::ServerCallSpec& call,
                                          StepExecutionContext& context) const {
  return executeSteps(call, context);
}

StepOutput OperationStepExecutor::executeSteps(const spec::ServerCallSpec& call,
                                               StepExecutionContext& context) const {
  StepOutput last;
  for (const auto& step : call.steps) {
    const auto began = std::chrono::steady_clock::now();
    const auto record = [&](bool failed) {
      context.records.push_back(
          {step->name, step->type, std::chrono::steady_clock::now() - began, failed});
    };
    try {
      last = executeStep(*step, context);
    } catch (...) {
      record(true);
      throw;
    }
    record(false);
    context.addOutput(step->name, last.value);
  }
  return last;
}

StepOutput OperationStepExecutor::executeStep(const spec::OperationStepSpec& step,
                                              StepExecutionContext& context) const {
  const auto& call = dynamic_cast<const spec::OperationStepCallSpec&>(step);
  const json::Tree input = Resolver::resolveValue(call.inputParameters.root(),
                                                  context.variables(capability_.getBindings()));
  return {callHandler(call.call, input.root())};
}

json::Tree OperationStepExecutor::callHandler(const std::string& name, json::Value input) const {
  const auto registry = capability_.getStepHandlerRegistry();
  const auto handler = registry ? registry->find(name) : nullptr;
  if (!handler) throw errors::RuntimeError("Unknown step handler: " + name);
  return handler->execute(input);
}

}  // namespace tembra::engine
