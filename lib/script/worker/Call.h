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

/// Before the first request: whether the counter counts a known script right. If not, every call
/// fails, rather than be counted wrong.
void check_the_counter(Runtime& runtime);

/// Answers one request within the limits.
Reply answer(Runtime& runtime, const Message& request);

}  // namespace script
