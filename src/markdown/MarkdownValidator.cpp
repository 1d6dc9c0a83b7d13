/*
 * Checks a Markdown document through two views of the same text: its projection, for headings,
 * anchors, links, code blocks and lists, and its raw lines, for length and white space. The
 * projection is taken from the document if it carries a frontmatter summary and is built here
 * otherwise. All findings go into one collector, and links that lead out of the document are
 * checked only when its path is known.
 */
#include "markdown/MarkdownValidator.h"

#include <utility>

#include "markdown/Findings.h"
#include "markdown/checks/LineChecks.h"
#include "markdown/checks/ProjectionChecks.h"
#include "text/Url.h"

namespace vostrela::markdown {
namespace {

/// The kind "relative" also covers "mailto:", "ftp://", "//host" and the like.
bool names_file(std::string_view target) {
  return link_kind(target) == kRelative && !text::starts_with_scheme(target) &&
         !target.starts_with("//");
}

bool is_external(std::string_view target) { return link_kind(target) == kExternal; }

// Keeps the links in the projection's order and pairs each target with the line on which the link
// starts. The predicate is a plain function pointer, so a lambda with captures will not do.
std::vector<LinkInfo> collectProjectedLinks(const Projection& projection,
                                            bool (*wanted)(std::string_view target)) {
  std::vector<LinkInfo> links;
  for (const json::Value& link : projection.links()) {
    const std::string_view target = link["target"].asString();
    if (wanted(target)) links.push_back({target, projection.rangeFor(link).startLine});
  }
  return links;
}

// Takes the list by value so that each diagnostic can be moved into the collector.
void append(spi::DiagnosticCollector& diagnostics, spi::Diagnostics more) {
  for (spi::Diagnostic& diagnostic : more) diagnostics.add(std::move(diagnostic));
}

}  // namespace

// The anchor checker is built from the parserFacade_ member, which must therefore stay declared
// before it in the class: members are initialised in the order of declaration, not of this list.
// The time-out is in milliseconds.
MarkdownValidator::MarkdownValidator(std::int32_t line_length, std::string list_marker,
                                     std::unique_ptr<MarkdownFormat> format,
                                     FrontmatterParser frontmatter_parser,
                                     bool check_external_links, std::int32_t external_link_timeout,
                                     std::int32_t external_link_rate_limit)
    : lineLength_(line_length),
      listMarker_(std::move(list_marker)),
      format_(std::move(format)),
      checkExternalLinks_(check_external_links),
      parserFacade_(frontmatter_parser),
      relativeAnchorChecker_(parserFacade_),
      externalLinkChecker_(std::chrono::milliseconds(external_link_timeout),
                           external_link_rate_limit) {}

spi::Diagnostics MarkdownValidator::validate(const spi::Document& document) const {
  const auto raw = document.rawContent();
  if (!raw) return {error("no-content", "Markdown document has no text content", std::nullopt)};
  // The enricher's document is the projection of its raw content already.
  if (const auto* frontmatter = document.parseResult<FrontmatterSummary>()) {
    return check(*raw, document, *frontmatter);
  }
  // The parser facade used here is the one that the anchor checker was given, so both work with
  // the same frontmatter parser.
  const auto [projection, frontmatter] = project_text(parserFacade_, *raw, document.sourcePath());
  return check(*raw, projection, frontmatter);
}

spi::Diagnostics MarkdownValidator::check(std::string_view raw, const spi::Document& projected,
                                          const FrontmatterSummary& frontmatter) const {
  const Projection projection(projected);
  // Split from the raw text, not from the projection. The check for blank lines before headings is
  // also told where the body starts.
  const Lines lines = split_lines(raw);
  spi::DiagnosticCollector diagnostics;
  // Broken frontmatter is one finding among others, placed at the start of the file; the remaining
  // checks still run.
  if (frontmatter.errorMessage) {
    diagnostics.add(error("frontmatter-parse-error", *frontmatter.errorMessage, kFileStart));
  }
  checkHeadingHierarchy(projection, diagnostics);
  checkDuplicateAnchors(projection, diagnostics);
  checkInternalLinks(projection, diagnostics);
  checkCodeBlockLanguage(projection, diagnostics);
  checkLineLength(lines, lineLength_, diagnostics);
  checkTrailingWhitespace(lines, diagnostics);
  checkListMarkers(projection, listMarker_, diagnostics);
  checkBlankLineBeforeHeading(lines, frontmatter.bodyStartLine, projection, diagnostics);
  // Without a path there is no folder to resolve relative links against. External links are left
  // out as well then, even if their check is switched on.
  if (projected.sourcePath()) checkFileLinks(projection, *projected.sourcePath(), diagnostics);
  // The format's own rules come last, and no sorting follows. Moving a check therefore moves its
  // findings in the result.
  format_->validate(projection, diagnostics);
  return std::move(diagnostics).take();
}

void MarkdownValidator::checkFileLinks(const Projection& projection, const std::string& source_path,
                                       spi::DiagnosticCollector& diagnostics) const {
  const std::vector<LinkInfo> relative = collectProjectedLinks(projection, names_file);
  // One base folder serves both checkers, so they resolve the same links from the same place.
  BaseFolder base_folder(source_path);
  append(diagnostics, relativeLinkChecker_.check(relative, base_folder));
  append(diagnostics, relativeAnchorChecker_.check(relative, base_folder));
  // Leaves before external links are even collected, so that they are probed only on request.
  if (!checkExternalLinks_) return;
  const std::vector<LinkInfo> external = collectProjectedLinks(projection, is_external);
  append(diagnostics, externalLinkChecker_.check(external, source_path));
}

}  // namespace vostrela::markdown
