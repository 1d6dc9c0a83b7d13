#pragma once

#include "io/Descriptor.h"

namespace tembra::engine {

/// A flag that stays set, and that a thread can wait for together with a file descriptor.
class Event {
 public:
  /// Throws IoError.
  Event();

  /// Safe in a signal handler.
  void set() const;
  void reset() const;

  /// Waits until the event is set or `other` can be read, and says whether the event is set.
  bool waitOrReadable(int other) const;

  /// Readable while the event is set.
  int descriptor() const { return descriptor_.get(); }

 private:
  io::Descriptor descriptor_;
};

}  // namespace tembra::engine
