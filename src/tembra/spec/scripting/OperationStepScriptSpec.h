#pragma once

#include <string>

#include "tembra/spec/util/OperationStepSpec.h"

namespace tembra::spec {

struct OperationStepScriptSpec : OperationStepSpec {
  std::string language;
  /// Never filled as a template.
  std::string source;
};

}  // namespace tembra::spec
