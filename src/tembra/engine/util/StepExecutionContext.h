#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/Builder.h"
#include "tembra/engine/OperationObserver.h"
#include "tembra/engine/util/BinarySize.h"

namespace tembra::engine {

struct BinaryContent {
  std::string bytes;
  std::string mediaType;
};

/// What a step or a whole operation gives: a JSON value, or bytes that are passed on as they are.
struct StepExecutionResult {
  json::Tree value{};
  std::optional<BinaryContent> binary{};

  /// A string as it is, anything else as JSON, and no value as no text.
  std::string text() const;
};

/// The state of one run of an operation.
class StepExecutionContext {
 public:
  /// The operation's checked arguments, which must outlive the context.
  explicit StepExecutionContext(json::Value arguments = {}) : arguments_(arguments) {}

  /// The name must outlive the context.
  void addOutput(std::string_view step_name, json::Tree output);

  /// One object of the `bindings`, the arguments and the outputs so far, of which the later hide
  /// the earlier. It is valid as long as the context is.
  json::Value variables(json::Value bindings = {});

  /// The exposing server's bound on a binary answer.
  std::int64_t maxBinaryBytes = BinarySize::kDefault;

  /// The steps that have ended, for the observers.
  std::vector<StepRecord> records;

 private:
  struct NamedOutput {
    std::string_view name;
    json::Tree output;
  };

  json::Value arguments_;
  std::vector<NamedOutput> stepOutputs_;
  json::Builder builder_;
};

}  // namespace tembra::engine
