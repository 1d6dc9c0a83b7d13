#pragma once

#include <memory>
#include <string>
#include <utility>

#include "memory/Arena.h"

namespace json {

/// The memory of one tree.
class Arena : public memory::Arena {
 public:
  /// Keeps alive the text that values point into.
  void retain(std::shared_ptr<const std::string> source) { source_ = std::move(source); }

 private:
  std::shared_ptr<const std::string> source_;
};

}  // namespace json
