/*
 * Turns a configuration into an ordered list of validators and runs that list over documents. The
 * builder discovers the factories, picks names, creates a validator for each and gates it by
 * format, while the schema validators may be joined into one that routes. Linting then gathers the
 * findings in run order, merges duplicates and sorts what is left.
 */
#include "core/Linter.h"

#include "core/DiagnosticDeduplicator.h"
#include "core/FormatGatedValidator.h"
#include "core/SchemaModelValidator.h"
#include "errors/Errors.h"

namespace vostrela::core {

spi::Diagnostics Linter::lint(const spi::Document& document) const {
  spi::Diagnostics all;
  for (const auto& validator : validators_) {
    spi::Diagnostics found = validator->validate(document);
    // Has to be read before the next line moves the findings away. The findings of the validator
    // that stops the run are still kept.
    const bool stop = failFast_ && spi::has_severity(found, spi::Severity::ERROR);
    spi::append_diagnostics(all, std::move(found));
    if (stop) break;
  }
  // Merging comes before sorting, so that the "first" finding of a group means the first in run
  // order.
  all = DiagnosticDeduplicator::deduplicate(std::move(all));
  spi::sort_diagnostics(all);
  return all;
}

Linter Linter::Builder::build() const { return buildFrom(discoverFactories()); }

FactoryMap Linter::Builder::discoverFactories() {
  FactoryMap factories;
  for (auto& factory : spi::load_services<spi::ValidatorFactory>()) {
    factories.put(std::move(factory));
  }
  return factories;
}

Linter Linter::Builder::buildFrom(const FactoryMap& factories) const {
  const bool run_all = config_.validators.empty();
  // Only when no validators are listed do properties for either schema validator replace both by
  // the routing one; a list that names "json-schema" gets that validator itself.
  const bool schema_model_mode = run_all && hasSchemaModelConfig();
  bool schema_model_added = false;

  Validators validators;
  std::vector<std::string> names;
  for (const std::string& name : run_all ? factories.names() : config_.validators) {
    if (name == kSchemaModel ||
        (schema_model_mode && SchemaModelValidator::isSchemaValidatorName(name))) {
      // The flag is set even if creation then gives null, so a second schema name does not try
      // again. "json-schema" and "json-structure" together thus add one validator, recorded as
      // "schema-model".
      if (std::exchange(schema_model_added, true)) continue;
      if (auto validator = SchemaModelValidator::create(factories, config_)) {
        validators.push_back(std::move(validator));
        names.emplace_back(kSchemaModel);
      }
    } else if (const spi::ValidatorFactory* factory = factories.find(name)) {
      if (auto validator = createValidator(*factory, config_.configOf(name), run_all,
                                           config_.validatorConfigs.contains(name))) {
        validators.push_back(wrapWithFormatGate(std::move(validator), factory->supportedFormats()));
        names.push_back(name);
      }
    }
  }
  validators.insert(validators.end(), additional_.begin(), additional_.end());
  return {std::move(validators), config_.failFast, std::move(names)};
}

std::unique_ptr<spi::Validator> Linter::Builder::createValidator(
    const spi::ValidatorFactory& factory, const spi::ValidatorConfig& config, bool run_all,
    bool has_properties) {
  try {
    return factory.create(config);
  } catch (const errors::InvalidArgumentError&) {
    // When everything discovered runs, a factory that rejects its empty configuration is passed
    // over. A validator that was listed or has an entry of its own lets the error through.
    if (run_all && !has_properties) return nullptr;
    throw;
  }
}

std::unique_ptr<spi::Validator> Linter::Builder::wrapWithFormatGate(
    std::unique_ptr<spi::Validator> validator, spi::FormatSet formats) {
  // No formats means no restriction, so the validator stays unwrapped.
  if (formats.empty()) return validator;
  return std::make_unique<FormatGatedValidator>(std::move(validator), std::move(formats));
}

bool Linter::Builder::hasSchemaModelConfig() const {
  return config_.validatorConfigs.contains(kJsonSchema) ||
         config_.validatorConfigs.contains(kJsonStructure);
}

}  // namespace vostrela::core
