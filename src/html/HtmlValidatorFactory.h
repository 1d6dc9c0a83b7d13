/*
 * Declares the factory that goes by the name "html", serves the HTML format and can list its
 * profiles.
 */
#pragma once

#include "spi/Formats.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::html {

/// Makes the "html" validator from the property profile.
class HtmlValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "html"; }
  spi::FormatSet supportedFormats() const override { return {std::string(spi::Formats::kHtml)}; }

  std::set<std::string> supportedProfiles() const {
    // The same names are matched in profile_named, so a new profile has to be added in both
    // places.
    return {"generic", "document", "fragment", "email", "embedded-ui"};
  }
};

}  // namespace vostrela::html
