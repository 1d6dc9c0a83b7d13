#pragma once

#include "SpiderMonkey.h"

namespace script {

/// Counts the statements that run in one sandbox, exactly, and stops them for good past
/// kMaxStatements. It is a debugger in a global of its own, which the script cannot reach.
class StatementCounter {
 public:
  enum class Verdict { Within, Exceeded, Failed };

  /// `host` is a global that no script runs in. Before anything runs in `sandbox`.
  StatementCounter(JSContext* context, JS::HandleObject host, JS::HandleObject sandbox);
  StatementCounter(const StatementCounter&) = delete;
  ~StatementCounter();

  /// While a script runs: whether it has not surely gone past the limit. Once it answers false, the
  /// verdict is that the limit was exceeded, or that the counter failed.
  bool mayGoOn();

  /// When nothing runs: the count so far. A fault of the counter is never a count within the limit.
  /// Without `counting`, only whether the counter stopped the script or failed, which costs
  /// nothing, for when so little has run that the limit cannot have been reached.
  Verdict verdict(bool counting);

 private:
  /// Whether the counter answered.
  bool ask(const char* method, JS::MutableHandleValue answer,
           JS::HandleValueArray arguments = JS::HandleValueArray::empty());

  JSContext* context_;
  JS::RootedObject counter_;
  bool failed_ = false;
};

}  // namespace script
