#include "Call.h"

#include <optional>

#include "Guards.h"
#include "Protocol.h"
#include "Results.h"
#include "StatementCounter.h"
#include "process/CpuDeadline.h"
#include "script/Limits.h"

namespace script {
namespace {

using namespace std::chrono_literals;

// Most calls end before the first tick.
constexpr auto kTickInterval = 10ms;
constexpr std::size_t kMaxErrorLength = 2000;
/// Less processor time than as many statements as the limit need, by ten times at least: a million
/// of the cheapest, an empty `do {} while (--i)`, take some 3 ms.
constexpr auto kTooShortForTheLimit = 250us;

std::string statement_limit_message() {
  return "Statement limit of " + std::to_string(kMaxStatements) + " exceeded";
}

/// One run of a request, in a sandbox of its own, counted from its start.
class Run {
 public:
  Run(Runtime& runtime, const Message& request)
      : runtime_(runtime),
        context_(runtime.context()),
        request_(request),
        sandbox_(context_, runtime.takeSandbox()),
        counter_(context_, runtime.host(), sandbox_,
                 request[protocol::kCounting] == protocol::kReferenceCounting),
        realm_(context_, sandbox_),
        script_(context_),
        argument_(context_) {}

  /// Does what runs none of the script's code. Returns a reply when that fails.
  std::optional<Reply> prepare() try {
    {
      const Loading loading;
      script_ = runtime_.instantiate(request_[protocol::kName], request_[protocol::kSource]);
    }
    failure_ = protocol::kCallFailed;
    const JS::RootedString text(context_, new_string(context_, request_[protocol::kArgument]));
    check(JS_ParseJSON(context_, text, &argument_));
    return std::nullopt;
  } catch (const Failure& failure) {
    return report(failure);
  }

  Reply execute() {
    start_ = process::thread_time();
    std::optional<Reply> reply;
    {
      const Ticker ticker = watch();
      reply = load_and_call();
    }
    return judged(std::move(*reply));
  }

 private:
  /// Stops the script once the counter says it has gone past the limit.
  Ticker watch() {
    // Not while the counter itself runs.
    return {kTickInterval,
            [this] { return JS::CurrentGlobalOrNull(context_) != sandbox_ || counter_.mayGoOn(); }};
  }

  Reply load_and_call() try {
    failure_ = protocol::kLoadFailed;
    JS::RootedValue function(context_);
    {
      const Loading loading;
      const bool loaded = JS_ExecuteScript(context_, script_, &function);
      // A limit reached while loading fails the loading, whatever the script made of it.
      if (counter_.verdict(mayHaveReachedTheLimit()) != StatementCounter::Verdict::Within) {
        JS_ClearPendingException(context_);
        return {failure_, ""};
      }
      check(loaded);
    }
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

  /// The reply, unless the counter's verdict overrides it. Once nothing runs.
  Reply judged(Reply reply) {
    const StatementCounter::Verdict verdict = counter_.verdict(mayHaveReachedTheLimit());
    if (verdict == StatementCounter::Verdict::Exceeded) {
      reply = {failure_, statement_limit_message()};
    } else if (verdict == StatementCounter::Verdict::Failed) {
      return {failure_, "The script's statements could not be counted"};
    }
    reply.statements = counter_.counted();
    return reply;
  }

  bool mayHaveReachedTheLimit() const {
    return process::thread_time() - start_ >= kTooShortForTheLimit;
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
  StatementCounter counter_;
  JSAutoRealm realm_;
  JS::RootedScript script_;
  JS::RootedValue argument_;
  /// The status that a failure has at this point.
  std::string_view failure_ = protocol::kLoadFailed;
  std::chrono::nanoseconds start_{};
};

}  // namespace

Reply answer(Runtime& runtime, const Message& request) {
  const Deadline deadline;
  Run run(runtime, request);
  if (std::optional<Reply> failed = run.prepare()) return std::move(*failed);
  return run.execute();
}

}  // namespace script
