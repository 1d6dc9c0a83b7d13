#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace httpserver {

/// Counts the requests that a stopping server has to wait for.
class RequestsInHand {
 public:
  /// False once the server is stopping. Otherwise `leave` must follow.
  bool enter() {
    const std::lock_guard lock(mutex_);
    if (!draining_) ++entered_;
    return !draining_;
  }
  void leave() { add(entered_, -1); }

  /// While one exists, a request waits for the handler rather than for its client.
  class Work {
   public:
    explicit Work(RequestsInHand& requests) : requests_(requests) {
      requests_.add(requests_.working_, 1);
    }
    Work(const Work&) = delete;
    ~Work() { requests_.add(requests_.working_, -1); }

   private:
    RequestsInHand& requests_;
  };

  /// Waits for handlers as long as they take, and for clients no longer than `patience`.
  void drain(std::chrono::seconds patience) {
    std::unique_lock lock(mutex_);
    draining_ = true;
    while (entered_ > 0) {
      if (changed_.wait_for(lock, patience) == std::cv_status::timeout && working_ == 0) return;
    }
  }

 private:
  void add(int& count, int amount) {
    const std::lock_guard lock(mutex_);
    count += amount;
    changed_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  int working_ = 0;
  bool draining_ = false;
};

}  // namespace httpserver
