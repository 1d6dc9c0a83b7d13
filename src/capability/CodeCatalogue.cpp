/*
 * Splits a Markdown resource into entries, maps each name in a heading to its entry, and looks
 * names up exactly. Keys and values are views into the resource's text, which must outlive the
 * catalogue.
 */
#include "capability/CodeCatalogue.h"

#include "spi/Resources.h"
#include "text/Unicode.h"

namespace vostrela::capability {

CodeCatalogue::CodeCatalogue() {
  constexpr std::string_view kHeading = "\n### ";
  std::string_view rest = spi::require_resource("/codes.md");
  for (std::size_t start; (start = rest.find(kHeading)) != std::string_view::npos;) {
    rest.remove_prefix(start + kHeading.size());
    const std::string_view names = rest.substr(0, rest.find('\n'));
    // The newline stays in the rest, so a heading on the very next line is still found, and this
    // entry is then empty.
    rest.remove_prefix(names.size());
    const std::string_view entry = text::trim(rest.substr(0, rest.find("\n#")));
    // For a name that occurs twice, emplace keeps the first entry.
    for (const auto name : text::split(names, ',')) entries_.emplace(text::trim(name), entry);
  }
}

std::optional<std::string_view> CodeCatalogue::find(std::string_view name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vostrela::capability
