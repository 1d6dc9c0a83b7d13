#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/ExitException.h"
#include "io/Files.h"

namespace vostrela::cli {

/// False, after writing an error line, when "--config" names no file.
inline bool check_config_option(const std::optional<std::string>& config, std::ostream& err) {
  if (!config || io::file_exists(*config)) return true;
  write_error(err, "config file not found: " + *config);
  return false;
}

}  // namespace vostrela::cli
