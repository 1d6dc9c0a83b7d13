#include "tembra/engine/exposes/ExposedOperation.h"

#include "errors/Errors.h"
#include "tembra/Capability.h"
#include "tembra/engine/util/FailureContext.h"

namespace tembra::engine {
namespace {

std::int64_t resolveMaxBinaryBytes(const spec::ServerSpec& server) {
  return building("Server " + server.shownName() + ", maxBinarySize",
                  [&] { return BinarySize::parseOrDefault(server.maxBinarySize); });
}

}  // namespace

ExposedOperation::ExposedOperation(const Capability& capability, const spec::ServerSpec& server,
                                   const spec::ServerCallSpec& call, std::string default_name)
    : capability_(capability),
      server_(server),
      name_(call.name.empty() ? std::move(default_name) : call.name),
      parameters_(call.inputParameters),
      stepExecutor_(capability, call, name_),
      maxBinaryBytes_(resolveMaxBinaryBytes(server)) {}

StepExecutionResult ExposedOperation::run(json::Value arguments) const {
  const auto started_at = std::chrono::system_clock::now();
  const auto began = std::chrono::steady_clock::now();
  StepExecutionContext context(arguments);
  context.maxBinaryBytes = maxBinaryBytes_;
  const auto report = [&](Outcome outcome) {
    const OperationRecord record{
        .exposeNamespace = server_.namespaceName,
        .name = name_,
        .startedAt = started_at,
        .duration = std::chrono::steady_clock::now() - began,
        .outcome = outcome,
        .steps = context.records,
    };
    for (OperationObserver* observer : capability_.getObservers()) observer->onOperation(record);
  };

  StepExecutionResult output;
  try {
    parameters_.check(arguments);
    output = stepExecutor_.execute(context);
  } catch (const errors::InvalidArgumentError&) {
    report(Outcome::Refused);
    throw;
  } catch (...) {
    report(Outcome::Failed);
    throw;
  }
  report(Outcome::Succeeded);
  return output;
}

}  // namespace tembra::engine
