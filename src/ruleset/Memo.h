#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace vostrela::ruleset {

/// Keeps what was compiled on first use, for any thread. A failure is not kept: it happens again.
template <class Key, class Value>
class Memo {
 public:
  std::shared_ptr<const Value> get(const auto& key, const auto& make) const {
    const std::lock_guard lock(mutex_);
    if (const auto known = values_.find(key); known != values_.end()) return known->second;
    if (values_.size() == kMaxSize) values_.clear();
    return values_.emplace(key, std::make_shared<const Value>(make())).first->second;
  }

 private:
  static constexpr std::size_t kMaxSize = 1024;

  mutable std::mutex mutex_;
  mutable std::map<Key, std::shared_ptr<const Value>, std::less<>> values_;
};

}  // namespace vostrela::ruleset
