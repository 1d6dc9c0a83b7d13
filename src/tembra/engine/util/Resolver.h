#pragma once

#include <string>
#include <string_view>

#include "json/Tree.h"

namespace tembra::engine {

/// Fills the templates of a capability specification from an object of variables.
class Resolver {
 public:
  /// An unknown name gives no text. Throws RuntimeError for a template that is not well formed.
  static std::string resolveMustacheTemplate(std::string_view text, json::Value variables);

  /// Fills every string in `value`. One that is exactly one placeholder becomes the variable's
  /// value, of whatever kind; without such a variable a member is left out and an element is null.
  static json::Tree resolveValue(json::Value value, json::Value variables);

  /// Throws RuntimeError when a string in `value` is no well-formed template.
  static void checkTemplates(json::Value value) { resolveValue(value, {}); }
};

}  // namespace tembra::engine
