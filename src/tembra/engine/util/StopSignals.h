#pragma once

namespace tembra::engine {

/// While one exists, SIGINT and SIGTERM make its descriptor readable instead of ending the process.
/// The same signal a second time does end it, in case stopping hangs.
class StopSignals {
 public:
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals();

  int descriptor() const;
};

}  // namespace tembra::engine
