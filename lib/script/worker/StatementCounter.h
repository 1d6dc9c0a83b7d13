#pragma once

#include "SpiderMonkey.h"

namespace script {

/// Counts the statements that run in one global, and stops them for good at kMaxStatements. It is a
/// debugger in a global of its own, which the script cannot reach.
class StatementCounter {
 public:
  /// `host` is a global that no script runs in.
  StatementCounter(JSContext* context, JS::HandleObject host, JS::HandleObject sandbox);
  StatementCounter(const StatementCounter&) = delete;
  ~StatementCounter();

  /// A loop without a statement in it is found by calling this while it runs. From then on its
  /// rounds count.
  void watchCurrentLoop();

  bool isExceeded();

 private:
  /// Whether the method answered true.
  bool ask(const char* method);

  JSContext* context_;
  JS::HandleObject sandbox_;
  JS::RootedObject counter_;
};

}  // namespace script
