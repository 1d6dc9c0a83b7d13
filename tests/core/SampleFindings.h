#pragma once

#include "spi/Diagnostic.h"

namespace vostrela::core {

/// Every severity, and every member both present and absent.
inline spi::Diagnostics sample_findings() {
  using enum spi::Severity;
  return {
      {ERROR, "tab-indentation", "Tab character used for indentation at line 3"},
      {WARN, "required", "Missing field: \"título\" \U0001F600", "$.info",
       spi::SourceRange{0, 0, 3, 28, /*zeroBased=*/true}},
      {WARN, "required", "one\ntwo/three", ""},
      {INFO, {}, "invalid, but without a code", {}, spi::SourceRange{2, 1, 0, -1}},
      {HINT, ""},
  };
}

}  // namespace vostrela::core
