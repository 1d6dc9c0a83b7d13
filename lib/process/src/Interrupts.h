#pragma once

#include <csignal>

#include "io/Descriptor.h"

namespace process {

/// Holds back the signals that ask this thread to stop, and delivers them when it is destroyed.
/// A terminal's Ctrl-C does not reach another process group, so the child must be killed first.
class Interrupts {
 public:
  Interrupts();
  ~Interrupts();

  /// Readable while such a signal is pending.
  int descriptor() const { return pending_.get(); }

 private:
  sigset_t signals_;
  io::Descriptor pending_;
  sigset_t previousMask_;
};

}  // namespace process
