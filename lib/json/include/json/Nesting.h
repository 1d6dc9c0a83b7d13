#pragma once

#include <string>

#include "json/Readers.h"

namespace json {

/// Throws LimitError when a container would lie at that depth, counted from 1, and may not.
inline void check_nesting(std::size_t depth) {
  if (depth > kMaxNesting) [[unlikely]] {
    throw LimitError("nesting is deeper than " + std::to_string(kMaxNesting) + " levels");
  }
}

}  // namespace json
