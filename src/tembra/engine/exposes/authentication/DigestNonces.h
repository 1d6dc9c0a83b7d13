#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace tembra::engine {

/// The nonces of Digest challenges, for any number of threads. They are signed rather than stored,
/// so only a client that knows the password makes this remember anything.
class DigestNonces {
 public:
  using Time = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::minutes kLifetime{5};
  static constexpr std::size_t kMaxRemembered = 10'000;

  DigestNonces();

  std::string issue(Time now);

  /// False for a nonce that is not ours or too old, and for a count that is not above its last.
  bool use(std::string_view nonce, std::uint64_t count, Time now);

 private:
  std::string signedNonce(std::uint64_t serial, std::uint64_t expiry) const;
  std::uint64_t secondsAt(Time time) const;

  const std::string key_;
  const Time created_ = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> issued_ = 0;

  std::mutex mutex_;
  std::map<std::uint64_t, std::uint64_t> countBySerial_;
  /// Nonces up to this serial number may have been forgotten, and so cannot be used.
  std::uint64_t forgotten_ = 0;
};

}  // namespace tembra::engine
