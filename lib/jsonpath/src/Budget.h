#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/Readers.h"
#include "json/Value.h"

namespace jsonpath {

/// Keeps one evaluation in proportion to its document, which is measured only once the fixed
/// allowance is used up. Throws LimitError.
class Budget {
 public:
  /// One level of the evaluator's recursion, for as long as it lives.
  class Level {
   public:
    explicit Level(Budget& budget) : budget_(budget) {
      if (++budget_.depth_ > kMaxDepth) budget_.fail("is nested too deeply for this document");
      budget_.spend(1);
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() { --budget_.depth_; }

   private:
    Budget& budget_;
  };

  Budget(std::string_view query, json::Value root) : query_(query), root_(root) {}

  void spend(std::int64_t steps) {
    if ((stepsLeft_ -= steps) < 0) extend();
  }

  /// For work that reads the whole text.
  void spendOn(std::string_view text) { spend(std::ssize(text) / kBytesPerStep); }

  void countResult() {
    if (--resultsLeft_ < 0) extend();
  }

 private:
  static constexpr std::int64_t kBytesPerStep = 16;
  // A filter that starts again at "$" walks the tree on top of the walk that it is in.
  static constexpr std::size_t kMaxDepth = json::kMaxNesting + 100;

  void extend();
  void allowFor(json::Value value);
  [[noreturn]] void fail(std::string_view problem) const;

  std::string_view query_;
  json::Value root_;
  std::int64_t stepsLeft_ = 20'000'000;
  std::int64_t resultsLeft_ = 100'000;
  std::size_t depth_ = 0;
  bool isExtended_ = false;
};

}  // namespace jsonpath
