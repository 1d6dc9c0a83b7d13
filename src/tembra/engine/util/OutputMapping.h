#pragma once

#include <span>
#include <vector>

#include "json/Tree.h"
#include "tembra/spec/OutputParameterSpec.h"

namespace tembra::engine {

/// The output parameters of one operation, compiled; for any number of threads.
class OutputMapping {
 public:
  /// One parameter at least; they must outlive this. Throws for an unusable path, template or
  /// shape.
  explicit OutputMapping(std::span<const spec::OutputParameterSpec> parameters);
  OutputMapping(OutputMapping&&);
  ~OutputMapping();

  /// An object of the parameters, or the value of a single one without a name. Paths start at the
  /// last step's `output`. Throws RuntimeError for a value that is not of its type.
  json::Tree applyOutputMappings(json::Value output, json::Value variables) const;

 private:
  struct Shape;
  class Run;

  std::vector<Shape> shapes_;
};

}  // namespace tembra::engine
