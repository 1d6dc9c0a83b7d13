#include "Guards.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>
#include <string>

#include "Protocol.h"
#include "process/CpuDeadline.h"
#include "script/Limits.h"

#ifdef __SANITIZE_ADDRESS__
// Reaching the memory limit is no fault, and freed memory must not count against it.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:quarantine_size_mb=16";
}
#endif

namespace script {
namespace {

constexpr rlim_t kStackBytes = 4 << 20;
/// Below the stack, where a frame too large to fit may have reached.
constexpr std::uintptr_t kBelowStack = 64 << 20;
constexpr std::chrono::microseconds kLongestInterval = std::chrono::milliseconds(900);

JSContext* ticked_context = nullptr;
Ticker* current_ticker = nullptr;
timer_t tick_timer;
volatile sig_atomic_t tick_is_due = 0;
volatile sig_atomic_t loading = 0;
std::uintptr_t stack_top = 0;
std::uintptr_t stack_end = 0;

/// Gets the errors of debugger hooks that the counter did not take itself, without which the
/// script would run on uncounted.
class HookFailure : public js::ScriptEnvironmentPreparer {
  void invoke(JS::HandleObject, Closure&) override { ::_exit(protocol::kCounterFailed); }
};

void lower_limit(int resource, rlim_t value) {
  rlimit limit{};
  check(::getrlimit(resource, &limit) == 0);
  limit.rlim_cur = std::min(limit.rlim_cur, value);
  check(::setrlimit(resource, &limit) == 0);
}

rlim_t mapped_bytes() {
  rlim_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return check(pages) * static_cast<rlim_t>(::getpagesize());
}

/// Less than a second; zero stops the timer.
void tick_after(std::chrono::microseconds delay) {
  const itimerspec once{{}, {0, std::chrono::nanoseconds(delay).count()}};
  ::timer_settime(tick_timer, 0, &once, nullptr);
}

std::uintptr_t top_of_stack() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with("[stack]")) return std::stoull(line.substr(line.find('-') + 1), nullptr, 16);
  }
  throw Failure{};
}

void on_segmentation_fault(int, siginfo_t* fault, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(fault->si_addr);
  if (address < stack_top && address + kBelowStack >= stack_end) {
    ::_exit(loading != 0 ? protocol::kOutOfStackWhileLoading : protocol::kOutOfStack);
  }
  // Any other fault ends the process as it would have.
  ::signal(SIGSEGV, SIG_DFL);
}

/// The stack ends at the limit, and running past it ends the process.
void guard_stack() {
  lower_limit(RLIMIT_STACK, kStackBytes);
  rlimit stack{};
  check(::getrlimit(RLIMIT_STACK, &stack) == 0);
  stack_top = top_of_stack();
  stack_end = stack_top - stack.rlim_cur;
  static char signal_stack[1 << 16];
  const stack_t alternate{signal_stack, 0, sizeof signal_stack};
  check(::sigaltstack(&alternate, nullptr) == 0);
  struct sigaction action {};
  action.sa_sigaction = on_segmentation_fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  check(::sigaction(SIGSEGV, &action, nullptr) == 0);
}

void on_tick_signal(int) {
  tick_is_due = 1;
  // Unlike the urgent request this takes no lock, and leaves regular expressions alone.
  JS_RequestInterruptCallbackCanWait(ticked_context);
}

}  // namespace

void guard_memory_and_stack(JSContext* context) {
  lower_limit(RLIMIT_CORE, 0);
  lower_limit(RLIMIT_AS, mapped_bytes() + (kMaxMemoryMegabytes << 20));
  std::set_new_handler([] { ::_exit(protocol::kOutOfMemory); });
  JS::SetOutOfMemoryCallback(
      context, [](JSContext*, void*) { ::_exit(protocol::kOutOfMemory); }, nullptr);

  guard_stack();
  JS_SetNativeStackQuota(context, 0);
  static HookFailure hook_failure;
  js::SetScriptEnvironmentPreparer(context, &hook_failure);
}

// The limit counts processor time, so that a loaded machine does not change a call's outcome. The
// alarm only ends a worker that waits instead of running.
Deadline::Deadline() {
  const itimerval limit{{}, {kMaxSeconds, 0}};
  ::setitimer(ITIMER_PROF, &limit, nullptr);
  ::alarm(4 * kMaxSeconds);
}

Deadline::~Deadline() {
  const itimerval off{};
  ::setitimer(ITIMER_PROF, &off, nullptr);
  ::alarm(0);
}

Loading::Loading() { loading = 1; }

Loading::~Loading() { loading = 0; }

void Ticker::install(JSContext* context) {
  ticked_context = context;
  check(JS_AddInterruptCallback(context, onInterrupt));
  ::signal(SIGUSR1, on_tick_signal);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGUSR1;
  // The thread's processor time, so that a loaded machine sees the same ticks.
  check(::timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &tick_timer) == 0);
}

Ticker::Ticker(std::chrono::microseconds interval, std::function<bool()> may_go_on)
    : interval_(interval), mayGoOn_(std::move(may_go_on)) {
  current_ticker = this;
  tick_is_due = 0;
  tick_after(interval_);
}

Ticker::~Ticker() {
  tick_after({});
  current_ticker = nullptr;
}

bool Ticker::onInterrupt(JSContext*) {
  // The collector interrupts too.
  if (!tick_is_due || current_ticker == nullptr) return true;
  tick_is_due = 0;
  const std::chrono::nanoseconds start = process::thread_time();
  const bool may_go_on = current_ticker->mayGoOn_();
  // A question that takes long is asked less often, so that asking costs a tenth at most.
  const auto spent =
      std::chrono::duration_cast<std::chrono::microseconds>(process::thread_time() - start);
  tick_after(std::clamp(10 * spent, current_ticker->interval_, kLongestInterval));
  return may_go_on;
}

}  // namespace script
