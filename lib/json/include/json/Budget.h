#pragma once

#include <cstddef>
#include <string>

#include "json/Errors.h"
#include "json/Value.h"

namespace json {

/// Bounds a tree that is made from a format in which a few bytes can stand for a great deal.
class Budget {
 public:
  static constexpr std::size_t kBytes = std::size_t{128} << 20;

  /// Pays for one value and the text of its name and content. Throws LimitError.
  void spend(std::size_t text_size) {
    spent_ += sizeof(Member) + text_size;
    if (spent_ > kBytes) refuse();
  }

  [[noreturn]] static void refuse() {
    throw LimitError("the data expands to more than " + std::to_string(kBytes >> 20) + " MiB");
  }

 private:
  std::size_t spent_ = 0;
};

}  // namespace json
