#pragma once

#include <string>
#include <string_view>

#include "Channel.h"
#include "Runtime.h"

namespace script {

struct Reply {
  std::string_view status;
  std::string text;
};

/// Answers one request within the limits.
Reply answer(Runtime& runtime, const Message& request);

}  // namespace script
