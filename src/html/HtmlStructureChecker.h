#pragma once

#include "html/HtmlParseResult.h"
#include "html/HtmlProfile.h"
#include "spi/DiagnosticCollector.h"

namespace vostrela::html {

/// Checks ids, heading levels, links within the page, and the parts that a profile requires.
class HtmlStructureChecker {
 public:
  void check(const HtmlParseResult& parsed, const HtmlProfile& profile,
             spi::DiagnosticCollector& found) const;

 private:
  static void checkDuplicateIds(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkHeadingOrder(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkBrokenFragments(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkRequiredDocumentParts(const htmltree::Tree& tree,
                                         spi::DiagnosticCollector& found);
};

}  // namespace vostrela::html
