#pragma once

#include <string>

#include "tembra/engine/exposes/InputParameters.h"
#include "tembra/engine/util/OperationStepExecutor.h"
#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::engine {

/// The one way in which an operation runs, be it a tool, a resource or a REST operation.
class ExposedOperation {
 public:
  /// All three must outlive this. Throws for an operation that could never run. Observers know one
  /// without a name by `default_name`.
  ExposedOperation(const Capability& capability, const spec::ServerSpec& server,
                   const spec::ServerCallSpec& call, std::string default_name = "");

  const std::string& name() const { return name_; }
  const InputParameters& parameters() const { return parameters_; }

  /// Checks the arguments, runs the steps and tells the capability's observers; for any thread.
  /// InvalidArgumentError means that the caller is at fault, UpstreamError that a consumed API is.
  StepOutput run(json::Value arguments) const;

 private:
  const Capability& capability_;
  const spec::ServerSpec& server_;
  std::string name_;
  InputParameters parameters_;
  OperationStepExecutor stepExecutor_;
  std::int64_t maxBinaryBytes_;
};

}  // namespace tembra::engine
