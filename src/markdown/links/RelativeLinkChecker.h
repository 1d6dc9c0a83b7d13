#pragma once

#include <span>

#include "markdown/links/BaseFolder.h"
#include "markdown/links/LinkInfo.h"
#include "spi/Diagnostic.h"

namespace vostrela::markdown {

/// Reports the relative links that lead to no file or folder.
class RelativeLinkChecker {
 public:
  spi::Diagnostics check(std::span<const LinkInfo> links, BaseFolder& base_folder) const;
};

}  // namespace vostrela::markdown
