/*
 * Compiles patterns with PCRE2 and runs them within bounds on time and memory. A Pattern shares
 * one const Program, which holds up to four compiled forms; match() picks one by whether the whole
 * text must match and whether the text is longer than kShortText. Short texts rely on PCRE2's own
 * match limit, while longer ones run with callouts that count steps in the thread's Workspace.
 * Running out becomes LimitError. A once_flag guards the making of each form, and each thread has
 * its own Workspace, so matches need no other lock.
 */
#include "regex/Pattern.h"

// Has to stand before the include, where it makes the unsuffixed names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <mutex>
#include <new>

#include "Dialects.h"

namespace regex {
namespace {

// PCRE2's own limit starts anew at each position of a search and does not count a plain "x*", so
// it bounds short texts only. Longer ones run under a meter of ours, which is slower.
constexpr std::size_t kShortText = 1000;
constexpr std::uint32_t kShortTextLimit = 10'000'000;
constexpr std::int64_t kMeteredSteps = 50'000'000;
constexpr std::int64_t kMeteredStepsPerByte = 20;
constexpr std::size_t kBytesPerStep = 8;
constexpr std::size_t kMaxMemory = std::size_t{128} << 20;

template <auto Function>
struct Free {
  void operator()(auto* object) const { Function(object); }
};

template <class Object, auto Function>
using Owned = std::unique_ptr<Object, Free<Function>>;
using Code = Owned<pcre2_code, pcre2_code_free>;
using MatchData = Owned<pcre2_match_data, pcre2_match_data_free>;
using MatchContext = Owned<pcre2_match_context, pcre2_match_context_free>;

template <class Object>
Object* allocated(Object* object) {
  if (object == nullptr) throw std::bad_alloc();
  return object;
}

std::string message_of(int code) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(code, message, sizeof message);
  return reinterpret_cast<const char*>(message);
}

/// What one thread needs for its matches.
struct Workspace {
  Workspace() {
    for (pcre2_match_context* context : {plain.get(), metered.get()}) {
      // The limit is given in KiB: 128 MiB is 131072.
      pcre2_set_heap_limit(context, kMaxMemory >> 10);
      pcre2_jit_stack_assign(context, nullptr, stack.get());
    }
    pcre2_set_match_limit(plain.get(), kShortTextLimit);
    // Lifted as far as it goes, so that onStep() decides when to stop.
    pcre2_set_match_limit(metered.get(), UINT32_MAX);
    pcre2_set_callout(metered.get(), onStep, this);
  }

  // Runs at each item of a metered pattern. A step costs 1 plus a unit for every 8 bytes moved,
  // forwards or back, so a jump of 80 bytes costs 11; a negative result makes pcre2_match() fail
  // with that code.
  static int onStep(pcre2_callout_block* step, void* user) {
    auto& self = *static_cast<Workspace*>(user);
    const std::size_t from = std::exchange(self.position, step->current_position);
    const std::size_t distance = std::max(from, self.position) - std::min(from, self.position);
    self.stepsLeft -= static_cast<std::int64_t>(1 + distance / kBytesPerStep);
    return self.stepsLeft < 0 ? PCRE2_ERROR_MATCHLIMIT : 0;
  }

  // Created before the contexts that point to it and destroyed after them. If creation fails, the
  // null pointer leaves JIT code on its default stack.
  Owned<pcre2_jit_stack, pcre2_jit_stack_free> stack{
      pcre2_jit_stack_create(32 << 10, kMaxMemory, nullptr)};
  MatchContext plain{allocated(pcre2_match_context_create(nullptr))};
  MatchContext metered{allocated(pcre2_match_context_create(nullptr))};
  MatchData data{allocated(pcre2_match_data_create(1, nullptr))};
  std::int64_t stepsLeft = 0;
  std::size_t position = 0;
};

}  // namespace

/// Anchoring and metering are compile options, so a pattern has four forms, made on first use.
class Pattern::Program {
 public:
  Program(std::string_view source, Dialect dialect, bool ignore_case)
      : source_(source), dialect_(dialect), ignoreCase_(ignore_case) {
    // Compiling the plain form at once makes a bad source throw here, not at the first match.
    forms_[false][false].code = compile(0);
  }

  const std::string& source() const { return source_; }

  MatchData makeDataForGroups() const {
    return MatchData(allocated(pcre2_match_data_create_from_pattern(code(false, false), nullptr)));
  }

