/*
 * Runs up to four independent checks over one parsed page and adds a finding to the caller's
 * collector for each problem. Duplicate ids, heading order and links within the page are checked
 * under every profile, the document parts only when the profile asks for them. Each check keeps
 * its own local state and reads nothing that another has found, so their order decides only the
 * order in which findings are added.
 */
#include "html/HtmlStructureChecker.h"

#include <string>

#include "html/Elements.h"
#include "text/StringSet.h"

namespace vostrela::html {

using enum spi::Severity;
using htmltree::Tree;

void HtmlStructureChecker::check(const HtmlParseResult& parsed, const HtmlProfile& profile,
                                 spi::DiagnosticCollector& found) const {
  const Tree& tree = *parsed.document;
  checkDuplicateIds(tree, found);
  checkHeadingOrder(tree, found);
  checkBrokenFragments(tree, found);
  if (profile.requiresDocumentStructure()) checkRequiredDocumentParts(tree, found);
}

void HtmlStructureChecker::checkDuplicateIds(const Tree& tree, spi::DiagnosticCollector& found) {
  text::StringSet seen;
  for (const Element& element : tree.elements()) {
    const std::string_view id = element.attribute("id");
    // Elements with an empty id are passed over before they reach the set, so two of them do not
    // clash. The first holder of an id goes unreported and each later one gets a finding: three
    // elements with the same id give two.
    if (id.empty() || seen.insert(id).isNew) continue;
    const std::string message =
        "Duplicate id '" + std::string(id) + "' on element <" + std::string(element.tag()) + ">";
    found.add(finding(ERROR, "html-duplicate-id", message, kNodesPath, element));
  }
}

void HtmlStructureChecker::checkHeadingOrder(const Tree& tree, spi::DiagnosticCollector& found) {
  const Selection selection(tree, heading_level);
  const htmltree::Elements headings = selection.all();
  // Starts at 1 because each heading is compared with the one before it. The first heading is
  // therefore never reported, whatever its level, and a page with no headings skips the loop.
  for (std::size_t index = 1; index < headings.size(); ++index) {
    const int previous = heading_level(*headings[index - 1]);
    const int level = heading_level(*headings[index]);
    // Only a jump of more than one level down counts. From h2 to h4 is reported as 4 > 3, while h2
    // to h3 and h4 to h1 pass. The previous heading counts even if it was itself reported, so h1,
    // h4, h5 gives one finding.
    if (level <= previous + 1) continue;
    const std::string message =
        "Heading level jumps from h" + std::to_string(previous) + " to h" + std::to_string(level);
    found.add(finding(WARN, "html-heading-order", message, entry_path("headings", index),
                      *headings[index]));
  }
}

void HtmlStructureChecker::checkBrokenFragments(const Tree& tree, spi::DiagnosticCollector& found) {
  // The targets are gathered from the whole tree first, since a link may point at an element
  // further down.
  text::StringSet targets;
  for (const Element& element : tree.elements()) {
    if (const auto id = element.find("id")) targets.insert(*id);
    if (element.tag() == "a" && element.has("name")) targets.insert(element.attribute("name"));
  }
  const Selection selection(tree, is_link);
  const htmltree::Elements links = selection.all();
  for (std::size_t index = 0; index < links.size(); ++index) {
    const std::string_view href = links[index]->attribute("href");
    // A bare "#" is too short to name a target, and an href that does not start with '#' leads
    // elsewhere; both are skipped. "#intro" is looked up as "intro".
    if (href.size() < 2 || !href.starts_with('#') || targets.find(href.substr(1))) continue;
    const std::string message =
        "Anchor link '" + std::string(href) + "' does not resolve to any element id";
    found.add(
        finding(WARN, "html-broken-fragment", message, entry_path("links", index), *links[index]));
  }
}

void HtmlStructureChecker::checkRequiredDocumentParts(const Tree& tree,
                                                      spi::DiagnosticCollector& found) {
  // Both findings are attached to the root element, as a missing title has no element of its own
  // to point at.
  const Element& html = tree.root();
  if (html.attribute("lang").empty()) {
    found.add(finding(WARN, "html-missing-lang",
                      "Document profile requires lang attribute on <html>", "$.document.lang",
                      html));
  }
  if (title_of(tree).empty()) {
    found.add(finding(WARN, "html-missing-title", "Document profile requires a non-empty <title>",
                      "$.document.title", html));
  }
}

}  // namespace vostrela::html
