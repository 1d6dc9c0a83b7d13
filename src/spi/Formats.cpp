/*
 * Brings format names to one spelling. Unknown names are lower-cased and passed on, "CSV" as
 * "csv", so callers have to reject them.
 */
#include "spi/Formats.h"

#include "text/Unicode.h"

namespace vostrela::spi {

std::optional<std::string> Formats::normalize(std::optional<std::string_view> name) {
  if (!name || text::is_blank(*name)) return std::nullopt;
  std::string lower = text::to_lower(*name);
  if (lower == "md") return std::string(kMarkdown);
  if (lower == "htm") return std::string(kHtml);
  if (lower == "yml") return std::string(kYaml);
  return lower;
}

}  // namespace vostrela::spi
