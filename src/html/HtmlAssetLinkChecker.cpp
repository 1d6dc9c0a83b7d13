/*
 * Collects the references of links, images and scripts, drops those that do not name a local file,
 * and looks up the rest relative to the directory of the document's source. Without a source path
 * there is no such directory, and nothing is reported.
 */
#include "html/HtmlAssetLinkChecker.h"

#include <filesystem>
#include <string>
#include <vector>

#include "html/Elements.h"
#include "io/Files.h"
#include "text/StringSet.h"
#include "text/Unicode.h"
#include "text/Url.h"

namespace vostrela::html {
namespace {

/// Empty when the element refers to nothing.
std::string_view reference_of(const Element& element) {
  const bool is_embedded =
      (element.tag() == "img" || element.tag() == "script") && element.has("src");
  if (!is_embedded && !is_link(element)) return "";
  return element.find("href").value_or(element.attribute("src"));
}

bool exists_as_written_or_decoded(std::string_view base, std::string_view file) {
  // The name as written goes first, since a file name may itself hold a percent sign: "a%20b.png"
  // is looked up before "a b.png". Text that cannot be decoded counts as missing.
  if (io::find_linked(base, file)) return true;
  const auto decoded = text::percent_decode(file);
  return decoded && *decoded != file && io::find_linked(base, *decoded);
}

}  // namespace

void HtmlAssetLinkChecker::checkMissingLocalAssets(const HtmlParseResult& parsed,
                                                   const spi::Document& document,
                                                   spi::DiagnosticCollector& found) const {
  const auto base = resolveBasePath(document);
  if (!base) return;
  // A page names the same few files over and over.
  text::StringSet files;
  std::vector<bool> exists;
  for (const Element& element : parsed.document->elements()) {
    const std::string_view reference = reference_of(element);
    if (reference.empty() || isAbsoluteOrSpecial(reference)) continue;
    const std::string_view file = stripFragmentAndQuery(reference);
    // A reference such as "?v=2" has no file part left.
    if (file.empty()) continue;
    // The set's number for a file is its index in exists, so exactly one result must be pushed for
    // each new file. "a.png", "b.css", "a.png" give 0, 1, 0 and two lookups, yet a missing "a.png"
    // is reported at both elements.
    const auto [number, is_new] = files.insert(file);
    if (is_new) exists.push_back(exists_as_written_or_decoded(*base, file));
    if (exists[number]) continue;
    found.add(finding(spi::Severity::WARN, "html-missing-local-asset",
                      "Local asset '" + std::string(reference) + "' does not exist", kNodesPath,
                      element));
  }
}

std::optional<std::string> HtmlAssetLinkChecker::resolveBasePath(const spi::Document& document) {
  const auto& source_path = document.sourcePath();
  if (!source_path || text::is_blank(*source_path)) return std::nullopt;
  return std::filesystem::path(*source_path).parent_path();
}

bool HtmlAssetLinkChecker::isAbsoluteOrSpecial(std::string_view reference) {
  return reference.starts_with('#') || reference.starts_with("//") ||
         text::starts_with_scheme(reference) || is_javascript_url(reference);
}

std::string_view HtmlAssetLinkChecker::stripFragmentAndQuery(std::string_view reference) {
  // "a.css?v=1#top" becomes "a.css?v=1", then "a.css". Without a mark, find() gives npos and
  // substr() keeps the whole text.
  reference = reference.substr(0, reference.find('#'));
  return reference.substr(0, reference.find('?'));
}

}  // namespace vostrela::html
