/*
 * Puts the capability together from a configuration, a linter, a specification and the step
 * handlers. The lint and list-rules handlers share one LiveLinter, while the schema handler gets
 * the configuration and builds its own linters. The handlers go into the registry first, and the
 * finished capability then receives that registry.
 */
#include "capability/VostrelaCapability.h"

#include "capability/ExplainDiagnosticHandler.h"
#include "capability/LintHandler.h"
#include "capability/ListRulesHandler.h"
#include "capability/ValidateSchemaHandler.h"
#include "errors/Errors.h"
#include "spi/Resources.h"

namespace vostrela::capability {
namespace {

// Wraps only what the constructor throws, with the original exception as the cause. Errors of the
// configuration arise earlier in build and keep their type.
std::unique_ptr<tembra::Capability> construct(tembra::spec::TembraSpec spec) {
  try {
    return std::make_unique<VostrelaCapability>(std::move(spec));
  } catch (const std::exception&) {
    throw errors::RuntimeError("Failed to initialize VostrelaCapability", std::current_exception());
  }
}

}  // namespace

std::unique_ptr<tembra::Capability> VostrelaCapability::Builder::build() {
  const core::LinterConfig config = resolveConfig();
  // Builds the linter at once, so an unusable configuration ends the build before a handler is
  // registered.
  const auto linter = std::make_shared<const LiveLinter>(config);
  tembra::spec::TembraSpec spec = loadSpec();

  registry_->registerHandler("do-lint", std::make_shared<LintHandler>(linter));
  registry_->registerHandler("do-validate-schema", std::make_shared<ValidateSchemaHandler>(config));
  registry_->registerHandler("do-list-rules", std::make_shared<ListRulesHandler>(linter));
  registry_->registerHandler("do-explain", std::make_shared<ExplainDiagnosticHandler>());

  auto capability = construct(std::move(spec));
  capability->setStepHandlerRegistry(registry_);
  return capability;
}

core::LinterConfig VostrelaCapability::Builder::resolveConfig() const {
  return configPath_ ? core::LinterConfig::load(*configPath_) : core::LinterConfig();
}

tembra::spec::TembraSpec VostrelaCapability::Builder::loadSpec() {
  // Stands outside the try block, so an error from finding the resource passes unchanged, while a
  // failure to read the YAML is wrapped.
  const std::string_view yaml = spi::require_resource("/vostrela-capability.yml");
  try {
    using tembra::spec::TembraSpec;
    auto spec = TembraSpec::read(yaml, "", TembraSpec::UnknownMembers::Skip);
    // Replaces whatever version the YAML gives, so the capability reports that of the product.
    spec.info.version = spi::product_version();
    return spec;
  } catch (const std::exception&) {
    throw errors::RuntimeError("Failed to load vostrela-capability.yml from classpath",
                               std::current_exception());
  }
}

}  // namespace vostrela::capability
