#include "HeadBytes.h"

#include <algorithm>
#include <cstring>

namespace httpserver {
namespace {

// What may stand between two pieces: the library's NUL bytes and the blanks that it leaves.
bool is_separator(char byte) { return byte == '\0' || byte == ' ' || byte == '\t'; }

}  // namespace

HeadBytes::HeadBytes(const char* method, const char* target, std::size_t target_size,
                     const char* version)
    : start_(method), target_(target), targetSize_(target_size), version_(version) {
  pieces_.emplace_back(method, std::strlen(method));
  // The library decodes the target in place, so its own bytes are not checked here.
  pieces_.emplace_back(target, target_size);
  pieces_.emplace_back(version, std::strlen(version));
}

void HeadBytes::addHeader(const char* name, std::size_t name_size, const char* value,
                          std::size_t value_size) {
  pieces_.emplace_back(name, name_size);
  // An empty value need not lie in the buffer.
  if (value_size > 0) pieces_.emplace_back(value, value_size);
}

HeadBytes::Fault HeadBytes::check(std::size_t size) const {
  const char* const end = start_ + size;
  // The target ends where the library put a NUL byte in place of the space before the version.
  if (version_ != target_ + targetSize_ + 1) return Fault::Nul;
  const char* reached = start_;
  for (const std::string_view piece : pieces_) {
    if (piece.data() < reached || piece.data() + piece.size() > end) return Fault::Disorder;
    if (!std::all_of(reached, piece.data(), is_separator)) return Fault::Nul;
    reached = piece.data() + piece.size();
  }
  return std::all_of(reached, end, is_separator) ? Fault::None : Fault::Nul;
}

}  // namespace httpserver
