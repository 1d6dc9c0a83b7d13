#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Channel.h"
#include "Runtime.h"

namespace script {

struct Reply {
  std::string_view status;
  std::string text;
  /// The count that the counter judged the call by, when it counted.
  std::optional<std::int64_t> statements{};
};

/// Answers one request within the limits.
Reply answer(Runtime& runtime, const Message& request);

}  // namespace script
