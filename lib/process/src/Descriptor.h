#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "errors/Errors.h"

namespace process {

[[noreturn]] inline void fail_with(int error_number) {
  throw errors::IoError(std::generic_category().message(error_number));
}

/// Owns what a system call that makes a file descriptor returned.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {
    if (number < 0) fail_with(errno);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(number_); }

  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace process
