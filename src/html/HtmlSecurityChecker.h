/*
 * Declares a checker without state of its own: one public call runs the private rules over a
 * parsed page and adds to the caller's collector.
 */
#pragma once

#include "html/HtmlParseResult.h"
#include "html/HtmlProfile.h"
#include "spi/DiagnosticCollector.h"

namespace vostrela::html {

/// Finds script in attributes, unprotected links to new windows, and what a profile forbids.
class HtmlSecurityChecker {
 public:
  // The parsed document must not be null, as it is dereferenced at once.
  void check(const HtmlParseResult& parsed, const HtmlProfile& profile,
             spi::DiagnosticCollector& found) const;

 private:
  static void checkInlineEventHandlers(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkJavascriptUrls(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkTargetBlankNoopener(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  // Reports every script element; check() has already asked the profile.
  static void checkScriptsDisallowed(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkInlineStylesDisallowed(const htmltree::Tree& tree,
                                          spi::DiagnosticCollector& found);
};

}  // namespace vostrela::html
