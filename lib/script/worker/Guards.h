#pragma once

#include <chrono>
#include <functional>

#include "SpiderMonkey.h"

namespace script {

/// From now on, running out of memory or stack ends the process with the protocol's exit code.
/// SpiderMonkey's own stack limit would be an error that a script can catch, so there is none: the
/// stack ends where the process's does.
void guard_memory_and_stack(JSContext* context);

/// While it lives, running out of stack is a failure to load the script.
class Loading {
 public:
  Loading();
  Loading(const Loading&) = delete;
  ~Loading();
};

/// Ends the process unless it is destroyed within the time limit.
class Deadline {
 public:
  Deadline();
  Deadline(const Deadline&) = delete;
  ~Deadline();
};

/// While it lives, interrupts the running script at intervals of processor time, at least the given
/// one, and asks whether it may go on. A script cannot catch being stopped. There is one at a time.
class Ticker {
 public:
  /// Once, before the first ticker.
  static void install(JSContext* context);

  Ticker(std::chrono::microseconds interval, std::function<bool()> may_go_on);
  Ticker(const Ticker&) = delete;
  ~Ticker();

 private:
  static bool onInterrupt(JSContext* context);

  std::chrono::microseconds interval_;
  std::function<bool()> mayGoOn_;
};

}  // namespace script
