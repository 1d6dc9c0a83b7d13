#pragma once

#include <chrono>
#include <span>
#include <string_view>

namespace tembra::engine {

enum class Outcome {
  Succeeded,
  Refused,  ///< The caller's arguments were wrong.
  Failed,
};

constexpr std::string_view name_of(Outcome outcome) {
  if (outcome == Outcome::Succeeded) return "succeeded";
  return outcome == Outcome::Refused ? "refused" : "failed";
}

struct StepRecord {
  std::string_view name;
  std::string_view type;
  std::chrono::nanoseconds duration;
  bool failed;
};

/// One run of an exposed operation. It holds no values and no messages, so it holds no secret. The
/// texts are the document's and live as long as the capability; `steps` does not.
struct OperationRecord {
  std::string_view exposeNamespace;
  std::string_view name;
  std::chrono::system_clock::time_point startedAt;
  std::chrono::nanoseconds duration;
  Outcome outcome;
  std::span<const StepRecord> steps;
};

/// Is told of every exposed operation that has ended, on the thread that ran it.
class OperationObserver {
 public:
  virtual ~OperationObserver() = default;

  virtual void onOperation(const OperationRecord& record) = 0;
};

}  // namespace tembra::engine
