/*
 * Builds a validator from its configuration, with a fallback for each property that the
 * configuration leaves out. The plain method delegates to the one that takes a source path, so the
 * defaults are kept in one place.
 */
#include "markdown/MarkdownValidatorFactory.h"

#include "markdown/MarkdownValidator.h"
#include "markdown/formats/FormatDetector.h"

namespace vostrela::markdown {

std::unique_ptr<spi::Validator> MarkdownValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  return createWithAutoDetect(config, std::nullopt);
}

std::unique_ptr<spi::Validator> MarkdownValidatorFactory::createWithAutoDetect(
    const spi::ValidatorConfig& config, std::optional<std::string_view> source_path) const {
  constexpr std::int32_t kDefaultLineLength = 120;
  constexpr std::int32_t kDefaultTimeout = 5000;
  constexpr std::int32_t kDefaultRateLimit = 10;
  // Kept optional instead of given a default, because its absence is what lets the path decide.
  const auto format = config.get<std::string>("format");
  // A configured format wins over the path. With neither, as in a call through create, detect gets
  // no path and yields the generic format.
  return std::make_unique<MarkdownValidator>(
      config.get<std::int32_t>("lineLength").value_or(kDefaultLineLength),
      config.get<std::string>("listMarker").value_or("-"),
      format ? FormatDetector::fromName(*format) : FormatDetector::detect(source_path),
      FrontmatterParser(), config.get<bool>("checkExternalLinks").value_or(false),
      config.get<std::int32_t>("externalLinkTimeout").value_or(kDefaultTimeout),
      config.get<std::int32_t>("externalLinkRateLimit").value_or(kDefaultRateLimit));
}

}  // namespace vostrela::markdown
