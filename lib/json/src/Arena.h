#pragma once

#include <memory>
#include <utility>

#include "memory/Arena.h"

namespace json {

/// The memory of one tree.
class Arena : public memory::Arena {
 public:
  /// Keeps alive the text that values point into.
  void retain(std::shared_ptr<const void> source) { source_ = std::move(source); }

 private:
  std::shared_ptr<const void> source_;
};

}  // namespace json
