#pragma once

#include "html/HtmlParseResult.h"
#include "spi/FormatProjector.h"

namespace vostrela::html {

/// Makes the JSON tree under $.document by which rulesets address a page.
class HtmlProjector final : public spi::FormatProjector<HtmlParseResult> {
 public:
  /// Throws IoError when tables or nested forms multiply out to far more than the text holds.
  spi::Document project(const HtmlParseResult& parse_result,
                        const std::optional<std::string>& source_path) const override;
};

}  // namespace vostrela::html
