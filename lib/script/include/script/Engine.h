#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/Tree.h"

namespace script {

/// A classic ECMAScript script whose value is a function of one argument. See DefaultExport.h.
struct Script {
  /// The file name in its error messages.
  std::string name;
  std::string source;
};

enum class Status {
  Returned,
  LoadFailed,   ///< A syntax error, or the top-level code threw or ran out of statements.
  NotCallable,  ///< The script's value is not a function.
  CallFailed,   ///< The same in the function or its result; or time, memory or stack ran out.
};

struct Outcome {
  Status status;
  /// When it returned.
  json::Tree result{};
  /// Otherwise.
  std::string error{};
  /// The statements that the counter judged the call by, when it counted them.
  std::optional<std::int64_t> statements{};
};

/// How the statements of a call are counted.
enum class Counting {
  Fast,
  /// Slow and plainly right, for tests that hold the fast counter against it.
  Reference,
};

/// Calls scripts, each time in a fresh sandbox that has only the language's own objects and the
/// limits of Limits.h. Any number of threads may use one engine.
///
/// SpiderMonkey cannot be stopped inside its built-in functions, limits only part of its memory and
/// aborts on some failures, so it runs in worker processes. They start when a call finds none free
/// (some 20 ms) and end with the engine: keep the engine. One that is never called costs nothing.
class Engine {
 public:
  explicit Engine(Counting counting = Counting::Fast);
  ~Engine();

  /// The result is what JSON.stringify makes of the returned value; null for undefined. Whatever a
  /// script does is an outcome: this throws RuntimeError only when no sandbox can be made.
  Outcome call(const Script& script, json::Value argument) const;

  /// The same, but the result is an array with one record for each returned element that has the
  /// first of the members (inherited ones count); it is empty unless an array was returned.
  /// A record holds those of the members that the element has. In them undefined is null, NaN is
  /// infinite, and whatever is not a JSON scalar, or the member's own array, is an empty object.
  Outcome callForRecords(const Script& script, json::Value argument,
                         const std::vector<std::string_view>& members) const;

 private:
  class Pool;

  Counting counting_;
  std::unique_ptr<Pool> pool_;
};

}  // namespace script
