#pragma once

#include <optional>

#include "spi/Formats.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::markdown {

/// Makes the "markdown" validator from the properties lineLength, listMarker, format,
/// checkExternalLinks, externalLinkTimeout and externalLinkRateLimit.
class MarkdownValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "markdown"; }
  spi::FormatSet supportedFormats() const override {
    return {std::string(spi::Formats::kMarkdown)};
  }

  /// Without the property `format`, the file's name chooses the document format.
  std::unique_ptr<spi::Validator> createWithAutoDetect(
      const spi::ValidatorConfig& config, std::optional<std::string_view> source_path) const;

  /// The names of the document formats.
  std::set<std::string> supportedProfiles() const {
    return {"agents", "generic", "instructions", "skill"};
  }
};

}  // namespace vostrela::markdown
