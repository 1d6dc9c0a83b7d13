#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "SpiderMonkey.h"

namespace script {

/// Counts the statements that run in one sandbox, exactly, and stops them for good past
/// kMaxStatements. It is a debugger in a global of its own, which the script cannot reach.
class StatementCounter {
 public:
  /// `Again`: the call was stopped to run again, counted in a way that costs more.
  enum class Verdict { Within, Exceeded, Failed, Again };

  /// `host` is a global that no script runs in. Before anything runs in `sandbox`, with the text of
  /// the file that will. The reference is slow and plainly right, for tests.
  StatementCounter(JSContext* context, JS::HandleObject host, JS::HandleObject sandbox,
                   std::string_view source, bool reference = false);
  StatementCounter(const StatementCounter&) = delete;
  ~StatementCounter();

  /// Whether the blocks of the code are counted, rather than how often each script is entered.
  bool countsBlocks() const { return countsBlocks_; }

  /// While a script runs: whether it has not surely gone past the limit. Once it answers false, the
  /// verdict is that the limit was exceeded, that the counter failed, or that the call runs again.
  bool mayGoOn();

  /// When nothing runs: the count so far. A fault of the counter is never a count within the limit.
  Verdict verdict();

  /// After the verdict: the count that it, or the stop, was judged by. Nothing when none was.
  std::optional<std::int64_t> counted();

 private:
  /// Whether the counter answered.
  bool ask(const char* method, JS::MutableHandleValue answer,
           JS::HandleValueArray arguments = JS::HandleValueArray::empty());

  JSContext* context_;
  JS::RootedObject counter_;
  bool failed_ = false;
  bool countsBlocks_ = true;
};

}  // namespace script
