#include "Call.h"

#include <cctype>
#include <optional>

#include "Guards.h"
#include "Protocol.h"
#include "Results.h"
#include "StatementCounter.h"
#include "script/Limits.h"

namespace script {
namespace {

using namespace std::chrono_literals;

// Most calls end before the first tick.
constexpr auto kTickInterval = 10ms;
constexpr std::size_t kMaxErrorLength = 2000;
/// Bytes of source.
constexpr std::size_t kSmallSource = 2000;

bool is_identifier_part(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

/// Whether the text has a loop's keyword, or one in a string or a comment.
bool may_loop(std::string_view source) {
  for (const std::string_view word : {"for", "while", "do"}) {
    for (std::size_t at = source.find(word); at != std::string_view::npos;
         at = source.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      if ((at == 0 || !is_identifier_part(source[at - 1])) &&
          (end == source.size() || !is_identifier_part(source[end]))) {
        return true;
      }
    }
  }
  return false;
}

std::string statement_limit() {
  return "Statement limit of " + std::to_string(kMaxStatements) + " exceeded";
}

/// One run of a request, in a sandbox of its own.
class Run {
 public:
  Run(Runtime& runtime, const Message& request, Counting counting)
      : runtime_(runtime),
        context_(runtime.context()),
        request_(request),
        counting_(counting),
        sandbox_(context_, runtime.takeSandbox()),
        counter_(context_, runtime.host(), sandbox_, counting),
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

  /// Nothing when the count gave up.
  std::optional<Reply> execute() {
    if (counting_ == Counting::Bounded) {
      Reply reply = load_and_call();
      if (counter_.gaveUp()) return std::nullopt;
      return reply;
    }
    std::optional<Reply> reply;
    {
      const Ticker ticker = watch();
      reply = load_and_call();
    }
    return counter_.isExceeded() ? exceeded() : std::move(*reply);
  }

  /// Whether loading alone goes past the limit. Only after prepare().
  bool loadingExceeds() {
    {
      const Ticker ticker = watch();
      JS::RootedValue function(context_);
      if (!JS_ExecuteScript(context_, script_, &function)) JS_ClearPendingException(context_);
    }
    return counter_.isExceeded();
  }

 private:
  /// Stops the script once the counter says it has gone past the limit.
  Ticker watch() {
    // Not while the counter itself runs, as it does when it is asked between the two stages.
    return {kTickInterval,
            [this] { return JS::CurrentGlobalOrNull(context_) != sandbox_ || counter_.mayGoOn(); }};
  }

  Reply load_and_call() try {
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

  Reply exceeded() const { return {failure_, statement_limit()}; }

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
  const Counting counting_;
  JS::RootedObject sandbox_;
  StatementCounter counter_;
  JSAutoRealm realm_;
  JS::RootedScript script_;
  JS::RootedValue argument_;
  /// The status that a failure has at this point.
  std::string_view failure_ = protocol::kLoadFailed;
};

}  // namespace

// Most calls run no loop, and need no counting when the statements of the functions that they enter
// stay below the limit. The others run again, counted. For a small file it costs less to read the
// counts of everything than to watch which functions are entered. Counts are read once, at the end,
// so a call past the limit whose loading ended runs again to tell whether loading alone was.
Reply answer(Runtime& runtime, const Message& request) {
  const Deadline deadline;
  const std::string_view source = request[protocol::kSource];
  if (!may_loop(source)) {
    runtime.countBlocksExactly(false);
    Run run(runtime, request, Counting::Bounded);
    if (std::optional<Reply> reply = run.prepare()) return std::move(*reply);
    if (std::optional<Reply> reply = run.execute()) return std::move(*reply);
    runtime.tidy();
  }
  runtime.countBlocksExactly(true);
  const Counting counting =
      source.size() > kSmallSource ? Counting::EnteredFunctions : Counting::AllFunctions;
  Reply reply = [&] {
    Run run(runtime, request, counting);
    if (std::optional<Reply> failed = run.prepare()) return std::move(*failed);
    return *run.execute();
  }();
  if (reply.status != protocol::kCallFailed || reply.text != statement_limit()) return reply;
  runtime.tidy();
  Run again(runtime, request, counting);
  if (!again.prepare() && again.loadingExceeds()) reply.status = protocol::kLoadFailed;
  return reply;
}

}  // namespace script
