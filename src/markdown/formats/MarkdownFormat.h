#pragma once

#include <string_view>

#include "markdown/projection/Projection.h"
#include "spi/DiagnosticCollector.h"

namespace vostrela::markdown {

/// The rules of one kind of Markdown document, beyond those for all.
class MarkdownFormat {
 public:
  virtual ~MarkdownFormat() = default;

  /// Appends its findings.
  virtual void validate(const Projection& document,
                        spi::DiagnosticCollector& diagnostics) const = 0;

 protected:
  /// Both ask for a heading whose level is `level` or a greater number.
  static bool hasHeading(const Projection& document, std::string_view text, int level);
  static bool hasHeadingAtOrAboveLevel(const Projection& document, int level);
};

/// Any Markdown document.
class GenericFormat final : public MarkdownFormat {
 public:
  void validate(const Projection&, spi::DiagnosticCollector&) const override {}
};

}  // namespace vostrela::markdown
