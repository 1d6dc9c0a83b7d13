/*
 * Turns the outcome of each path lookup into a warning at the link's line, or into nothing when
 * the path was found. Fragments are not looked at, so a link to a wrong heading in an existing
 * file passes.
 */
#include "markdown/links/RelativeLinkChecker.h"

#include "markdown/Findings.h"
#include "spi/DiagnosticCollector.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

std::optional<std::string> fault_of(const LinkInfo& link, BaseFolder& base_folder) {
  // Must come before the test of the path: an empty target has a blank path as well and would pass
  // as a link within the document.
  if (text::is_blank(link.target)) return "Empty relative link href";
  const std::string_view path = link.pathPart();
  // A target such as "#usage" has no path to look up.
  if (text::is_blank(path)) return std::nullopt;
  // Quotes the path as the link spells it, before decoding.
  const auto about_path = [&](const char* fault) { return std::string(fault).append(path); };
  switch (base_folder.find(path).status) {
    case LinkTarget::Status::NotFound: return about_path("Relative link target not found: ");
    case LinkTarget::Status::Absolute:
      return about_path("Absolute path not allowed in relative link: ");
    case LinkTarget::Status::Invalid: return about_path("Invalid path in relative link: ");
    case LinkTarget::Status::Found: break;
  }
  return std::nullopt;
}

}  // namespace

spi::Diagnostics RelativeLinkChecker::check(std::span<const LinkInfo> links,
                                            BaseFolder& base_folder) const {
  spi::DiagnosticCollector diagnostics;
  for (const LinkInfo& link : links) {
    if (auto fault = fault_of(link, base_folder)) {
      diagnostics.add(warning("broken-relative-link", std::move(*fault), line_range(link.line)));
    }
  }
  return std::move(diagnostics).take();
}

}  // namespace vostrela::markdown
