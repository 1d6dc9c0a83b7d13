/*
 * Looks up the fragments of links into other Markdown files among the headings of those files. The
 * base folder turns a path into a file, which is then parsed to collect its anchors, and a map
 * local to the call keeps them for further links. Links whose path leads nowhere are passed over
 * here, as they have no headings to compare with.
 */
#include "markdown/links/RelativeAnchorChecker.h"

#include <unordered_map>

#include "errors/Errors.h"
#include "io/Files.h"
#include "markdown/Findings.h"
#include "markdown/projection/ProjectedText.h"
#include "spi/DiagnosticCollector.h"
#include "spi/Formats.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

bool is_markdown_file(const LinkTarget& target) {
  return target.status == LinkTarget::Status::Found &&
         spi::Document::detectFormatFromSourcePath(target.path) == spi::Formats::kMarkdown;
}

}  // namespace

spi::Diagnostics RelativeAnchorChecker::check(std::span<const LinkInfo> links,
                                              BaseFolder& base_folder) const {
  spi::DiagnosticCollector diagnostics;
  std::unordered_map<std::string, text::StringSet> anchors_by_file;
  for (const LinkInfo& link : links) {
    const std::string_view path = link.pathPart();
    const std::string_view fragment = link.fragment();
    // Both parts are needed: "#usage" stays within its own document and "guide.md" names no
    // heading.
    if (text::is_blank(path) || text::is_blank(fragment)) continue;
    // This reference holds until the next find, so it must not be kept beyond this round of the
    // loop.
    const LinkTarget& target = base_folder.find(path);
    if (!is_markdown_file(target)) continue;

    const auto [anchors, is_new] = anchors_by_file.try_emplace(target.path);
    // Filled just on first sight of the file. An empty set is remembered as well, so a file
    // without headings is not read again.
    if (is_new) anchors->second = anchorsInFile(target.path);
    if (anchors->second.find(text::to_lower(fragment))) continue;
    diagnostics.add(
        warning("broken-relative-anchor",
                "Anchor '#" + std::string(fragment) + "' not found in " + std::string(path),
                line_range(link.line)));
  }
  return std::move(diagnostics).take();
}

text::StringSet RelativeAnchorChecker::anchorsInFile(const std::string& file) const {
  // A folder can bear a Markdown name too. It gets an empty set, so a link to an anchor in it is
  // reported.
  if (!io::is_regular_file(file)) return {};
  try {
    const ProjectedText linked = project_text(parserFacade_, io::read_utf8_file(file), file);
    text::StringSet anchors;
    // Walks the top level of blocks without going down into nested ones.
    for (const json::Value& block : (*linked.projection.root())["document"]["blocks"].elements()) {
      if (block["type"].asString() == "heading") anchors.insert(block["anchor"].asString());
    }
    return anchors;
  } catch (const errors::IoError&) {
    return {};
  }
}

}  // namespace vostrela::markdown
