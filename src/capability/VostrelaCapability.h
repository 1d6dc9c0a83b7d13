#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/LinterConfig.h"
#include "tembra/Capability.h"

namespace vostrela::capability {

/// The linter as a capability: resources/vostrela-capability.yml and its four step handlers.
class VostrelaCapability final : public tembra::Capability {
 public:
  class Builder;

  using Capability::Capability;
};

class VostrelaCapability::Builder final : public tembra::Capability::Builder {
 public:
  /// Without a path, the linter has its default configuration.
  explicit Builder(std::optional<std::string> config_path) : configPath_(std::move(config_path)) {}

  /// Starts nothing. The errors of the configuration and of the validators pass unchanged.
  std::unique_ptr<tembra::Capability> build() override;

  core::LinterConfig resolveConfig() const;
  static tembra::spec::TembraSpec loadSpec();

 private:
  std::optional<std::string> configPath_;
};

}  // namespace vostrela::capability
