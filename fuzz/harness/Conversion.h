#pragma once

#include <string>
#include <string_view>

#include "errors/Errors.h"
#include "harness/Checks.h"
#include "json/Writer.h"
#include "tembra/engine/util/Converter.h"

namespace fuzz {

/// Converts a payload and checks the result, unless it is refused.
inline void convert(const tembra::engine::Converter& converter, std::string_view payload) {
  try {
    const json::Tree tree = converter.convertToJson(std::string(payload));
    check_json(json::write_compact(tree.root()));
  } catch (const errors::IoError&) {
  }
}

}  // namespace fuzz
