#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace io {
class Descriptor;
}

namespace process {

class Interrupts;

enum class Ending {
  Finished,  ///< Both the child and its output.
  TimedOut,
  Interrupted,  ///< This thread was asked to stop. The signal takes effect once the child is gone.
  TooMuchOutput,
};

/// A running program with an empty standard input, standard error merged into standard output, and
/// none of our other descriptors. It belongs to the thread that started it.
class Child {
 public:
  /// The program and its arguments; no shell sees them. Throws IoError when it cannot be started.
  explicit Child(const std::vector<std::string>& command);

  /// Kills a child that has not finished, with every process that it started.
  ~Child();

  /// Collects the output meanwhile. Throws IoError when reading it fails.
  Ending wait(std::chrono::seconds timeout, std::size_t max_output_size);

  const std::string& output() const { return output_; }

  /// Of a finished child: 128 plus the number of a signal that ended it, -1 when it is unknown.
  int exitStatus() const { return exitStatus_.value_or(-1); }

 private:
  void readChunk();
  bool reap();

  std::unique_ptr<Interrupts> interrupts_;
  std::unique_ptr<io::Descriptor> pipe_;  // null after the end of the output
  pid_t id_ = 0;
  std::string output_;
  std::optional<int> exitStatus_;
};

}  // namespace process
