#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace httpserver {

/// What the C strings of a head, as libmicrohttpd hands them on, may hide. The library reads the
/// head into one buffer and writes NUL bytes over what separates its pieces: the space after the
/// method (further spaces stay), the space before the version, each colon (the blanks after it
/// stay) and each line end (CR LF becomes two, a bare LF one). A NUL byte that a client put in a
/// piece cuts it short and leaves what followed in the gap to the next, so each gap has to be
/// exactly what the library wrote.
class HeadBytes {
 public:
  enum class Fault { None, Nul, Disorder };

  /// The only version of the library whose layout this is.
  static constexpr std::string_view kLibraryVersion = "0.9.75";

  /// `target_size` is that of the target as it came, before the library decoded it in place.
  HeadBytes(const char* method, const char* target, std::size_t target_size, const char* version);

  /// In the library's order.
  void addHeader(const char* name, std::size_t name_size, const char* value,
                 std::size_t value_size);

  /// `size` is the length of the whole head, from the method to the end of the empty line.
  Fault check(std::size_t size) const;

 private:
  // What the library leaves before a piece.
  enum class Gap { None, AfterMethod, AfterTarget, LineEnd, AfterName, HeadEnd };

  // Addresses as integers, since a piece that the library did not take from the buffer cannot be
  // compared with it as a pointer.
  struct Piece {
    std::uintptr_t at;
    std::size_t size;
    Gap before;
  };

  static bool fills(Gap gap, std::string_view bytes);

  const char* start_;
  std::vector<Piece> pieces_;
};

}  // namespace httpserver
