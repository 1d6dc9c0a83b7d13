#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vostrela::checkov {

inline constexpr std::string_view kPassed = "PASSED";
inline constexpr std::string_view kFailed = "FAILED";

/// One check of the scanner's report.
struct CheckResult {
  std::optional<std::string> checkId{};
  std::optional<std::string> checkName{};
  /// kPassed or kFailed.
  std::string result{};
  std::optional<std::string> severity{};
  std::optional<std::string> filePath{};
  /// From 1; 0 when the report has none.
  std::int32_t startLine = 0;
  std::int32_t endLine = 0;
  std::optional<std::string> guidelineUrl{};

  bool operator==(const CheckResult&) const = default;
};

}  // namespace vostrela::checkov
