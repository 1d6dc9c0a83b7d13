#include "process/CpuDeadline.h"

#include <ctime>

namespace process {
namespace {

// Instrumented, a parse is slow enough to run out of time on its way to another limit.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif

}  // namespace

std::chrono::nanoseconds thread_time() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

CpuDeadline::CpuDeadline(std::chrono::nanoseconds allowance)
    : end_(thread_time() + allowance * kSlowdown),
      earliest_(std::chrono::steady_clock::now() + allowance) {}

// The thread's clock takes a system call, and cannot outrun the wall clock, which takes none.
bool CpuDeadline::look() {
  const auto now = std::chrono::steady_clock::now();
  if (now < earliest_) return false;
  earliest_ = now + (end_ - thread_time());
  return earliest_ <= now;
}

}  // namespace process
