#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "harness/Harness.h"

namespace bench {

inline constexpr std::size_t kLargeSize = 10'000'000;
inline constexpr int kSmallFiles = 2000;

/// Returns the name.
std::string write_file(const std::string& name, std::string_view content);

/// kSmallFiles files with the extension, each made from its number.
Files write_small_files(const std::string& extension,
                        const std::function<std::string(int)>& content);

enum class Layout { IndentedJson, MinifiedJson, Yaml };

/// One form of an input, with its targets.
struct Variant {
  std::string label;
  /// Of the format.
  std::string name;
  Layout layout;
  double timeRatio;
  double memoryRatio;
};

/// A valid OpenAPI 3.0 description of at least that size, the same in every run. Resource n has the
/// path "/stations-n/{id}" and the schema "Station<n>"; its operations lack a description when n is
/// a multiple of 3, and have an id in snake case when it is one of 5.
std::string openapi_text(Layout layout, std::size_t size);

}  // namespace bench
