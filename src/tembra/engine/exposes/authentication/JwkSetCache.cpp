#include "tembra/engine/exposes/authentication/JwkSetCache.h"

#include "errors/Errors.h"
#include "logging/Logger.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("JwkSetCache");

}  // namespace

JwkSetCache::Keys JwkSetCache::get(std::optional<std::string_view> key_id, Time now) {
  const auto suffices = [&](const Keys& keys) { return keys && (!key_id || keys->has(*key_id)); };
  if (Keys keys = cached(now); suffices(keys)) return keys;

  const std::lock_guard lock(jwkRefreshLock_);
  const Keys keys = cached(now);  // Another thread may have fetched meanwhile.
  if (suffices(keys) || now < nextFetch_) return keys;
  // Also after the first fetch and each expiry: a good token and then one with an unknown key
  // would otherwise cause two.
  nextFetch_ = now + kPause;
  refresh(now);
  return cached(now);
}

JwkSetCache::Keys JwkSetCache::cached(Time now) {
  const std::lock_guard lock(cacheLock_);
  return now < jwkSetTimestamp_ + kMaxAge ? cachedJwkSet_ : nullptr;
}

void JwkSetCache::refresh(Time now) {
  try {
    auto keys = std::make_shared<const jwt::KeySet>(fetch_());
    const std::lock_guard lock(cacheLock_);
    cachedJwkSet_ = std::move(keys);
    jwkSetTimestamp_ = now;
  } catch (const errors::Error& failure) {
    kLog.error("Cannot get the key set: " + errors::describe(failure));
  }
}

}  // namespace tembra::engine
