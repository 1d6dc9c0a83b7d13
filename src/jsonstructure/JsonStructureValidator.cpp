/*
 * Validates a document in one of two ways: as a schema in its own right, or as an instance of the
 * configured schema. Findings from the library are converted to diagnostics and sorted.
 */
#include "jsonstructure/JsonStructureValidator.h"

#include "jsonstructure/SchemaValidator.h"

namespace vostrela::jsonstructure {

using spi::Severity;

spi::Diagnostics JsonStructureValidator::validate(const spi::Document& document) const {
  const auto root = document.root();
  if (!root) return {{Severity::ERROR, "null-input", "Document or root node is null"}};

  spi::Diagnostics found;
  for (library::Finding& finding : executeValidation(*root, document.sourcePath())) {
    found.push_back(toDiagnostic(std::move(finding)));
  }
  spi::sort_diagnostics(found);
  return found;
}

library::Findings JsonStructureValidator::executeValidation(
    json::Value root, const std::optional<std::string>& source_path) const {
  // Here the document is the schema, so the configured one is neither used nor compiled.
  if (mode_ == Mode::SCHEMA) return library::validate_schema(root, options_, source_path);
  // Concurrent calls share one compilation. If it throws, the flag stays unset and the next call
  // tries again.
  std::call_once(compilation_, [&] {
    // With a mode but no schema configured, a default LoadedSchema is compiled.
    const auto [tree, file] = schema_.value_or(jsonschema::LoadedSchema());
    compiled_.emplace(tree, options_, file);
  });
  return compiled_->validate(root);
}

spi::Diagnostic JsonStructureValidator::toDiagnostic(library::Finding finding) {
  // Only Warning maps to WARN; any other severity counts as an error.
  return {finding.severity == library::Severity::Warning ? Severity::WARN : Severity::ERROR,
          std::move(finding.code), std::move(finding.message), std::move(finding.path)};
}

}  // namespace vostrela::jsonstructure
