#pragma once

#include <sys/types.h>

#include <optional>

#include "Channel.h"
#include "script/Engine.h"

namespace script {

/// One worker process, which serves one call at a time.
class Worker {
 public:
  /// Returns when it is ready. Throws RuntimeError.
  Worker();
  ~Worker();

  /// Nothing when the process had ended before it was asked.
  std::optional<Outcome> call(const Message& request);

  bool isRunning() const { return process_ != 0; }

 private:
  /// Waits for the process, which has closed its socket or was killed. Returns its status.
  int reap();

  std::optional<Channel> channel_;
  pid_t process_ = 0;
};

}  // namespace script
