#pragma once

#include "html/HtmlParseResult.h"
#include "spi/DiagnosticCollector.h"

namespace vostrela::html {

/// Checks that images have alternatives, form fields labels, and tables header cells.
class HtmlAccessibilityChecker {
 public:
  void check(const HtmlParseResult& parsed, spi::DiagnosticCollector& found) const;

 private:
  static void checkImgAlt(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkFormLabels(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
  static void checkTableHeaders(const htmltree::Tree& tree, spi::DiagnosticCollector& found);
};

}  // namespace vostrela::html
