#pragma once

#include <map>
#include <memory>
#include <string>

#include "tembra/spec/TembraSpec.h"

namespace tembra::engine {

/// Reads the files that imports name, each one once.
class SourceFileLoader {
 public:
  /// Throws IoError.
  const spec::TembraSpec& load(const std::string& path);

  /// The copy shares only what is immutable with the entry.
  template <class T>
  std::shared_ptr<T> deepCopy(const T& entry) const {
    if constexpr (requires { entry.clone(); }) {
      return entry.clone();
    } else {
      return std::make_shared<T>(entry);
    }
  }

 private:
  std::map<std::string, spec::TembraSpec> cache_;
};

}  // namespace tembra::engine
