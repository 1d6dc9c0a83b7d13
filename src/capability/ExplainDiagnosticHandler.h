#pragma once

#include "capability/CodeCatalogue.h"
#include "tembra/engine/step/StepHandler.h"

namespace vostrela::capability {

/// "do-explain": what the input's "code" means and how to fix it, or else where to look.
class ExplainDiagnosticHandler final : public tembra::engine::StepHandler {
 public:
  json::Tree execute(json::Value input) const override;

 private:
  CodeCatalogue catalogue_;
};

}  // namespace vostrela::capability
