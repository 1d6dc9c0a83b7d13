#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "json/Pointer.h"
#include "jsonstructure/Validation.h"

namespace jsonstructure {

inline std::string path_below(std::string path, std::string_view name) {
  json::append_to_pointer(path, name);
  return path;
}

/// What is wrong with a schema.
class Problems {
 public:
  /// An error that leaves open what the schema means, so that no instance can be judged by it.
  void block(std::string_view code, std::string path, std::string message) {
    add(code, std::move(path), std::move(message));
    blocking_.push_back(all_.back());
  }

  /// An error against the language's rules that leaves the meaning clear, such as a missing name.
  void add(std::string_view code, std::string path, std::string message) {
    all_.push_back({Severity::Error, std::string(code), std::move(message), std::move(path)});
  }

  void warn(std::string_view code, std::string path, std::string message) {
    all_.push_back({Severity::Warning, std::string(code), std::move(message), std::move(path)});
  }

  const Findings& all() const { return all_; }
  const Findings& blocking() const { return blocking_; }

 private:
  Findings all_;
  Findings blocking_;
};

}  // namespace jsonstructure
