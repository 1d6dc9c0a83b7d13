#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "errors/Errors.h"

namespace io {

[[noreturn]] inline void fail_with(int error_number) {
  throw errors::IoError(std::generic_category().message(error_number));
}

/// Owns a file descriptor; a negative one is none.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  ~Descriptor() { close(); }

  /// Takes what a system call returned, and throws IoError when that is its failure.
  static Descriptor checked(int number) {
    if (number < 0) fail_with(errno);
    return Descriptor(number);
  }

  /// A copy that no child process inherits and that never stands in for a closed standard stream.
  static Descriptor copyOf(int number) {
    return Descriptor(::fcntl(number, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  }

  int get() const { return number_; }

  /// Leaves the closing to the caller.
  int release() { return std::exchange(number_, -1); }

  void close() {
    if (number_ >= 0) ::close(release());
  }

 private:
  int number_;
};

}  // namespace io