  bool match(std::string_view text, bool whole, pcre2_match_data* data = nullptr) const {
    thread_local Workspace workspace;
    const bool metered = text.size() > kShortText;
    // A text of 1,000,000 bytes gets 50,000,000 + 20,000,000 steps.
    workspace.stepsLeft = kMeteredSteps + kMeteredStepsPerByte * std::ssize(text);
    workspace.position = 0;
    const int result = pcre2_match(code(whole, metered),
                                   reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : ""),
                                   text.size(), 0, 0, data != nullptr ? data : workspace.data.get(),
                                   (metered ? workspace.metered : workspace.plain).get());
    // Zero is a match too: it says that the data has fewer pairs than the match set, as can happen
    // with the workspace's single pair. Results below PCRE2_ERROR_NOMATCH are failures.
    if (result >= PCRE2_ERROR_NOMATCH) return result >= 0;
    throw LimitError("Regular expression '" + source_ + "' is too expensive on a text of " +
                     std::to_string(text.size()) + " bytes: " + message_of(result));
  }

 private:
  struct Form {
    std::once_flag ready;
    Code code;
  };

  const pcre2_code* code(bool whole, bool metered) const {
    Form& form = forms_[whole][metered];
    // Catching the compile error inside lets call_once finish, so a form that proved too large
    // stays empty and later calls fail without compiling again.
    std::call_once(form.ready, [&] {
      try {
        if (!form.code) {
          // Anchoring both ends makes the engine backtrack for a full match: "a|ab" then covers
          // "ab", though a search stops at "a".
          form.code = compile((whole ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0) |
                              (metered ? PCRE2_AUTO_CALLOUT : 0));
        }
        pcre2_jit_compile(form.code.get(), PCRE2_JIT_COMPLETE);  // else it is interpreted
      } catch (const errors::InvalidArgumentError&) {
        // The meter made it too large.
      }
    });
    if (form.code) return form.code.get();
    throw LimitError("Regular expression '" + source_ + "' is too large for a long text");
  }

  Code compile(std::uint32_t options) const {
    const Owned<pcre2_compile_context, pcre2_compile_context_free> context(
        allocated(pcre2_compile_context_create(nullptr)));
    // to_pcre2() writes an unpaired surrogate as an escape, which UTF mode would otherwise reject.
    std::uint32_t extra = PCRE2_EXTRA_ALLOW_SURROGATE_ESCAPES;
    options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    if (ignoreCase_) options |= PCRE2_CASELESS;
    if (dialect_ == Dialect::Ecma262) {
      // Here "$" matches at the very end only, "[]" matches nothing, and a reference to an unset
      // group matches the empty string.
      options |= PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                 PCRE2_MATCH_UNSET_BACKREF;
      extra |= PCRE2_EXTRA_ALT_BSUX;
    } else {
      pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    }
    pcre2_set_compile_extra_options(context.get(), extra);

    const std::string rewritten = to_pcre2(source_, dialect_);
    int error = 0;
    PCRE2_SIZE offset = 0;
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(rewritten.data()), rewritten.size(),
                            options, &error, &offset, context.get()));
    if (code) return code;
    throw errors::InvalidArgumentError("Invalid regular expression '" + source_ +
                                       "': " + message_of(error));
  }

  std::string source_;
  Dialect dialect_;
  bool ignoreCase_;
  mutable Form forms_[2][2];  // by whole and metered
};

Pattern::Pattern(std::string_view source, Dialect dialect, bool ignore_case)
    : program_(std::make_shared<const Program>(source, dialect, ignore_case)) {}

const std::string& Pattern::source() const { return program_->source(); }

bool Pattern::search(std::string_view text) const { return program_->match(text, false); }

bool Pattern::matches(std::string_view text) const { return program_->match(text, true); }

std::optional<std::vector<std::string_view>> Pattern::find(std::string_view text) const {
  const MatchData data = program_->makeDataForGroups();
  if (!program_->match(text, false, data.get())) return std::nullopt;
  std::vector<std::string_view> groups(pcre2_get_ovector_count(data.get()));
  const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
  for (std::string_view& group : groups) {
    // For "(a)|(b)" on "b" the result is "b", a view without data, and "b".
    if (bounds[0] != PCRE2_UNSET) group = text.substr(bounds[0], bounds[1] - bounds[0]);
    bounds += 2;
  }
  return groups;
}

}  // namespace regex
