#pragma once

#include <chrono>

namespace process {

/// The processor time that the calling thread has used.
std::chrono::nanoseconds thread_time();

/// A limit on the processor time of the thread that makes it. Unlike the wall clock, it does not
/// fail sound work on a busy machine.
class CpuDeadline {
 public:
  explicit CpuDeadline(std::chrono::nanoseconds allowance);

  /// Cheap enough for inner loops, and so a few calls late.
  bool hasPassed() { return ++calls_ % kCallsPerLook == 0 && look(); }

 private:
  static constexpr unsigned kCallsPerLook = 64;

  bool look();

  std::chrono::nanoseconds end_;
  std::chrono::steady_clock::time_point earliest_;
  unsigned calls_ = 0;
};

}  // namespace process
