/*
 * Walks the parsed tree once for each rule and adds a finding for each breach. Three rules hold
 * for every page; the two on script elements and style attributes run only if the profile forbids
 * these. No rule depends on another's result, so one element can be reported under several codes,
 * and the order of the calls only sets the order of the findings.
 */
#include "html/HtmlSecurityChecker.h"

#include <string>

#include "html/Elements.h"
#include "text/Unicode.h"

namespace vostrela::html {
namespace {

using enum spi::Severity;
using htmltree::Tree;

bool is_hyperlink(const Element& element) {
  return element.tag() == "a" || element.tag() == "area";
}

bool navigates(const Element& element) {
  // A link without href, or a form without action, has no URL to judge and is left out here,
  // before url_of() is asked for one.
  if (is_hyperlink(element)) return element.has("href");
  if (element.tag() == "iframe") return element.has("src");
  return element.tag() == "form" && element.has("action");
}

std::string_view url_of(const Element& element) {
  if (const auto href = element.find("href")) return *href;
  return element.find("src").value_or(element.attribute("action"));
}

}  // namespace

void HtmlSecurityChecker::check(const HtmlParseResult& parsed, const HtmlProfile& profile,
                                spi::DiagnosticCollector& found) const {
  const Tree& tree = *parsed.document;
  checkInlineEventHandlers(tree, found);
  checkJavascriptUrls(tree, found);
  checkTargetBlankNoopener(tree, found);
  // The email profile turns on this rule alone, the embedded UI profile this and the next, and the
  // other profiles neither.
  if (!profile.allowsScripts()) checkScriptsDisallowed(tree, found);
  if (!profile.allowsInlineStyles()) checkInlineStylesDisallowed(tree, found);
}

void HtmlSecurityChecker::checkInlineEventHandlers(const Tree& tree,
                                                   spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    for (const htmltree::Attribute& attribute : element.attributes()) {
      // Any name with this prefix counts, whether or not it is a known event. An element with
      // onclick and onload gets two findings at the same start tag.
      if (!attribute.name.starts_with("on")) continue;
      const std::string message =
          "Inline event handler '" + std::string(attribute.name) + "' is not allowed";
      found.add(finding(ERROR, "html-inline-event-handler", message, kNodesPath, element));
    }
  }
}

void HtmlSecurityChecker::checkJavascriptUrls(const Tree& tree, spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    if (!navigates(element) || !is_javascript_url(url_of(element))) continue;
    const std::string message =
        "javascript: URL is not allowed on <" + std::string(element.tag()) + ">";
    found.add(finding(ERROR, "html-javascript-url", message, kNodesPath, element));
  }
}

void HtmlSecurityChecker::checkTargetBlankNoopener(const Tree& tree,
                                                   spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    // Folding makes " _BLANK " count as "_blank".
    if (!is_hyperlink(element) || folded(element.attribute("target")) != "_blank") continue;
    // Lowered because find() heeds letter case: "NoOpener" must count too. Either word is enough,
    // as noreferrer implies noopener in HTML.
    const std::string rel = text::to_lower(element.attribute("rel"));
    if (rel.find("noopener") != std::string::npos) continue;
    if (rel.find("noreferrer") != std::string::npos) continue;
    found.add(finding(WARN, "html-target-blank-noopener",
                      R"(target="_blank" requires rel="noopener" (or noreferrer))", kNodesPath,
                      element));
  }
}

void HtmlSecurityChecker::checkScriptsDisallowed(const Tree& tree,
                                                 spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    if (element.tag() != "script") continue;
    // The path names the whole list of scripts, without an index; the range tells which one is
    // meant.
    found.add(finding(ERROR, "html-script-disallowed",
                      "<script> is not allowed by the current profile", "$.document.scripts",
                      element));
  }
}

void HtmlSecurityChecker::checkInlineStylesDisallowed(const Tree& tree,
                                                      spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    // Presence is enough, so an empty style attribute is reported as well.
    if (!element.has("style")) continue;
    found.add(finding(WARN, "html-inline-style-disallowed",
                      "Inline style attribute is not allowed by the current profile", kNodesPath,
                      element));
  }
}

}  // namespace vostrela::html
