#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "SpiderMonkey.h"

namespace script {

/// SpiderMonkey, set up for sandboxes, with what may be kept between calls. There is one, and it
/// ends with the process.
class Runtime {
 public:
  /// Throws Failure.
  Runtime();

  JSContext* context() const { return context_; }

  /// A global that no script runs in.
  JS::HandleObject host() const { return host_; }

  /// Block counts are exact only when no script starts in the first interpreter, but leaving it at
  /// once costs short calls time. Not while a script runs.
  void countBlocksExactly(bool exactly);

  /// A global that nothing has run in yet.
  JSObject* takeSandbox();

  /// The script in the current realm. It is parsed only the first time. Throws Failure.
  JSScript* instantiate(std::string_view name, std::string_view source);

  /// Clears up after a run and prepares the next one, which can overlap with the engine's work.
  void tidy();

 private:
  JSContext* context_;
  JS::PersistentRootedObject host_;
  JS::PersistentRootedObject nextSandbox_;
  std::map<std::tuple<std::string, std::string>, RefPtr<JS::Stencil>, std::less<>> compiled_;
  int uncollectedRuns_ = 0;
  std::uint32_t interpreterWarmUp_ = 0;
  bool countsExactly_ = false;
  std::uint32_t collections_ = 0;
};

}  // namespace script
