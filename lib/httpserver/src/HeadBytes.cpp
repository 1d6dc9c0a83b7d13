/*
 * Notes where each piece of a request head lies in one buffer, then walks the pieces in order and
 * tests the bytes between them. The constructor and addHeader append to the same list, so headers
 * have to be added in buffer order before check runs. Only addresses are kept, so the buffer must
 * outlive the check.
 */
#include "HeadBytes.h"

#include <cstring>

namespace httpserver {
namespace {

std::uintptr_t address(const char* byte) { return reinterpret_cast<std::uintptr_t>(byte); }

bool all_are(std::string_view bytes, std::string_view allowed) {
  return bytes.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kNul("\0", 1);

}  // namespace

// The undecoded size places the next gap: "/%41" fills 4 bytes though it decodes to 2.
HeadBytes::HeadBytes(const char* method, const char* target, std::size_t target_size,
                     const char* version)
    : start_(method) {
  pieces_.push_back({address(method), std::strlen(method), Gap::None});
  // The library decodes the target in place, so its own bytes are not checked here.
  pieces_.push_back({address(target), target_size, Gap::AfterMethod});
  pieces_.push_back({address(version), std::strlen(version), Gap::AfterTarget});
}

void HeadBytes::addHeader(const char* name, std::size_t name_size, const char* value,
                          std::size_t value_size) {
  pieces_.push_back({address(name), name_size, Gap::LineEnd});
  // A null value gets address 0, which lies before the end of its name, so check reports Disorder.
  pieces_.push_back({address(value), value ? value_size : 0, Gap::AfterName});
}

bool HeadBytes::fills(Gap gap, std::string_view bytes) {
  const bool opens_with_nul = !bytes.empty() && bytes.front() == '\0';
  switch (gap) {
    case Gap::None: return bytes.empty();
    case Gap::AfterMethod: return opens_with_nul && all_are(bytes.substr(1), " ");
    case Gap::AfterTarget: return bytes == kNul;
    case Gap::LineEnd: return (bytes.size() == 1 || bytes.size() == 2) && all_are(bytes, kNul);
    case Gap::AfterName: return opens_with_nul && all_are(bytes.substr(1), " \t");
    // Two CR LF ends leave 4 NUL bytes, two bare LF ends 2, a mix 3.
    case Gap::HeadEnd:  // The last line's end and the empty line's.
      return bytes.size() >= 2 && bytes.size() <= 4 && all_are(bytes, kNul);
  }
  return false;
}

HeadBytes::Fault HeadBytes::check(std::size_t size) const {
  const std::uintptr_t start = address(start_);
  const std::uintptr_t end = start + size;
  const auto bytes = [&](std::uintptr_t from, std::uintptr_t to) {
    return std::string_view(start_ + (from - start), to - from);
  };
  std::uintptr_t reached = start;
  for (const Piece& piece : pieces_) {
    // The order matters: once piece.at is known to be within end, the subtraction cannot wrap, and
    // the view built below stays inside the head.
    if (piece.at < reached || piece.at > end || piece.size > end - piece.at) {
      return Fault::Disorder;
    }
    if (!fills(piece.before, bytes(reached, piece.at))) return Fault::Nul;
    reached = piece.at + piece.size;
  }
  return fills(Gap::HeadEnd, bytes(reached, end)) ? Fault::None : Fault::Nul;
}

}  // namespace httpserver
