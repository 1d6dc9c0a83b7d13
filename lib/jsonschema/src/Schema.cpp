/*
 * Compiles a schema once and judges instances against the resulting program, with a fresh
 * evaluator for each call.
 */
#include "jsonschema/Schema.h"

#include <utility>

#include "Compiler.h"
#include "Evaluator.h"
#include "Explainer.h"
#include "Report.h"

namespace jsonschema {

Schema::Schema(json::Tree source, const Options& options)
    : program_(Compiler(std::move(source), options).compile()) {}

bool Schema::isValid(json::Value instance) const {
  return Evaluator(instance).accepts(*program_->root, instance);
}

std::vector<Violation> Schema::validate(json::Value instance) const {
  Evaluator evaluator(instance);
  // A valid instance ends here, so the cost of an explanation falls on failures alone.
  if (evaluator.accepts(*program_->root, instance)) return {};
  const auto explanation = Explainer(evaluator).explain(*program_->root, instance);
  return list_violations(*explanation, instance);
}

}  // namespace jsonschema
