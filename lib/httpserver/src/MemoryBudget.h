#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace httpserver {

/// The memory that the bodies in hand may take, with what handling them will cost, in all servers
/// of the process together. Nobody waits for it, so that bodies that are half in cannot hold one
/// another up: when a body would go beyond it, those that have least in hand give way, it too.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t bytes) : left_(bytes) {}

  /// What one body holds of it: its buffer, and what handling it will cost beyond that.
  class Share {
   public:
    explicit Share(MemoryBudget& budget) : budget_(budget) {}
    Share(const Share&) = delete;
    ~Share() { release(); }

    /// For a body that is still coming. False once it has given way, when it keeps only its buffer
    /// until `release`.
    bool hold(std::size_t buffer, std::size_t cost) { return budget_.hold(*this, buffer, cost); }
    /// The body is in, and gives way to none from here. False if it gave way before.
    bool complete() { return budget_.complete(*this); }
    void release() { budget_.release(*this); }

   private:
    friend class MemoryBudget;

    std::size_t held() const { return buffer_ + cost_; }

    MemoryBudget& budget_;
    std::size_t buffer_ = 0;
    std::size_t cost_ = 0;
    bool isComing_ = false;
    bool hasGivenWay_ = false;
  };

 private:
  bool hold(Share& share, std::size_t buffer, std::size_t cost);
  bool complete(Share& share);
  void release(Share& share);
  // Under the lock.
  void giveWay(Share& share);
  void stopComing(Share& share);

  std::mutex mutex_;
  std::size_t left_;
  std::vector<Share*> coming_;
};

}  // namespace httpserver
