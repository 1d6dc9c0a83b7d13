#include "html/HtmlAssetLinkChecker.h"

#include <string>
#include <vector>

#include "html/Elements.h"
#include "io/Files.h"
#include "text/StringSet.h"
#include "text/Unicode.h"
#include "text/Url.h"

namespace vostrela::html {
namespace {

namespace fs = std::filesystem;

/// Empty when the element refers to nothing.
std::string_view reference_of(const Element& element) {
  const bool is_embedded =
      (element.tag() == "img" || element.tag() == "script") && element.has("src");
  if (!is_embedded && !is_link(element)) return "";
  return element.find("href").value_or(element.attribute("src"));
}

bool exists_at(const fs::path& base, std::string_view file) {
  // No system takes a longer path, and splitting one costs dozens of times its size.
  constexpr std::size_t kMaxLength = 1 << 16;
  if (file.size() > kMaxLength) return false;
  std::string path = (base / file).lexically_normal();
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return io::file_exists(path);
}

bool exists_as_written_or_decoded(const fs::path& base, std::string_view file) {
  if (exists_at(base, file)) return true;
  const auto decoded = text::percent_decode(file);
  return decoded && *decoded != file && exists_at(base, *decoded);
}

}  // namespace

void HtmlAssetLinkChecker::checkMissingLocalAssets(const HtmlParseResult& parsed,
                                                   const spi::Document& document,
                                                   spi::Diagnostics& found) const {
  const auto base = resolveBasePath(document);
  if (!base) return;
  // A page names the same few files over and over.
  text::StringSet files;
  std::vector<bool> exists;
  for (const Element& element : parsed.document->elements()) {
    const std::string_view reference = reference_of(element);
    if (reference.empty() || isAbsoluteOrSpecial(reference)) continue;
    const std::string_view file = stripFragmentAndQuery(reference);
    if (file.empty()) continue;
    const auto [number, is_new] = files.insert(file);
    if (is_new) exists.push_back(exists_as_written_or_decoded(*base, file));
    if (exists[number]) continue;
    found.push_back(finding(spi::Severity::WARN, "html-missing-local-asset",
                            "Local asset '" + std::string(reference) + "' does not exist",
                            kNodesPath, element));
  }
}

std::optional<fs::path> HtmlAssetLinkChecker::resolveBasePath(const spi::Document& document) {
  const auto& source_path = document.sourcePath();
  if (!source_path || text::is_blank(*source_path)) return std::nullopt;
  const fs::path parent = fs::path(*source_path).parent_path();
  return parent.empty() ? "." : parent;
}

bool HtmlAssetLinkChecker::isAbsoluteOrSpecial(std::string_view reference) {
  return reference.starts_with('#') || reference.starts_with("//") ||
         text::starts_with_scheme(reference);
}

std::string_view HtmlAssetLinkChecker::stripFragmentAndQuery(std::string_view reference) {
  reference = reference.substr(0, reference.find('#'));
  return reference.substr(0, reference.find('?'));
}

}  // namespace vostrela::html
