#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checkov/CheckResult.h"
#include "json/Tree.h"

namespace vostrela::checkov {

/// Reads the checks from the scanner's output. Never fails: what it cannot read yields none.
class CheckovOutputParser {
 public:
  using Results = std::vector<CheckResult>;

  static Results parse(std::string_view text);

  /// The first report that starts a line. Log lines may surround it, also such as are JSON, but
  /// only so many of those in front of it.
  static std::optional<json::Tree> findReport(std::string_view text);

  /// The checks of a report that findReport found.
  static Results parseRoot(json::Value root);

 private:
  static Results parseCheckovEntry(json::Value entry);
  static void parseResultArray(json::Value checks, std::string_view result, Results& results);
  static CheckResult parseCheck(json::Value check, std::string_view result);
  static std::optional<std::string> textOrNull(json::Value check, std::string_view member);
};

}  // namespace vostrela::checkov
