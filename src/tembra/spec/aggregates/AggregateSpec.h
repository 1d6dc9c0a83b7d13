#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "tembra/spec/SectionEntry.h"
#include "tembra/spec/exposes/ServerCallSpec.h"

namespace tembra::spec {

/// What calling a function does to the world, in the terms of RFC 9110, 9.2.
struct SemanticsSpec {
  std::optional<bool> safe;
  std::optional<bool> idempotent;
};

struct AggregateFlowSpec : ServerCallSpec {
  std::optional<SemanticsSpec> semantics;
};

/// Functions that several exposed operations share.
struct AggregateSpec : SectionEntry {
  std::vector<AggregateFlowSpec> functions;
};

struct AggregateSpecDeserializer {
  static std::shared_ptr<AggregateSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
