#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tembra/engine/consumes/UpstreamError.h"

namespace tembra::engine {

/// Sizes such as "512", "64 KB" and "1.5MiB". KB, MB and GB count in thousands.
class BinarySize {
 public:
  static constexpr std::int64_t kDefault = std::int64_t{10} << 20;

  /// Throws InvalidArgumentError.
  static std::int64_t parse(std::string_view text);

  /// kDefault for an absent or blank text.
  static std::int64_t parseOrDefault(const std::optional<std::string>& text);
};

/// A binary answer outgrew its limit.
class BinarySizeExceededException : public UpstreamError {
 public:
  /// Reading stops at the limit, so `size` is only what is known to be there.
  BinarySizeExceededException(std::int64_t size, std::int64_t limit)
      : UpstreamError("The binary answer has at least " + std::to_string(size) +
                      " bytes; the limit is " + std::to_string(limit)) {}
};

}  // namespace tembra::engine
