#pragma once

#include "SpiderMonkey.h"

namespace script {

/// The ways differ in cost only, as long as the bounded one does not give up.
enum class Counting {
  /// Counts nothing, but stops the script once it could go past the limit: when code with a loop
  /// runs, or when the functions entered so far have more statements than that between them.
  Bounded,
  /// Counts how often each block of code runs, which costs little; reading the counts costs as
  /// much as the code is long, so they are read only in the same cases, and only of the functions
  /// with loops.
  EnteredFunctions,
  /// The same, read of every function, which needs no hook when a function is entered.
  AllFunctions,
};

/// Counts the statements that run in one sandbox, and stops them for good past kMaxStatements. It
/// is a debugger in a global of its own, which the script cannot reach.
class StatementCounter {
 public:
  /// `host` is a global that no script runs in. Before anything runs in `sandbox`.
  StatementCounter(JSContext* context, JS::HandleObject host, JS::HandleObject sandbox,
                   Counting counting);
  StatementCounter(const StatementCounter&) = delete;
  ~StatementCounter();

  /// While a script runs: whether it has not surely gone past the limit.
  bool mayGoOn();

  /// When nothing runs.
  bool isExceeded();

  /// Whether a bounded count stopped the script, which must then run again with an exact one.
  bool gaveUp();

 private:
  /// Whether the method answered true.
  bool ask(const char* method);

  JSContext* context_;
  JS::RootedObject counter_;
};

}  // namespace script
