#include "MemoryBudget.h"

#include <algorithm>
#include <utility>

namespace httpserver {

bool MemoryBudget::hold(Share& share, std::size_t buffer, std::size_t cost) {
  const std::lock_guard lock(mutex_);
  if (share.hasGivenWay_) return false;
  if (!std::exchange(share.isComing_, true)) coming_.push_back(&share);
  while (buffer + cost > share.held() + left_) {
    // The one with least in hand has made the least progress; on a tie, the one that asks.
    Share* least = &share;
    for (Share* other : coming_) {
      if (other->held() < least->held()) least = other;
    }
    giveWay(*least);
    if (least == &share) return false;
  }
  left_ = left_ + share.held() - buffer - cost;
  share.buffer_ = buffer;
  share.cost_ = cost;
  return true;
}

bool MemoryBudget::complete(Share& share) {
  const std::lock_guard lock(mutex_);
  stopComing(share);
  return !share.hasGivenWay_;
}

void MemoryBudget::release(Share& share) {
  const std::lock_guard lock(mutex_);
  stopComing(share);
  left_ += share.held();
  share.buffer_ = share.cost_ = 0;
}

// What handling the body would cost is free at once; its buffer only when its thread drops it.
void MemoryBudget::giveWay(Share& share) {
  stopComing(share);
  share.hasGivenWay_ = true;
  left_ += share.cost_;
  share.cost_ = 0;
}

void MemoryBudget::stopComing(Share& share) {
  if (!std::exchange(share.isComing_, false)) return;
  *std::ranges::find(coming_, &share) = coming_.back();
  coming_.pop_back();
}

}  // namespace httpserver
