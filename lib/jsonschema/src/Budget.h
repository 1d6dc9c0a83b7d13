#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/Value.h"

namespace jsonschema {

/// Bounds the steps and the stack of one validation.
class Budget {
 public:
  explicit Budget(json::Value instance) : instance_(instance), stackStart_(stackPosition()) {}

  /// Throws RuntimeError when the steps are used up.
  void spend(std::size_t steps) {
    spent_ += steps;
    if (spent_ > limit_) extendStepsOrGiveUp();
  }

  /// Throws RuntimeError when following the reference might overflow the stack.
  void checkStack(std::string_view reference) {
    if (stackUsed() > stackLimit_) extendStackOrGiveUp(reference);
  }

  /// A clock that leaves out what was written off.
  std::size_t work() const { return spent_ - writtenOff_; }

  /// Whether the work since `start` is worth remembering. Then it is written off, as doing it again
  /// is a lookup; so what is remembered stays a small fraction of the steps.
  bool writeOffIfCostly(std::size_t start) {
    if (work() - start < kCostly) return false;
    writtenOff_ += work() - start;
    return true;
  }

 private:
  static constexpr std::size_t kBaseSteps = 50'000'000;
  static constexpr std::size_t kCostly = 2000;
  static constexpr std::intptr_t kBaseStack = 128 << 10;

  static std::intptr_t stackPosition() {
    return reinterpret_cast<std::intptr_t>(__builtin_frame_address(0));
  }

  std::intptr_t stackUsed() const { return stackStart_ - stackPosition(); }

  void extendStepsOrGiveUp();
  void extendStackOrGiveUp(std::string_view reference);

  json::Value instance_;
  std::intptr_t stackStart_;
  std::intptr_t stackLimit_ = kBaseStack;
  std::size_t spent_ = 0;
  std::size_t writtenOff_ = 0;
  std::size_t limit_ = kBaseSteps;
};

}  // namespace jsonschema
