#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/Tokens.h"

namespace vostrela::spi {

/// Where each value of a JSON or YAML text starts, in twelve bytes a value. Values are numbered in
/// text order, so a container's children run from the number after its own up to its `next`.
class ValueOutline {
 public:
  using Number = std::uint32_t;

  /// Malformed JSON has no values. Malformed YAML has those of the documents before the fault.
  ValueOutline(const std::string& content, bool is_yaml);

  Number size() const { return static_cast<Number>(values_.size()); }

  std::size_t offset(Number value) const { return values_[value].offset; }
  bool isScalar(Number value) const { return kind(value) == json::TokenKind::Scalar; }
  bool isObject(Number value) const { return kind(value) == json::TokenKind::StartObject; }
  /// The first value that is not inside this one.
  Number next(Number value) const { return values_[value].next; }
  /// Of a member of an object.
  std::string_view name(Number value) const { return nameAt(values_[value].name); }

 private:
  class Recorder;

  struct Value {
    std::uint32_t offset;
    std::uint32_t name;
    Number next : 29;
    std::uint32_t kind : 3;
  };

  json::TokenKind kind(Number value) const { return json::TokenKind(values_[value].kind); }
  std::string_view nameAt(std::uint32_t number) const {
    return {&names_[nameStarts_[number]], nameStarts_[number + 1] - nameStarts_[number]};
  }

  std::vector<Value> values_;
  std::string names_;
  std::vector<std::size_t> nameStarts_{0, 0};  // the empty name, then the end of the last one
};

}  // namespace vostrela::spi
