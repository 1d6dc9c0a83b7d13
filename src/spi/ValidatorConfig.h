#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "spi/PropertyValue.h"

namespace vostrela::spi {

/// One validator's properties.
class ValidatorConfig {
 public:
  explicit ValidatorConfig(PropertyMap properties = {}) : properties_(std::move(properties)) {}

  const PropertyMap& properties() const { return properties_; }

  /// The value under the key when it is of exactly that kind; there is no conversion.
  template <class Kind>
  std::optional<Kind> get(std::string_view key) const {
    for (const auto& [name, value] : properties_) {
      if (name == key && std::holds_alternative<Kind>(value)) return std::get<Kind>(value);
    }
    return std::nullopt;
  }

  bool operator==(const ValidatorConfig& other) const {
    return std::ranges::is_permutation(properties_, other.properties_);
  }

 private:
  PropertyMap properties_;
};

}  // namespace vostrela::spi
