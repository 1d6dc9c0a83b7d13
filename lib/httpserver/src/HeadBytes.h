#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace httpserver {

/// What the C strings of a head, as libmicrohttpd hands them on, may hide. The library reads the
/// head into one buffer and turns the separators in it into NUL bytes, so that each of the method,
/// the target, the version, the names and the values lies in it in order. A NUL byte that a client
/// put in one of them cuts it short, and leaves what followed in the gap to the next.
class HeadBytes {
 public:
  enum class Fault { None, Nul, Disorder };

  /// `target_size` is that of the target as it came, before the library decoded it in place.
  HeadBytes(const char* method, const char* target, std::size_t target_size, const char* version);

  /// In the library's order.
  void addHeader(const char* name, std::size_t name_size, const char* value,
                 std::size_t value_size);

  /// `size` is the length of the whole head, its last line end included.
  Fault check(std::size_t size) const;

 private:
  const char* start_;
  const char* target_;
  std::size_t targetSize_;
  const char* version_;
  std::vector<std::string_view> pieces_;
};

}  // namespace httpserver
