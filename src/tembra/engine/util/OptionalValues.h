#pragma once

#include <optional>
#include <string>

#include "json/Builder.h"

// What is not set becomes the missing value, which an object leaves out.
namespace tembra::engine {

inline json::Value optional_value(json::Builder& builder, const std::optional<std::string>& text) {
  return text ? builder.string(*text) : json::Value();
}

inline json::Value optional_value(std::optional<bool> flag) {
  return flag ? json::Value::boolean(*flag) : json::Value();
}

}  // namespace tembra::engine
