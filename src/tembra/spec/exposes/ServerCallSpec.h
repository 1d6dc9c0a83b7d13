#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/InputParameterSpec.h"
#include "tembra/spec/OutputParameterSpec.h"
#include "tembra/spec/util/OperationStepSpec.h"

namespace tembra::spec {

/// An operation, whichever way it is exposed: what it takes, what it does and what it answers.
struct ServerCallSpec {
  std::string name;
  std::optional<std::string> description;
  /// An aggregate's function as "namespace/function", in place of steps of its own.
  std::optional<std::string> ref;
  std::vector<InputParameterSpec> inputParameters;
  std::vector<std::shared_ptr<const OperationStepSpec>> steps;
  std::vector<OutputParameterSpec> outputParameters;

  void readCall(const SpecNode& node) {
    node.ignore({"method", "hints"});
    name = node["name"].text().value_or("");
    description = node["description"].text();
    ref = node["ref"].text();
    inputParameters = node["inputParameters"].namedList(InputParameterSpec::read);
    steps = node["steps"].namedList(OperationStepSpec::read);
    outputParameters = node["outputParameters"].namedList(OutputParameterSpec::read);
  }
};

}  // namespace tembra::spec
