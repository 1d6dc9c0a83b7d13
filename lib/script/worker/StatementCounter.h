#pragma once

#include <cstdint>
#include <optional>

#include "SpiderMonkey.h"

namespace script {

/// Counts the statements that run in one sandbox, exactly, and stops them for good past
/// kMaxStatements. It is a debugger in a global of its own, which the script cannot reach.
class StatementCounter {
 public:
  enum class Verdict { Within, Exceeded, Failed };

  /// `host` is a global that no script runs in. Before anything runs in `sandbox`. The reference
  /// is slow and plainly right, for tests.
  StatementCounter(JSContext* context, JS::HandleObject host, JS::HandleObject sandbox,
                   bool reference = false);
  StatementCounter(const StatementCounter&) = delete;
  ~StatementCounter();

  /// While a script runs: whether it has not surely gone past the limit. Once it answers false, the
  /// verdict is that the limit was exceeded, or that the counter failed.
  bool mayGoOn();

  /// When nothing runs: the count so far. A fault of the counter is never a count within the limit.
  /// Without `counting`, only whether the counter stopped the script or failed, which costs
  /// nothing, for when so little has run that the limit cannot have been reached.
  Verdict verdict(bool counting);

  /// After the verdict: the count that it, or the stop, was judged by. Nothing when none was.
  std::optional<std::int64_t> counted();

 private:
  /// Whether the counter answered.
  bool ask(const char* method, JS::MutableHandleValue answer,
           JS::HandleValueArray arguments = JS::HandleValueArray::empty());

  JSContext* context_;
  JS::RootedObject counter_;
  bool failed_ = false;
};

}  // namespace script
