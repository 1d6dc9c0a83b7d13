#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "jwt/KeySet.h"

namespace tembra::engine {

/// An issuer's key set, which all request threads share. It is fetched when the first token comes.
class JwkSetCache {
 public:
  using Time = std::chrono::steady_clock::time_point;
  using Keys = std::shared_ptr<const jwt::KeySet>;

  /// A key that the issuer has withdrawn is trusted no longer than this.
  static constexpr std::chrono::minutes kMaxAge{10};
  /// Follows every fetch: one for an unknown key is what any stranger can cause.
  static constexpr std::chrono::seconds kPause{10};

  /// `fetch` gives the set's text or throws.
  explicit JwkSetCache(std::function<std::string()> fetch) : fetch_(std::move(fetch)) {}

  /// The set, fetched anew if it lacks the key; null while none can be had.
  Keys get(std::optional<std::string_view> key_id, Time now);

 private:
  Keys cached(Time now);
  void refresh(Time now);

  const std::function<std::string()> fetch_;

  /// Is never held during a fetch, so that tokens with known keys do not wait for one.
  std::mutex cacheLock_;
  Keys cachedJwkSet_;
  Time jwkSetTimestamp_;

  std::mutex jwkRefreshLock_;
  Time nextFetch_ = Time::min();
};

}  // namespace tembra::engine
