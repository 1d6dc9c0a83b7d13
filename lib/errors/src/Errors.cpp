#include "errors/Errors.h"

#include <new>

namespace errors {

std::string describe(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "out of memory";
  const auto* error = dynamic_cast<const Error*>(&failure);
  // what() would cut a message at a NUL that it quotes from the input.
  return error != nullptr && error->message() ? *error->message() : failure.what();
}

}  // namespace errors
