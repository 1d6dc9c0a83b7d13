#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "json/Tree.h"
#include "tembra/spec/util/BindingSpec.h"
#include "tembra/spec/util/ExecutionContext.h"

namespace tembra::engine {

/// Fetches the values of a capability's bindings. They are secrets: no message quotes one.
class BindingResolver {
 public:
  /// One object from each key to its value. Throws InvalidArgumentError for a key that is missing
  /// or has two values, and IoError for an unusable file.
  static json::Tree resolve(std::span<const std::shared_ptr<spec::BindingSpec>> bindings,
                            const spec::ExecutionContext& context);

  /// Fills a template such as "{{TOKEN}}" from the resolved bindings. Throws InvalidArgumentError,
  /// beginning with `what`, when the template or one of its keys gives no text.
  static std::string resolveSecret(std::string_view text, json::Value bindings,
                                   const std::string& what);

 private:
  static json::Tree resolveFileBinding(const spec::BindingSpec& binding);
  static json::Tree resolveRuntimeBinding(const spec::BindingSpec& binding,
                                          const spec::ExecutionContext& context);
  static json::Tree parseFileContent(const std::string& content);
};

}  // namespace tembra::engine
