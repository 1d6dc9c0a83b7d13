#pragma once

#include "html/HtmlParseResult.h"
#include "spi/Diagnostic.h"

namespace vostrela::html {

/// Checks that images have alternatives, form fields labels, and tables header cells.
class HtmlAccessibilityChecker {
 public:
  void check(const HtmlParseResult& parsed, spi::Diagnostics& found) const;

 private:
  static void checkImgAlt(const htmltree::Tree& tree, spi::Diagnostics& found);
  static void checkFormLabels(const htmltree::Tree& tree, spi::Diagnostics& found);
  static void checkTableHeaders(const htmltree::Tree& tree, spi::Diagnostics& found);
};

}  // namespace vostrela::html
