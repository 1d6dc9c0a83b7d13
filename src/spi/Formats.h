#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vostrela::spi {

/// The names of the document formats.
struct Formats {
  static constexpr std::string_view kJson = "json";
  static constexpr std::string_view kYaml = "yaml";
  static constexpr std::string_view kXml = "xml";
  static constexpr std::string_view kMarkdown = "markdown";
  static constexpr std::string_view kHtml = "html";

  /// Lower-cases a name and expands "md", "htm" and "yml"; nothing for an absent or blank one.
  static std::optional<std::string> normalize(std::optional<std::string_view> name);
};

}  // namespace vostrela::spi
