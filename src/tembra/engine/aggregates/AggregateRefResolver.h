#pragma once

#include "tembra/spec/TembraSpec.h"

namespace tembra::engine {

/// Completes the exposed operations that have a `ref` with what their function declares: its
/// description, its input parameters and the hints that follow from its semantics. Whatever an
/// operation says itself wins.
class AggregateRefResolver {
 public:
  /// The servers are replaced by copies, since other documents may share them. Throws
  /// InvalidArgumentError.
  static void resolve(spec::TembraSpec& spec);
};

}  // namespace tembra::engine
