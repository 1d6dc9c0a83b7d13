#include "Call.h"

#include <optional>

#include "Guards.h"
#include "Protocol.h"
#include "Results.h"
#include "StatementCounter.h"
#include "script/Limits.h"

namespace script {
namespace {

using namespace std::chrono_literals;

// Too short for the interpreter to run kMaxStatements, on any machine.
constexpr auto kUncountedTime = 1ms;
constexpr auto kLoopSearchInterval = 2ms;
constexpr std::size_t kMaxErrorLength = 2000;

/// One run of a request, in a sandbox of its own.
class Run {
 public:
  Run(Runtime& runtime, const Message& request)
      : runtime_(runtime),
        context_(runtime.context()),
        request_(request),
        sandbox_(context_, runtime.takeSandbox()),
        realm_(context_, sandbox_),
        script_(context_),
        argument_(context_) {}

  /// Does what runs none of the script's code. Returns a reply when that fails.
  std::optional<Reply> prepare() try {
    script_ = runtime_.instantiate(request_[protocol::kName], request_[protocol::kSource]);
    failure_ = protocol::kCallFailed;
    const JS::RootedString text(context_, new_string(context_, request_[protocol::kArgument]));
    check(JS_ParseJSON(context_, text, &argument_));
    return std::nullopt;
  } catch (const Failure& failure) {
    return report(failure);
  }

  /// Nothing when it takes long enough to need counting.
  std::optional<Reply> executeUncounted() {
    runtime_.allowMachineCode(false);
    bool is_late = false;
    const Ticker ticker(kUncountedTime, [&] {
      is_late = true;
      return false;
    });
    Reply reply = execute();
    if (is_late) return std::nullopt;
    return reply;
  }

  Reply executeCounted() {
    // Breakpoints cost the interpreter three times as much.
    runtime_.allowMachineCode(true);
    StatementCounter counter(context_, runtime_.host(), sandbox_);
    const Ticker ticker(kLoopSearchInterval, [&] {
      counter.watchCurrentLoop();
      return true;
    });
    Reply reply = execute();
    if (!counter.isExceeded()) return reply;
    return {failure_, "Statement limit of " + std::to_string(kMaxStatements) + " exceeded"};
  }

 private:
  Reply execute() try {
    failure_ = protocol::kLoadFailed;
    JS::RootedValue function(context_);
    check(JS_ExecuteScript(context_, script_, &function));
    if (!function.isObject() || !JS::IsCallable(&function.toObject())) {
      return {protocol::kNotCallable, "The script's value is not a function"};
    }

    failure_ = protocol::kCallFailed;
    JS::RootedValue result(context_);
    check(JS::Call(context_, JS::UndefinedHandleValue, function, JS::HandleValueArray(argument_),
                   &result));
    const auto members = std::span(request_).subspan(protocol::kFirstMember);
    return {protocol::kReturned, members.empty() ? write_json(context_, result)
                                                 : write_records(context_, result, members)};
  } catch (const Failure& failure) {
    return report(failure);
  }

  Reply report(const Failure& failure) {
    return {failure_, failure.message.empty() ? takeException() : failure.message};
  }

  /// The thrown value as text, which may run the script's code.
  std::string takeException() try {
    JS::RootedValue thrown(context_);
    check(JS_GetPendingException(context_, &thrown));
    JS_ClearPendingException(context_);
    JS::RootedString text(context_, check(JS::ToString(context_, thrown)));
    if (JS_GetStringLength(text) > kMaxErrorLength) {
      text = check(JS_NewDependentString(context_, text, 0, kMaxErrorLength));
    }
    return to_utf8(context_, text) + placeOf(thrown);
  } catch (const Failure&) {
    JS_ClearPendingException(context_);
    return "The script threw a value that has no text";
  }

  std::string placeOf(JS::HandleValue thrown) const {
    if (!thrown.isObject()) return "";
    const JS::RootedObject object(context_, &thrown.toObject());
    const JSErrorReport* error = JS_ErrorFromException(context_, object);
    if (error == nullptr || error->filename == nullptr) return "";
    if (error->filename != request_[protocol::kName]) return "";
    return " (" + std::string(error->filename) + ":" + std::to_string(error->lineno) + ")";
  }

  Runtime& runtime_;
  JSContext* context_;
  const Message& request_;
  JS::RootedObject sandbox_;
  JSAutoRealm realm_;
  JS::RootedScript script_;
  JS::RootedValue argument_;
  /// The status that a failure has at this point.
  std::string_view failure_ = protocol::kLoadFailed;
};

}  // namespace

// Counting costs more than most calls do. A script can change nothing outside its sandbox, so it
// first runs uncounted, and starts again with the counter only if it turns out to be long.
Reply answer(Runtime& runtime, const Message& request) {
  const Deadline deadline;
  {
    Run run(runtime, request);
    if (std::optional<Reply> reply = run.prepare()) return std::move(*reply);
    if (std::optional<Reply> reply = run.executeUncounted()) return std::move(*reply);
  }
  runtime.tidy();
  Run run(runtime, request);
  if (std::optional<Reply> reply = run.prepare()) return std::move(*reply);
  return run.executeCounted();
}

}  // namespace script
