#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "tembra/engine/OperationObserver.h"

namespace tembra::engine {

/// What is kept of one run of an operation.
struct TraceSummary {
  /// Counts up from 1, so that a reader can tell what it has seen and what it has missed.
  std::int64_t id;
  /// Without its steps.
  OperationRecord operation;
  std::vector<StepRecord> steps;
};

/// The latest traces, for any number of threads.
class TraceRingBuffer : public OperationObserver {
 public:
  explicit TraceRingBuffer(std::size_t capacity) : capacity_(capacity) {}

  void onOperation(const OperationRecord& record) override {
    TraceSummary trace{0, record, {record.steps.begin(), record.steps.end()}};
    trace.operation.steps = {};
    const std::lock_guard guard(lock_);
    trace.id = ++lastId_;
    buffer_.push_back(std::move(trace));
    if (buffer_.size() > capacity_) buffer_.pop_front();
  }

  std::vector<TraceSummary> newestFirst() const {
    const std::lock_guard guard(lock_);
    return {buffer_.rbegin(), buffer_.rend()};
  }

 private:
  const std::size_t capacity_;
  mutable std::mutex lock_;
  std::deque<TraceSummary> buffer_;
  std::int64_t lastId_ = 0;
};

}  // namespace tembra::engine
