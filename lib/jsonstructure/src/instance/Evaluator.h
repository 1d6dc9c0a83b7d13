#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "schema/Program.h"

namespace jsonstructure {

/// A value and the way to it. The way becomes a text only for a finding.
struct Place {
  json::Value value;
  const Place* parent = nullptr;
  /// In an object; in an array it is the index that counts.
  std::string_view name{};
  std::size_t index = 0;
  /// The member by which an inline choice led here. It is not an additional property.
  const std::string_view* selector = nullptr;

  Place member(const json::Member& member) const { return {member.value, this, member.name}; }
  Place element(std::size_t index) const { return {value.elements()[index], this, {}, index}; }

  std::string path() const;
};

/// One run of a program over one instance. Each check returns whether the value passed.
class Evaluator {
 public:
  static Findings evaluate(const Node& root, json::Value instance);

  bool check(const Node& node, const Place& at);

  /// The verdict alone, which is known at the first fault.
  bool matches(const Node& node, const Place& at);

  /// For a schema that applies besides another, and so may be reached in very many ways.
  bool checkOnce(const Node& node, const Place& at);

  /// Whether to go on after a fault.
  bool wantsEveryFault() const { return !quiet_; }

  /// Always false. The message is made only when it is wanted, and outside the caller's frame.
  [[gnu::noinline, gnu::cold]] bool fail(const Place& at, std::string_view code,
                                         const auto& make_message) {
    if (!quiet_)
      findings_.push_back({Severity::Error, std::string(code), make_message(), at.path()});
    return false;
  }

  /// Ends the run with a finding when the match is given up: "no match" could pass a "not".
  bool search(const regex::Pattern& pattern, std::string_view text, const Place& at);

 private:
  /// The node, the selector, and the two words of the value, which no other value has.
  using Question = std::array<std::uintptr_t, 4>;

  bool checkType(const Node& node, const Place& at);
  bool checkUnion(const Node& node, const Place& at);

  Findings findings_;
  bool quiet_ = false;
  std::size_t depth_ = 0;
  std::size_t steps_ = 0;
  std::map<Question, bool> costlyVerdicts_;
  std::set<std::pair<const Node*, std::string>> reported_;
};

}  // namespace jsonstructure
