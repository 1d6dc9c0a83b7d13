/*
 * Issues nonces of the form serial.expiry.signature and recognizes them later by signing the two
 * numbers again. Only a nonce that passes this check reaches the lock and the table of counts.
 */
#include "tembra/engine/exposes/authentication/DigestNonces.h"

#include <charconv>

#include "secrets/Secrets.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

// Gives 0 without leading digits and ignores what follows them. "07" or "7x" still fails, since
// use() compares the whole nonce with one rebuilt from 7.
std::uint64_t number_of(std::string_view digits) {
  std::uint64_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

}  // namespace

DigestNonces::DigestNonces() : key_(secrets::random_key()) {}

std::string DigestNonces::issue(Time now) {
  // The first serial is 1, because use() refuses those up to forgotten_, which starts at 0.
  return signedNonce(++issued_, secondsAt(now + kLifetime));
}

bool DigestNonces::use(std::string_view nonce, std::uint64_t count, Time now) {
  const auto parts = text::split(nonce, '.');
  if (parts.size() != 3) return false;
  const std::uint64_t serial = number_of(parts[0]);
  const std::uint64_t expiry = number_of(parts[1]);
  if (!secrets::equal(nonce, signedNonce(serial, expiry)) || secondsAt(now) > expiry) return false;

  const std::lock_guard lock(mutex_);
  if (serial <= forgotten_ || count <= countBySerial_[serial]) return false;
  countBySerial_[serial] = count;
  while (countBySerial_.size() > kMaxRemembered) {
    // The lowest serial is the oldest nonce. Dropping serial 4 refuses 1 to 4 from then on.
    forgotten_ = countBySerial_.extract(countBySerial_.begin()).key();
  }
  return true;
}

std::string DigestNonces::signedNonce(std::uint64_t serial, std::uint64_t expiry) const {
  const std::string content = std::to_string(serial) + '.' + std::to_string(expiry);
  return content + '.' + secrets::hmac_sha256(key_, content);
}

std::uint64_t DigestNonces::secondsAt(Time time) const {
  return std::chrono::duration_cast<std::chrono::seconds>(time - created_).count();
}

}  // namespace tembra::engine
