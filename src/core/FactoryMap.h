#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "spi/ValidatorFactory.h"

namespace vostrela::core {

/// Validator factories by name, in discovery order.
class FactoryMap {
 public:
  /// A factory whose name is taken replaces the earlier one, in that one's place.
  void put(std::shared_ptr<const spi::ValidatorFactory> factory) {
    for (auto& known : factories_) {
      if (known->name() != factory->name()) continue;
      known = std::move(factory);
      return;
    }
    factories_.push_back(std::move(factory));
  }

  /// Null when no factory has the name.
  const spi::ValidatorFactory* find(std::string_view name) const {
    for (const auto& factory : factories_) {
      if (factory->name() == name) return factory.get();
    }
    return nullptr;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& factory : factories_) names.push_back(factory->name());
    return names;
  }

 private:
  std::vector<std::shared_ptr<const spi::ValidatorFactory>> factories_;
};

}  // namespace vostrela::core
